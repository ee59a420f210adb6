#include "app/settings.h"

#include "app/preferences_dialog.h"
#include "core/document.h"
#include "core/platform.h"
#include "core/text_helpers.h"
#include "files/posix_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString applicationName = QStringLiteral("Tagsmith");

const QString keyBrowserPath = QStringLiteral("BrowserInfo/BrowserPath");
const QString keyAutoSave = QStringLiteral("SaveInfo/AutoSaveInterval");
const QString keyPreviewSave = QStringLiteral("SaveInfo/SaveBeforePreview");
const QString keyBackup = QStringLiteral("SaveInfo/BackupCopies");
const QString keyDelimiter = QStringLiteral("DatabaseInfo/Delimiter");
const QString keyViewer = QStringLiteral("ImageViewer/Path");
const QString keyDebuggingPort = QStringLiteral("BrowserInfo/RemoteDebuggingPort");

QString recentKey(int i) {
    return QStringLiteral("PreviousDocuments/Document%1").arg(i);
}

// A value as text. An INI line with an unquoted comma reads back as a list; it was one text.
std::optional<QString> storedText(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> booleanValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = QLocale::c().toDouble(t, &ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

// A TCP port: a whole number from 1 to 65535.
std::optional<int> portValue(const QString& text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Why a file cannot be written: the store only says that it could not.
QString writeFailureReason(const QString& file) {
    const QByteArray path = nativePath(file);
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    else if (errno != ENOENT)
        return systemReason(errno);
    // The file takes writes or is not there: its folder is what refuses a new one.
    const QByteArray folder = nativePath(QFileInfo(file).absolutePath());
    if (::access(folder.constData(), W_OK) != 0)
        return systemReason(errno);
    return QStringLiteral("the file could not be written");
}

} // namespace

QString defaultBrowserPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\NETSCAPE\\NETSCAPE.EXE");
#else
    return QStringLiteral("xdg-open");
#endif
}

QString storedNumber(double value) {
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString storedBoolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

SettingsStore::SettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, applicationName, applicationName) {}

SettingsStore::SettingsStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

StoredSettings SettingsStore::load() const {
    StoredSettings values;
    if (settings_.status() != QSettings::NoError)
        return values;
    if (const auto text = storedText(settings_, keyBrowserPath))
        values.browserPath = *text;
    if (const auto text = storedText(settings_, keyAutoSave))
        values.autoSaveInterval = leadingNumber(*text);
    if (const auto text = storedText(settings_, keyPreviewSave))
        values.saveBeforePreview = booleanValue(*text).value_or(values.saveBeforePreview);
    if (const auto text = storedText(settings_, keyBackup))
        values.backupCopies = booleanValue(*text).value_or(values.backupCopies);
    if (const auto text = storedText(settings_, keyDelimiter))
        values.delimiter = *text;
    if (const auto text = storedText(settings_, keyViewer))
        values.imageViewerPath = *text;
    for (int i = 0; i < RecentCount; ++i) {
        if (const auto text = storedText(settings_, recentKey(i)))
            values.recentDocuments[i] = *text;
    }
    if (const auto text = storedText(settings_, keyDebuggingPort))
        values.remoteDebuggingPort = portValue(*text).value_or(values.remoteDebuggingPort);
    return values;
}

QString SettingsStore::save(const StoredSettings& values) {
    settings_.setValue(keyBrowserPath, values.browserPath);
    settings_.setValue(keyAutoSave, storedNumber(values.autoSaveInterval));
    settings_.setValue(keyPreviewSave, storedBoolean(values.saveBeforePreview));
    settings_.setValue(keyBackup, storedBoolean(values.backupCopies));
    settings_.setValue(keyDelimiter, values.delimiter);
    settings_.setValue(keyViewer, values.imageViewerPath);
    for (int i = 0; i < RecentCount; ++i)
        settings_.setValue(recentKey(i), values.recentDocuments.value(i));
    settings_.setValue(keyDebuggingPort, storedNumber(values.remoteDebuggingPort));
    settings_.sync();
    if (settings_.status() == QSettings::NoError)
        return {};
    return writeFailureReason(settings_.fileName());
}

Settings::Settings(CommandContext context, Preferences& preferences, QTimer& autosave,
                   QObject* parent)
    : QObject(parent), context_(context), preferences_(preferences), autosave_(autosave) {
    setObjectName(QStringLiteral("Settings"));
    frm_Preferences = new PreferencesDialog(context_.platform, &context_.window);
    connect(frm_Preferences, &PreferencesDialog::confirmed, this, &Settings::acceptPreferences);
    connect(frm_Preferences, &PreferencesDialog::edited, this, &Settings::followControls);
    followControls();
}

Commands Settings::commands() {
    return {
        {QStringLiteral("Preferences"),
         {QStringLiteral("mnuPreferences")},
         {},
         [this] { showPreferences(); }},
        {QStringLiteral("Exit"), {QStringLiteral("mnuExit")}, {}, [this] { exit(); }},
    };
}

void Settings::followControls() {
    const Preferences shown = frm_Preferences->values();
    preferences_.autoSaveInterval = shown.autoSaveInterval;
    preferences_.saveBeforePreview = shown.saveBeforePreview;
    preferences_.backupCopies = shown.backupCopies;
    preferences_.delimiter = shown.delimiter;
    preferences_.imageViewerPath = shown.imageViewerPath;
}

void Settings::startUp() {
    context_.window.setWindowTitle(Platform::programTitle());
    context_.document.setLineEnd(QStringLiteral("\r\n"));
    context_.status.showStatus(QStringLiteral("Closing Threads"));
    QCoreApplication::processEvents();
    context_.status.showStatus(QStringLiteral("Retrieving Operating Directory"));
    startDirectory_ = QDir::currentPath();
    // The text starts empty, so the undo pair already holds the empty text twice.
    context_.status.showStatus(QStringLiteral("Initializing Caches"));
    context_.status.showStatus(QStringLiteral("Reading from INI"));
    loadSettings(SettingsStore().load());
    context_.status.showStatus(QStringLiteral("Starting Software"));
    context_.status.hideStatus();
}

void Settings::loadSettings(const StoredSettings& values) {
    preferences_.browserPath = values.browserPath;
    frm_Preferences->load(values);
    if (values.autoSaveInterval > 0)
        autosave_.start();
    context_.recent.setPaths(values.recentDocuments);
    refreshRecentMenu();
    preferences_.remoteDebuggingPort = values.remoteDebuggingPort;
}

StoredSettings Settings::currentSettings() const {
    const Preferences shown = frm_Preferences->values();
    StoredSettings values;
    values.browserPath = shown.browserPath;
    values.autoSaveInterval = shown.autoSaveInterval;
    values.saveBeforePreview = shown.saveBeforePreview;
    values.backupCopies = shown.backupCopies;
    values.delimiter = shown.delimiter;
    values.imageViewerPath = shown.imageViewerPath;
    values.recentDocuments = context_.recent.paths();
    values.remoteDebuggingPort = preferences_.remoteDebuggingPort;
    return values;
}

void Settings::saveSettings() {
    SettingsStore store;
    const QString reason = store.save(currentSettings());
    if (!reason.isEmpty())
        context_.platform.messageBox(QStringLiteral("Cannot save the settings \"%1\": %2.")
                                         .arg(QDir::toNativeSeparators(store.fileName()), reason),
                                     {}, Platform::Buttons::Ok, Platform::Icon::Warning);
}

void Settings::showPreferences() {
    frm_Preferences->setBrowserPath(preferences_.browserPath);
    frm_Preferences->show();
    frm_Preferences->raise();
    frm_Preferences->activateWindow();
}

void Settings::acceptPreferences() {
    const Preferences shown = frm_Preferences->values();
    preferences_.browserPath = shown.browserPath;
    preferences_.workingDirectory = shown.workingDirectory;
    emit browserPathAccepted(preferences_.browserPath);
    // Zero leaves a running timer alone: a tick saves nothing while the interval is 0.
    if (shown.autoSaveInterval > 0 && !autosave_.isActive())
        autosave_.start();
    refreshRecentMenu();
    frm_Preferences->hide();
}

void Settings::exit() {
    if (context_.document.documentDirty() &&
        context_.platform.messageBox(
            QStringLiteral("You haven't saved changes, are you sure you want to quit?"),
            QStringLiteral("Lose Changes?"), Platform::Buttons::YesNo, Platform::Icon::Question,
            Platform::Answer::No) == Platform::Answer::No)
        return;
    saveSettings();
    context_.platform.exitProgram();
}

bool Settings::allowClose() {
    if (context_.document.documentDirty() &&
        context_.platform.messageBox(
            QStringLiteral("You have not saved changes, are you sure you want to quit?"),
            QStringLiteral("Unsaved Changes"), Platform::Buttons::YesNo, Platform::Icon::Question,
            Platform::Answer::No) == Platform::Answer::No)
        return false;
    saveSettings();
    context_.platform.exitProgram();
    return true;
}
