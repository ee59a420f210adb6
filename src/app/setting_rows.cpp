/*
 * Builds the table of settings once and serves it to the loader, the preferences dialog and the
 * first-run defaults. Each row comes from the setting template, given a Place in the settings
 * file, a pointer to a Preferences member, a Form that parses and formats its text, a first-run
 * value and an optional Shown for the dialog; from these it fills closures that reset, read,
 * write, show, take and settle the value. Recent documents get rows of their own that index into
 * StoredSettings::recentDocuments instead. The table is a function-local static, built on the
 * first call.
 */
#include "app/setting_rows.h"

#include "core/text_helpers.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

#include <optional>
#include <type_traits>

namespace {

// parse gives nothing for text that is no value of T; format gives the text written to the
// settings file.
template <typename T> struct Form {
    std::optional<T> (*parse)(const QString& text);
    QString (*format)(const T& value);
    // How a text field shows the value, where not as it is stored.
    QString (*shown)(const T& value) = nullptr;
};

// Every text is a valid string setting, so reading one never fails.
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

// An interval that is off leaves the field empty rather than showing 0.
QString minutesShown(const double& value) {
    // For example, 0 and -5 both show as an empty field, while 2.5 shows as "2.5".
    return value > 0 ? storedNumber(value) : QString();
}

// "True" or "False" in any letter case, or a number (0 is false).
std::optional<bool> truth(const QString& text) {
    // Trimmed, so " true " counts as true.
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // The C locale reads the same text whatever the user's locale: "2" is true, "0.0" is false,
    // and "yes" is refused.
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
    // toInt refuses a fraction or trailing letters, such as "9222.5" or "80x"; the range check
    // refuses 0 and 65536.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

QString portText(const int& value) {
    return storedNumber(value);
}

// Only minutesForm has a shown form; the others put their stored text into a text field as it is.
const Form<QString> textForm{anyText, asItIs};
const Form<double> minutesForm{minutes, number, minutesShown};
const Form<bool> booleanForm{truth, truthText};
const Form<int> portForm{port, portText};

// A QLineEdit fits every type, since its text goes through the form's parse; other widgets must
// match T. A QString setting fits nothing but a line edit.
template <typename T> bool controlFits(const QWidget& control) {
    if (qobject_cast<const QLineEdit*>(&control))
        return true;
    if constexpr (std::is_same_v<T, bool>) {
        const auto* box = qobject_cast<const QAbstractButton*>(&control);
        return box && box->isCheckable();
    } else if constexpr (std::is_same_v<T, int>) {
        return qobject_cast<const QSpinBox*>(&control) != nullptr;
    } else if constexpr (std::is_same_v<T, double>) {
        return qobject_cast<const QDoubleSpinBox*>(&control) != nullptr;
    }
    return false;
}

// Gives nothing when the control is of no kind read for T, or when a text field's text does not
// parse, so take leaves the value unchanged.
template <typename T> std::optional<T> held(const QWidget& control, const Form<T>& form) {
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return form.parse(field->text());
    if constexpr (std::is_same_v<T, bool>) {
        if (const auto* box = qobject_cast<const QAbstractButton*>(&control))
            return box->isChecked();
    } else if constexpr (std::is_same_v<T, int>) {
        if (const auto* spin = qobject_cast<const QSpinBox*>(&control))
            return spin->value();
    } else if constexpr (std::is_same_v<T, double>) {
        if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(&control))
            return spin->value();
    }
    return std::nullopt;
}

// A control of any other kind is left untouched.
template <typename T> void showIn(QWidget& control, const Form<T>& form, const T& value) {
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        field->setText(form.shown ? form.shown(value) : form.format(value));
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* box = qobject_cast<QAbstractButton*>(&control))
            box->setChecked(value);
    } else if constexpr (std::is_same_v<T, int>) {
        if (auto* spin = qobject_cast<QSpinBox*>(&control))
            spin->setValue(value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(&control))
            spin->setValue(value);
    }
}

// A null pointer, the default in Place and Shown, gives a null QString, so that part of the row is
// empty.
QString name(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

// Where the settings file keeps a setting; nothing for one that is not kept between runs.
struct Place {
    const char* section = nullptr;
    const char* key = nullptr;
};

// How the preferences dialog shows a setting; nothing for one it does not show.
struct Shown {
    const char* control = nullptr;
    const char* choice = nullptr;
    SettingRow::Follows follows = SettingRow::Follows::Control;
    bool putBackOnOpen = false;
};

// type_identity_t keeps firstRun out of deduction, so a literal such as 0 converts to the member's
// type (double for autoSaveInterval) instead of clashing with T.
template <typename T>
SettingRow setting(Place place, T Preferences::*member, Form<T> form,
                   std::type_identity_t<T> firstRun, Shown shown = {}) {
    SettingRow row;
    row.section = name(place.section);
    row.key = name(place.key);
    row.control = name(shown.control);
    row.choice = name(shown.choice);
    row.follows = shown.follows;
    row.putBackOnOpen = shown.putBackOnOpen;
    row.reset = [member, firstRun](StoredSettings& values) {
        values.preferences.*member = firstRun;
    };
    row.read = [member, form](const QString& stored, StoredSettings& values) {
        const std::optional<T> value = form.parse(stored);
        if (value)
            values.preferences.*member = *value;
        return value.has_value();
    };
    row.write = [member, form](const StoredSettings& values) {
        return form.format(values.preferences.*member);
    };
    row.fits = [](const QWidget& control) { return controlFits<T>(control); };
    row.show = [member, form](const Preferences& values, QWidget& control,
                              QAbstractButton* choice) {
        const T& value = values.*member;
        // For example, an empty imageViewerPath leaves both txt_ExternalViewer and opt_ExternalGIF
        // as they were.
        if (choice) {
            if (value == T{})
                return;
            choice->setChecked(true);
        }
        showIn(control, form, value);
    };
    row.take = [member, form](const QWidget& control, const QAbstractButton* choice,
                              Preferences& values) {
        // An unchecked choice makes the setting empty whatever the control holds, and this case
        // always succeeds.
        if (choice && !choice->isChecked()) {
            values.*member = T{};
            return true;
        }
        const std::optional<T> value = held(control, form);
        if (value)
            values.*member = *value;
        return value.has_value();
    };
    // Only rows shown in the dialog get a settle, which is why the loops below test it before
    // calling.
    if (!row.control.isEmpty()) {
        // A check box gives back the truth it was given; a text field reads its text again.
        row.settle = [member, form, hasChoice = !row.choice.isEmpty()](Preferences& values) {
            T& value = values.*member;
            // Mirrors show: an empty value with a choice is never put into the control, so it
            // stays as it is.
            if (hasChoice && value == T{})
                return;
            // For the interval, 90.0 formats as "90" and parses back to 90.0, while -5 shows as
            // empty text and becomes what minutes makes of "". Text that does not parse back
            // leaves the value unchanged.
            const std::optional<T> back =
                form.parse(form.shown ? form.shown(value) : form.format(value));
            if (back)
                value = *back;
        };
    }
    return row;
}

// Recent documents are not in Preferences, so their rows have only reset, read and write. The list
// grows to reach index i, so rows work in any order: reading Document3 into an empty list resizes
// it to 4, the first three left empty.
SettingRow recentRow(int i) {
    SettingRow row;
    row.section = QStringLiteral("PreviousDocuments");
    row.key = QStringLiteral("Document%1").arg(i);
    row.reset = [i](StoredSettings& values) {
        if (values.recentDocuments.size() <= i)
            values.recentDocuments.resize(i + 1);
        values.recentDocuments[i].clear();
    };
    row.read = [i](const QString& stored, StoredSettings& values) {
        if (values.recentDocuments.size() <= i)
            values.recentDocuments.resize(i + 1);
        values.recentDocuments[i] = stored;
        // Every stored text is taken as a path, the empty one included.
        return true;
    };
    // value(i) gives an empty string when the list holds fewer than i + 1 entries.
    row.write = [i](const StoredSettings& values) { return values.recentDocuments.value(i); };
    return row;
}

QList<SettingRow> makeRows() {
    using Follows = SettingRow::Follows;
    // browserPath and workingDirectory follow their controls only on OK; every other shown row
    // takes the Follows::Control default.
    QList<SettingRow> rows = {
        setting({"BrowserInfo", "BrowserPath"}, &Preferences::browserPath, textForm,
                defaultBrowserPath(),
                {.control = "txt_BrowserPath", .follows = Follows::Ok, .putBackOnOpen = true}),
        setting({"SaveInfo", "AutoSaveInterval"}, &Preferences::autoSaveInterval, minutesForm, 0,
                {.control = "txt_AutoSave"}),
        setting({"SaveInfo", "SaveBeforePreview"}, &Preferences::saveBeforePreview, booleanForm,
                false, {.control = "chk_PreviewSave"}),
        setting({"SaveInfo", "BackupCopies"}, &Preferences::backupCopies, booleanForm, false,
                {.control = "chk_Backup"}),
        setting({"DatabaseInfo", "Delimiter"}, &Preferences::delimiter, textForm,
                QStringLiteral(","), {.control = "txt_Delimiter"}),
        // Empty: the internal viewer.
        setting({"ImageViewer", "Path"}, &Preferences::imageViewerPath, textForm, QString(),
                {.control = "txt_ExternalViewer", .choice = "opt_ExternalGIF"}),
    };
    // Rows Document0 up to Document(RecentCount-1) come right after the settings the dialog shows.
    for (int i = 0; i < RecentCount; ++i)
        rows.append(recentRow(i));
    // Where a browser started with --remote-debugging-port listens unless told otherwise.
    rows.append(setting({"BrowserInfo", "RemoteDebuggingPort"}, &Preferences::remoteDebuggingPort,
                        portForm, 9222));
    // Chosen afresh in every run.
    rows.append(setting({}, &Preferences::workingDirectory, textForm, QString(),
                        {.control = "txt_WorkingDir", .follows = Follows::Ok}));
    return rows;
}

} // namespace

const QList<SettingRow>& settingRows() {
    static const QList<SettingRow> rows = makeRows();
    return rows;
}

// Starts from a default StoredSettings and lets every row reset its own part, so recentDocuments
// ends with RecentCount empty entries.
StoredSettings firstRunSettings() {
    StoredSettings values;
    for (const SettingRow& row : settingRows())
        row.reset(values);
    return values;
}

void settleAsShown(Preferences& values) {
    for (const SettingRow& row : settingRows()) {
        if (row.settle)
            row.settle(values);
    }
}

// Only rows whose follows equals `when` are settled; rows the dialog does not show have no settle
// and are skipped either way.
void settleAsShown(Preferences& values, SettingRow::Follows when) {
    for (const SettingRow& row : settingRows()) {
        if (row.settle && row.follows == when)
            row.settle(values);
    }
}

// Chosen at compile time: every build other than a Windows one gets xdg-open.
QString defaultBrowserPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\NETSCAPE\\NETSCAPE.EXE");
#else
    return QStringLiteral("xdg-open");
#endif
}

// Zero is written as "0", so -0.0 does not come out as "-0"; other values get up to 15 significant
// digits in 'g' form, so 0.1 gives "0.1" and 1e20 gives "1e+20".
QString storedNumber(double value) {
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString storedBoolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
