#include "app/setting_rows.h"

#include "app/settings.h"
#include "core/text_helpers.h"

#include <QLocale>

#include <optional>

namespace {

template <typename T> struct Form {
    std::optional<T> (*parse)(const QString& text);
    QString (*format)(const T& value);
};

std::optional<QString> anyText(const QString& text) {
    return text;
}

QString asItIs(const QString& text) {
    return text;
}

// Minutes; text that does not start with a number counts as 0, as the dialog's field does.
std::optional<double> minutes(const QString& text) {
    return leadingNumber(text);
}

QString number(const double& value) {
    return storedNumber(value);
}

// "True" or "False" in any letter case, or a number (0 is false).
std::optional<bool> truth(const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double value = QLocale::c().toDouble(word, &ok);
    if (ok)
        return value != 0;
    return std::nullopt;
}

QString truthText(const bool& value) {
    return storedBoolean(value);
}

// A TCP port: a whole number from 1 to 65535.
std::optional<int> port(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

QString portText(const int& value) {
    return storedNumber(value);
}

const Form<QString> textForm{anyText, asItIs};
const Form<double> minutesForm{minutes, number};
const Form<bool> booleanForm{truth, truthText};
const Form<int> portForm{port, portText};

template <typename T>
SettingRow row(const char* section, const char* key, T StoredSettings::*member, Form<T> form) {
    return {QString::fromLatin1(section), QString::fromLatin1(key),
            [member, form](const QString& stored, StoredSettings& values) {
                const std::optional<T> value = form.parse(stored);
                if (value)
                    values.*member = *value;
                return value.has_value();
            },
            [member, form](const StoredSettings& values) { return form.format(values.*member); }};
}

SettingRow recentRow(int i) {
    return {QStringLiteral("PreviousDocuments"), QStringLiteral("Document%1").arg(i),
            [i](const QString& stored, StoredSettings& values) {
                if (values.recentDocuments.size() <= i)
                    values.recentDocuments.resize(i + 1);
                values.recentDocuments[i] = stored;
                return true;
            },
            [i](const StoredSettings& values) { return values.recentDocuments.value(i); }};
}

QList<SettingRow> makeRows() {
    QList<SettingRow> rows = {
        row("BrowserInfo", "BrowserPath", &StoredSettings::browserPath, textForm),
        row("SaveInfo", "AutoSaveInterval", &StoredSettings::autoSaveInterval, minutesForm),
        row("SaveInfo", "SaveBeforePreview", &StoredSettings::saveBeforePreview, booleanForm),
        row("SaveInfo", "BackupCopies", &StoredSettings::backupCopies, booleanForm),
        row("DatabaseInfo", "Delimiter", &StoredSettings::delimiter, textForm),
        row("ImageViewer", "Path", &StoredSettings::imageViewerPath, textForm),
    };
    for (int i = 0; i < RecentCount; ++i)
        rows.append(recentRow(i));
    rows.append(
        row("BrowserInfo", "RemoteDebuggingPort", &StoredSettings::remoteDebuggingPort, portForm));
    return rows;
}

} // namespace

const QList<SettingRow>& settingRows() {
    static const QList<SettingRow> rows = makeRows();
    return rows;
}
