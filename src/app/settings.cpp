/*
 * Reads and writes the per-user INI settings file and keeps a run's preferences in step with the
 * preferences dialog. SettingsStore::load lays each row's stored key over firstRunSettings().
 * SettingsStore::save reads the file again, sets every row's key, and writes only when the bytes
 * differ from what was read. Settings makes the dialog lazily, starts the autosave timer when the
 * interval is positive, and runs the start-up sequence and both quit paths, each of which saves
 * through currentSettings(). The unreadableTold_ flag ties the start-up warning to the save path,
 * so a file found unreadable at start-up is not reported again when saving.
 */
#include "app/settings.h"

#include "app/ini_file.h"
#include "app/preferences_dialog.h"
#include "app/setting_rows.h"
#include "core/document.h"
#include "core/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <optional>

namespace {

const QString applicationName = QStringLiteral("Tagsmith");

// A function-local static holds the override root. It stays empty until setUserConfigRoot() sets
// it, and while it is empty userFilesFolder() falls back to the platform folder.
QString& userConfigRoot() {
    static QString root;
    return root;
}

} // namespace

// Example: with no root set and a generic configuration location of /home/u/.config, the result is
// /home/u/.config/Tagsmith. With the root set to /tmp/sandbox, it is /tmp/sandbox/Tagsmith.
QString userFilesFolder() {
    QString root = userConfigRoot();
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return root + u'/' + applicationName;
}

void setUserConfigRoot(const QString& root) {
    userConfigRoot() = root;
}

// The default store is <userFilesFolder>/Tagsmith.ini, for example
// /home/u/.config/Tagsmith/Tagsmith.ini.
SettingsStore::SettingsStore()
    : file_(userFilesFolder() + u'/' + applicationName + QStringLiteral(".ini")) {}

SettingsStore::SettingsStore(const QString& iniFile) : file_(iniFile) {}

StoredSettings SettingsStore::load(QString* problem) const {
    // Starting from the first-run values means a key missing from the file keeps its default, and
    // so does every key of a file that could not be read.
    StoredSettings values = firstRunSettings();
    const IniRead read = readIniFile(file_);
    // An unreadable file is only reported here. The loop below still runs over whatever read.text
    // holds.
    if (read.status == IniRead::Status::Unreadable && problem)
        *problem = read.problem;
    for (const SettingRow& row : settingRows()) {
        // Rows without a key are not kept in the file, so both load and save skip them.
        if (row.key.isEmpty())
            continue;
        // Each row parses its own text into values. A key that is absent leaves the first-run
        // value in place.
        if (const std::optional<QString> text = read.text.text(row.section, row.key))
            row.read(*text, values);
    }
    return values;
}

SettingsStore::Saved SettingsStore::save(const StoredSettings& values) const {
    // Read again: the user or another run may have changed the file since start-up.
    IniRead read = readIniFile(file_);
    // Nothing is written over a file that could not be read, so what the user kept in it stays.
    if (read.status == IniRead::Status::Unreadable)
        return {Saved::Outcome::Unreadable, read.problem};
    // The bytes as read are kept, to tell whether setting the keys changed anything.
    const QByteArray before = read.text.toBytes();
    for (const SettingRow& row : settingRows()) {
        if (!row.key.isEmpty())
            read.text.setText(row.section, row.key, row.write(values));
    }
    // Only a file that was read and came out byte-identical is left untouched. Any other readable
    // status, such as an absent file, goes on to be written.
    if (read.status == IniRead::Status::Read && read.text.toBytes() == before)
        return {};
    // writeIniFile() reports success with an empty reason. A non-empty reason is passed to the
    // caller as NotWritten.
    if (const QString reason = writeIniFile(file_, read.text); !reason.isEmpty())
        return {Saved::Outcome::NotWritten, reason};
    // A default Saved means Written, with an empty reason.
    return {};
}

Settings::Settings(CommandContext context, Preferences& preferences, QTimer& autosave,
                   QObject* parent)
    : QObject(parent), context_(context), preferences_(preferences), autosave_(autosave) {
    setObjectName(QStringLiteral("Settings"));
    // Commands may be made before the settings file is read: they see the first-run values.
    preferences_ = firstRunSettings().preferences;
    // No dialog exists yet, so the settings that follow their controls take the values a control
    // would make of the first-run ones.
    settleAsShown(preferences_, SettingRow::Follows::Control);
}

PreferencesDialog* Settings::preferences() {
    if (!preferencesDialog_) {
        // The dialog is parented to the main window and made only on the first call. Later calls
        // return the same object.
        preferencesDialog_ = new PreferencesDialog(context_.platform, &context_.window);
        // OK applies every row through acceptPreferences(), while each edit applies only the rows
        // that follow their controls.
        connect(preferencesDialog_, &PreferencesDialog::confirmed, this,
                &Settings::acceptPreferences);
        connect(preferencesDialog_, &PreferencesDialog::edited, this, &Settings::followControls);
        // Until now nothing could set the controls apart from the values in effect.
        preferencesDialog_->load(preferences_);
    }
    return preferencesDialog_;
}

Commands Settings::commands() {
    return {
        {.id = QStringLiteral("Preferences"),
         .menu = {QStringLiteral("mnuPreferences"), QStringLiteral("Properties")},
         .run = [this] { showPreferences(); }},
        {.id = QStringLiteral("Exit"),
         .menu = {QStringLiteral("mnuExit"), QStringLiteral("E&xit"), QStringLiteral("Ctrl+Q")},
         .run = [this] { exit(); }},
    };
}

// Runs on each edit in the dialog. It copies just the control-following settings into the values
// in effect, so commands see them before OK.
void Settings::followControls() {
    preferencesDialog_->store(preferences_, SettingRow::Follows::Control);
}

void Settings::startUp() {
    context_.window.setWindowTitle(Platform::programTitle());
    // New documents start with CRLF line ends.
    context_.document.setLineEnd(QStringLiteral("\r\n"));
    context_.status.showStatus(QStringLiteral("Closing Threads"));
    // Lets the status text paint before the work that follows.
    QCoreApplication::processEvents();
    context_.status.showStatus(QStringLiteral("Retrieving Operating Directory"));
    // The directory is captured before the settings are read.
    startDirectory_ = QDir::currentPath();
    // The text starts empty, so the undo pair already holds the empty text twice.
    context_.status.showStatus(QStringLiteral("Initializing Caches"));
    context_.status.showStatus(QStringLiteral("Reading from INI"));
    // A default store, so the file is the per-user Tagsmith.ini.
    const SettingsStore store;
    QString problem;
    loadSettings(store.load(&problem));
    context_.status.showStatus(QStringLiteral("Starting Software"));
    context_.status.hideStatus();
    // The warning comes only after the status window is hidden. Until then the program already
    // runs on the first-run values.
    if (!problem.isEmpty()) {
        // Set before the message box, so saveSettings() does not warn again about the same file.
        unreadableTold_ = true;
        context_.platform.detailedMessageBox(
            QStringLiteral("Cannot read the settings \"%1\": %2.")
                .arg(QDir::toNativeSeparators(store.fileName()), problem),
            QStringLiteral("The program runs with the default settings and writes nothing to "
                           "this file until it is fixed or removed."),
            {}, Platform::Buttons::Ok, Platform::Icon::Warning);
    }
}

void Settings::loadSettings(const StoredSettings& values) {
    preferences_ = values.preferences;
    // The settings that follow their controls take what the controls make of the stored values
    // (a negative interval shows as none), as load() reports the change.
    if (preferencesDialog_)
        preferencesDialog_->load(preferences_);
    else
        settleAsShown(preferences_, SettingRow::Follows::Control);
    // A zero or negative interval leaves the timer as it is.
    if (values.preferences.autoSaveInterval > 0)
        autosave_.start();
    // The stored recent list replaces the current one, and the menu is rebuilt from it.
    context_.recent.setPaths(values.recentDocuments);
    refreshRecentMenu();
}

StoredSettings Settings::currentSettings() const {
    // Starts from the values in effect and the recent paths. The dialog, or settleAsShown() when
    // there is no dialog, then overwrites them with what the controls hold or would hold.
    StoredSettings values{preferences_, context_.recent.paths()};
    // The fields applied on OK are kept as they stand too, even when Cancel closed the dialog.
    if (preferencesDialog_)
        preferencesDialog_->store(values.preferences);
    else
        settleAsShown(values.preferences);
    return values;
}

void Settings::saveSettings() {
    const SettingsStore store;
    const SettingsStore::Saved saved = store.save(currentSettings());
    const QString file = QDir::toNativeSeparators(store.fileName());
    // Written needs no message. The two failures are reported with the file path in native
    // separators.
    switch (saved.outcome) {
    case SettingsStore::Saved::Outcome::Written:
        break;
    case SettingsStore::Saved::Outcome::Unreadable:
        // Said once: at start-up, or here when the file was damaged during the run.
        if (!unreadableTold_)
            context_.platform.detailedMessageBox(
                QStringLiteral("Cannot read the settings \"%1\": %2.").arg(file, saved.reason),
                QStringLiteral("The settings of this run were not saved, so that nothing in the "
                               "file is lost."),
                {}, Platform::Buttons::Ok, Platform::Icon::Warning);
        break;
    // A write failure is reported on every attempt, not only the first.
    case SettingsStore::Saved::Outcome::NotWritten:
        context_.platform.messageBox(
            QStringLiteral("Cannot save the settings \"%1\": %2.").arg(file, saved.reason), {},
            Platform::Buttons::Ok, Platform::Icon::Warning);
        break;
    }
}

void Settings::showPreferences() {
    // preferences() makes the dialog on first use. putBack() then hands it the values in effect
    // before it is shown and brought to the front.
    preferences()->putBack(preferences_);
    preferencesDialog_->show();
    preferencesDialog_->raise();
    preferencesDialog_->activateWindow();
}

void Settings::acceptPreferences() {
    // Every row is applied on OK, including those kept until OK such as the browser path.
    preferencesDialog_->store(preferences_);
    emit browserPathAccepted(preferences_.browserPath);
    // Zero leaves a running timer alone: a tick saves nothing while the interval is 0.
    if (preferences_.autoSaveInterval > 0 && !autosave_.isActive())
        autosave_.start();
    // Rebuilds the recent menu after the new preferences are in place.
    refreshRecentMenu();
    // The dialog is hidden, not destroyed, so later calls reuse it.
    preferencesDialog_->hide();
}

void Settings::exit() {
    // Asks only when the document is dirty, and passes No as the default answer. Answering No
    // returns without saving the settings or quitting.
    if (context_.document.documentDirty() &&
        context_.platform.messageBox(
            QStringLiteral("You haven't saved changes, are you sure you want to quit?"),
            QStringLiteral("Lose Changes?"), Platform::Buttons::YesNo, Platform::Icon::Question,
            Platform::Answer::No) == Platform::Answer::No)
        return;
    // The settings are saved before the program ends, whatever the save outcome.
    saveSettings();
    context_.platform.exitProgram();
}

bool Settings::allowClose() {
    // Asks the same question as exit(). Returning false keeps the window open, and in that case
    // nothing is saved.
    if (context_.document.documentDirty() &&
        context_.platform.messageBox(
            QStringLiteral("You have not saved changes, are you sure you want to quit?"),
            QStringLiteral("Unsaved Changes"), Platform::Buttons::YesNo, Platform::Icon::Question,
            Platform::Answer::No) == Platform::Answer::No)
        return false;
    saveSettings();
    // The program is ended here too, before true is returned to the closing window.
    context_.platform.exitProgram();
    return true;
}
