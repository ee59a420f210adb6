/*
 * Checks that installQtTranslations installs Qt's own translations for a locale and returns
 * whether it installed one. Each row installs for one locale and then reads the text of a standard
 * Cancel button, which shows the user's language only when a translation took effect.
 */
#include "app/qt_translations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

class TestQtTranslations : public QObject {
    Q_OBJECT
  private slots:
    // Deletes every QTranslator child of the application after each row, so a language installed
    // by one row cannot change the button text seen by the next; QTranslator's destructor removes
    // an installed translator from the application.
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator*>()); }

    void standardButtonsSpeakTheUsersLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("German") << "de_DE" << true << "Abbrechen";
        // A region Qt has no file of its own for falls back to the language's file.
        QTest::newRow("Canadian French") << "fr_CA" << true << "Annuler";
        // The "C" locale has no shipped file, so the call returns false and the button keeps Qt's
        // English text.
        QTest::newRow("no translation shipped") << "C" << false << "Cancel";
    }

    void standardButtonsSpeakTheUsersLanguage() {
        QFETCH(QString, locale);
        QFETCH(bool, installed);
        QFETCH(QString, cancel);
        QCOMPARE(installQtTranslations(*qApp, QLocale(locale)), installed);
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
    }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
