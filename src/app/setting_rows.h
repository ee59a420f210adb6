#pragma once

#include <QList>
#include <QString>

#include <functional>

struct StoredSettings;

// One setting of the store, declared once: the section and key it is kept under, and how its
// stored text becomes its value and back, refusing text that is no value of it. Its first-run
// value is the one StoredSettings starts with.
struct SettingRow {
    QString section;
    QString key;
    // Takes the stored text into `values`; false, with `values` as they were, when the text is
    // no value of this setting.
    std::function<bool(const QString& text, StoredSettings& values)> read;
    std::function<QString(const StoredSettings& values)> write;
};

// Every setting of the store, in the order a new file lists them.
const QList<SettingRow>& settingRows();
