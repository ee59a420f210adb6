#pragma once

#include <QLocale>

class QCoreApplication;

// Loads Qt's own translations (standard buttons, file dialogs) for the locale's languages; the
// program's texts are not translated. False when Qt ships none for them, which leaves Qt's texts
// in English.
bool installQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale());
