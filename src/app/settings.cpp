#include "app/settings.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/picture_button.h"
#include "app/platform.h"
#include "app/preferences_dialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

#include <optional>

namespace {

const QString applicationName = QStringLiteral("Tagsmith");

const QString keyBrowserPath = QStringLiteral("BrowserInfo/BrowserPath");
const QString keyAutoSave = QStringLiteral("SaveInfo/AutoSaveInterval");
const QString keyPreviewSave = QStringLiteral("SaveInfo/SaveBeforePreview");
const QString keyBackup = QStringLiteral("SaveInfo/BackupCopies");
const QString keyDelimiter = QStringLiteral("DatabaseInfo/Delimiter");
const QString keyViewer = QStringLiteral("ImageViewer/Path");

QString recentKey(int i) {
    return QStringLiteral("PreviousDocuments/Document%1").arg(i);
}

// Paths are compared as the file system compares them.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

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

double numberValue(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    auto isDigit = [&](int k) {
        return text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9');
    };
    bool digits = false;
    while (i < n && isDigit(i)) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(i)) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    QString number = text.mid(start, i - start);
    number.remove(QLatin1Char('+'));
    return QLocale::c().toDouble(number);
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
        values.autoSaveInterval = numberValue(*text);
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
    return values;
}

bool SettingsStore::save(const StoredSettings& values) {
    settings_.setValue(keyBrowserPath, values.browserPath);
    settings_.setValue(keyAutoSave, storedNumber(values.autoSaveInterval));
    settings_.setValue(keyPreviewSave, storedBoolean(values.saveBeforePreview));
    settings_.setValue(keyBackup, storedBoolean(values.backupCopies));
    settings_.setValue(keyDelimiter, values.delimiter);
    settings_.setValue(keyViewer, values.imageViewerPath);
    for (int i = 0; i < RecentCount; ++i)
        settings_.setValue(recentKey(i), values.recentDocuments.value(i));
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

void rememberDocument(QStringList& recent, const QString& path, Qt::CaseSensitivity cs) {
    for (int i = 0; i < recent.size(); ++i) {
        if (recent[i].compare(path, cs) != 0)
            continue;
        if (i == 0)
            return; // the stored entry keeps its letter case
        for (int j = i - 1; j >= 0; --j)
            recent[j + 1] = recent[j];
        recent[0] = path;
        return;
    }
    for (int j = static_cast<int>(recent.size()) - 1; j >= 1; --j)
        recent[j] = recent[j - 1];
    if (!recent.isEmpty())
        recent[0] = path;
}

Settings::Settings(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("Settings"));
    frm_Preferences = new PreferencesDialog(window.platform(), &window);
    connect(frm_Preferences, &PreferencesDialog::confirmed, this, &Settings::acceptPreferences);
    window.bind({QStringLiteral("mnuPreferences")}, [this] { showPreferences(); });
    window.bind({QStringLiteral("mnuExit")}, [this] { exit(); });
}

void Settings::startUp() {
    window_.setWindowTitle(Platform::programTitle());
    window_.document().setLineEnd(QStringLiteral("\r\n"));
    window_.showStatus(QStringLiteral("Closing Threads"));
    QCoreApplication::processEvents();
    window_.showStatus(QStringLiteral("Retrieving Operating Directory"));
    startDirectory_ = QDir::currentPath();
    // The text starts empty, so the undo pair already holds the empty text twice.
    window_.showStatus(QStringLiteral("Initializing Caches"));
    window_.showStatus(QStringLiteral("Reading from INI"));
    loadSettings(SettingsStore().load());
    window_.showStatus(QStringLiteral("Starting Software"));
    window_.hideStatus();
}

void Settings::loadSettings(const StoredSettings& values) {
    browserPath_ = values.browserPath;
    frm_Preferences->txt_BrowserPath->setText(browserPath_);
    if (values.autoSaveInterval > 0) {
        window_.autosaveTimer()->start();
        frm_Preferences->txt_AutoSave->setText(storedNumber(values.autoSaveInterval));
    }
    frm_Preferences->chk_PreviewSave->setChecked(values.saveBeforePreview);
    frm_Preferences->chk_Backup->setChecked(values.backupCopies);
    frm_Preferences->txt_Delimiter->setText(values.delimiter);
    if (!values.imageViewerPath.isEmpty()) {
        frm_Preferences->opt_ExternalGIF->setChecked(true);
        frm_Preferences->txt_ExternalViewer->setText(values.imageViewerPath);
    }
    for (int i = 0; i < RecentCount; ++i)
        recentDocuments_[i] = values.recentDocuments.value(i);
    refreshRecentMenu();
}

StoredSettings Settings::currentSettings() const {
    StoredSettings values;
    values.browserPath = frm_Preferences->txt_BrowserPath->text();
    values.autoSaveInterval = frm_Preferences->autoSaveInterval();
    values.saveBeforePreview = frm_Preferences->chk_PreviewSave->isChecked();
    values.backupCopies = frm_Preferences->chk_Backup->isChecked();
    values.delimiter = frm_Preferences->txt_Delimiter->text();
    values.imageViewerPath = frm_Preferences->imageViewerPath();
    values.recentDocuments = recentDocuments_;
    return values;
}

void Settings::saveSettings() {
    SettingsStore store;
    store.save(currentSettings());
}

void Settings::rememberDocument(const QString& path) {
    ::rememberDocument(recentDocuments_, path, pathCase);
}

void Settings::refreshRecentMenu() {
    for (int i = 0; i < RecentCount; ++i) {
        QAction* entry = window_.action(QStringLiteral("mnuDocument(%1)").arg(i));
        const QString& path = recentDocuments_[i];
        entry->setData(path);
        if (path.isEmpty()) {
            entry->setVisible(false);
            continue;
        }
        // The path as it is: an ampersand is shown, not taken as an accelerator.
        entry->setText(QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setVisible(true);
    }
}

void Settings::showPreferences() {
    frm_Preferences->txt_BrowserPath->setText(browserPath_);
    frm_Preferences->show();
    frm_Preferences->raise();
    frm_Preferences->activateWindow();
}

void Settings::acceptPreferences() {
    browserPath_ = frm_Preferences->txt_BrowserPath->text();
    workingDirectory_ = frm_Preferences->txt_WorkingDir->text();
    window_.button(QStringLiteral("btn_Preview"))
        ->setHint(QStringLiteral("Previews Document using ") + browserPath_);
    // Zero leaves a running timer alone: a tick saves nothing while the interval is 0.
    if (frm_Preferences->autoSaveInterval() > 0 && !window_.autosaveTimer()->isActive())
        window_.autosaveTimer()->start();
    refreshRecentMenu();
    frm_Preferences->hide();
}

void Settings::exit() {
    if (window_.document().documentDirty() &&
        window_.platform().messageBox(
            QStringLiteral("You haven't saved changes, are you sure you want to quit?"),
            QStringLiteral("Lose Changes?"), Platform::Buttons::YesNo,
            Platform::Icon::Question) == Platform::Answer::No)
        return;
    saveSettings();
    window_.platform().exitProgram();
}

bool Settings::allowClose() {
    if (window_.document().documentDirty() &&
        window_.platform().messageBox(
            QStringLiteral("You have not saved changes, are you sure you want to quit?"),
            QStringLiteral("Unsaved Changes"), Platform::Buttons::YesNo,
            Platform::Icon::Question) == Platform::Answer::No)
        return false;
    saveSettings();
    window_.platform().exitProgram();
    return true;
}
