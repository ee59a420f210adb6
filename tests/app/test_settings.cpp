/*
 * Exercises the program's settings from end to end through a TestWindow built on a SettingsSandbox
 * folder: the INI store is read at start-up, shown in the preferences dialog's controls, applied
 * to the window, and written back when mnuExit or closing ends the run. Each test writes the
 * store's bytes with writeStore before it builds the window, because the start-up reads the store.
 * ScriptedPlatform records messages, file dialogs and exits, and hands out queued answers and
 * chosen files, so quitting and browsing run without real dialogs. The SettingRow table drives the
 * per-setting checks, and QSettings reads the written files back to prove they stay in its format.
 */
#include "app/ini_file.h"
#include "app/main_window.h"
#include "app/preferences_dialog.h"
#include "app/setting_rows.h"
#include "app/settings.h"
#include "core/picture_button.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "find_control.h"
#include "test_window.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Finds the recent-documents action for slot i by its object name "mnuDocument(i)"; i runs from 0
// to RecentCount - 1.
QAction* recentEntry(TestWindow& w, int i) {
    return w.window.action(QStringLiteral("mnuDocument(%1)").arg(i));
}

// Gathers the stored paths of the visible recent entries in slot order. It reads each action's
// data rather than its text, so a path with an ampersand appears here once even though the menu
// text doubles it.
QStringList visibleRecentEntries(TestWindow& w) {
    QStringList shown;
    for (int i = 0; i < RecentCount; ++i) {
        if (recentEntry(w, i)->isVisible())
            shown << recentEntry(w, i)->data().toString();
    }
    return shown;
}

// Makes the store's folder before writing, because a fresh sandbox may not have it yet, then
// writes the bytes exactly as given. A failed open fails the test, but QVERIFY only returns from
// this helper, not from the caller.
void writeStore(const SettingsSandbox& sandbox, const QByteArray& content) {
    QDir().mkpath(QFileInfo(sandbox.iniFile()).absolutePath());
    QFile file(sandbox.iniFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
  private slots:
    void firstRunGivesTheDefaults();
    void eachSettingStartsAtItsRowsValue_data();
    void eachSettingStartsAtItsRowsValue();
    void storedValuesReachTheControls_data();
    void storedValuesReachTheControls();
    void theDialogMadeLaterHoldsTheSameValues_data();
    void theDialogMadeLaterHoldsTheSameValues();
    void damagedStoreIsReportedAndKept_data();
    void damagedStoreIsReportedAndKept();
    void aStoreMendedDuringTheRunIsWrittenAtQuit();
    void aStoreDamagedDuringTheRunIsNotWritten();
    void aWriteThatFailsIsReportedWithTheReason();
    void quitKeepsCommentsAndUnknownLines();
    void valuesInTodaysForm_data();
    void valuesInTodaysForm();
    void quitWritesTheStoredForms();
    void aNewRunReadsWhatTheLastOneWrote();
    void remoteDebuggingPort_data();
    void remoteDebuggingPort();
    void rememberDocumentMovesToFront_data();
    void rememberDocumentMovesToFront();
    void recentMenuShowsTheList();
    void preferencesOk();
    void preferencesCancelKeepsChanges();
    void zeroAutosaveLeavesARunningTimer();
    void browseButtons_data();
    void browseButtons();
    void quit_data();
    void quit();
};

void TestSettings::firstRunGivesTheDefaults() {
    TestWindow w;
    PreferencesDialog* prefs = w.window.settings().preferences();
    // With no store, the browser path in effect is the platform default; off Windows that default
    // is xdg-open.
    QCOMPARE(w.window.settings().browserPath(), defaultBrowserPath());
#ifndef Q_OS_WIN
    QCOMPARE(defaultBrowserPath(), QStringLiteral("xdg-open"));
#endif
    QCOMPARE(control<QLineEdit>(prefs, "txt_BrowserPath")->text(), defaultBrowserPath());
    QCOMPARE(control<QLineEdit>(prefs, "txt_AutoSave")->text(), QString());
    QVERIFY(!w.window.autosaveTimer()->isActive());
    QVERIFY(!control<QCheckBox>(prefs, "chk_PreviewSave")->isChecked());
    QVERIFY(!control<QCheckBox>(prefs, "chk_Backup")->isChecked());
    QVERIFY(control<QCheckBox>(prefs, "chk_Multitasking")->isChecked());
    QCOMPARE(control<QLineEdit>(prefs, "txt_Delimiter")->text(), QStringLiteral(","));
    QVERIFY(control<QRadioButton>(prefs, "opt_InternalGIF")->isChecked());
    QCOMPARE(control<QLineEdit>(prefs, "txt_ExternalViewer")->text(), QString());
    QCOMPARE(control<QLineEdit>(prefs, "txt_WorkingDir")->text(), QString());
    // No recent entry is visible because a first run has no remembered documents.
    QVERIFY(visibleRecentEntries(w).isEmpty());
    QCOMPARE(w.window.settings().startDirectory(), QDir::currentPath());
    QVERIFY(!prefs->isVisible());
    QCOMPARE(prefs->objectName(), QStringLiteral("frm_Preferences"));
    // The dialog made on a first run starts on tab index 3.
    QCOMPARE(control<QTabWidget>(prefs, "tab_Preferences")->currentIndex(), 3);
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Tagsmith v0.99c"));
    // A new document uses CRLF line ends and starts clean, and no status window exists yet.
    QCOMPARE(w.doc().lineEnd(), QStringLiteral("\r\n"));
    QVERIFY(!w.doc().documentDirty());
    QVERIFY(!w.window.statusWindow());
    // The start-up reads the store but writes nothing.
    QVERIFY(!QFile::exists(w.sandbox.iniFile()));
}

void TestSettings::eachSettingStartsAtItsRowsValue_data() {
    QTest::addColumn<int>("row");
    const QList<SettingRow>& rows = settingRows();
    for (int i = 0; i < rows.size(); ++i) {
        const SettingRow& row = rows[i];
        // Each data row is named by its section and key, or by its control name when it has no
        // key, so a failure identifies the setting; only the row's index is passed, and the test
        // looks the row up again.
        QTest::newRow(qPrintable(row.key.isEmpty() ? row.control : row.section + u'/' + row.key))
            << i;
    }
}

// A first run shows each setting's first-run value, as its row declares it, in the control
// named by the row, the commands read it, and quitting writes it into the new settings file.
void TestSettings::eachSettingStartsAtItsRowsValue() {
    QFETCH(int, row);
    const SettingRow& setting = settingRows().at(row);
    // firstRun is the text this row writes for the first-run values. The control, the values in
    // effect and the written file are each turned into that same text form and compared with it,
    // so one comparison covers every kind of setting.
    const QString firstRun = setting.write(firstRunSettings());
    TestWindow w;
    Settings& settings = w.window.settings();

    // A row without a control has only the effect and file checks below.
    if (!setting.control.isEmpty()) {
        PreferencesDialog* prefs = settings.preferences();
        QWidget* control = prefs->findChild<QWidget*>(setting.control);
        QVERIFY2(control, qPrintable(setting.control));
        // fits checks that the named control is of the kind the row reads; on failure the
        // control's class name is printed.
        QVERIFY2(setting.fits(*control), control->metaObject()->className());
        const QAbstractButton* choice = nullptr;
        // A row may also name a choice button, which take reads together with the control.
        if (!setting.choice.isEmpty()) {
            choice = prefs->findChild<QAbstractButton*>(setting.choice);
            QVERIFY2(choice, qPrintable(setting.choice));
        }
        StoredSettings shown;
        // take reads the control, and the choice when there is one, into a fresh StoredSettings;
        // writing that back must give the first-run text.
        QVERIFY(setting.take(*control, choice, shown.preferences));
        QCOMPARE(setting.write(shown), firstRun);
    }
    // The values the commands use, inEffect plus the recent list, must give the same text. This
    // holds whether or not the dialog exists.
    QCOMPARE(setting.write(StoredSettings{settings.inEffect(), settings.recentDocuments()}),
             firstRun);

    // Quitting creates the settings file, since the sandbox started without one.
    w.trigger("mnuExit");
    const IniRead written = readIniFile(w.sandbox.iniFile());
    // The written file must parse cleanly before its key is compared.
    QCOMPARE(written.status, IniRead::Status::Read);
    // A setting without a key is chosen afresh in every run.
    if (!setting.key.isEmpty())
        QCOMPARE(written.text.text(setting.section, setting.key), std::optional(firstRun));
}

void TestSettings::storedValuesReachTheControls_data() {
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("browser");
    QTest::addColumn<QString>("autoSaveField");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("previewSave");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QStringList>("recent");

    // Document1 is empty, so only three entries are visible and Document2 follows Document0 in the
    // shown list.
    QTest::newRow("everything set")
        << QByteArray("[BrowserInfo]\nBrowserPath=/usr/bin/firefox\n"
                      "[SaveInfo]\nAutoSaveInterval=5\nSaveBeforePreview=True\nBackupCopies=True\n"
                      "[DatabaseInfo]\nDelimiter=\";\"\n[ImageViewer]\nPath=/usr/bin/eog\n"
                      "[PreviousDocuments]\nDocument0=/tmp/a.html\nDocument1=\n"
                      "Document2=/tmp/c.html\nDocument3=/tmp/d.html\n")
        << "/usr/bin/firefox"
        << "5" << true << true << true << ";"
        << "/usr/bin/eog" << QStringList{"/tmp/a.html", "/tmp/c.html", "/tmp/d.html"};
    // A fractional interval is kept in the field as "2.5" and starts the timer, lowercase "true"
    // reads as true, and a quoted comma gives the comma delimiter. With no ImageViewer section the
    // viewer path stays empty.
    QTest::newRow("fraction, False, quoted comma")
        << QByteArray("[SaveInfo]\nAutoSaveInterval=2.5\nSaveBeforePreview=False\n"
                      "BackupCopies=true\n[DatabaseInfo]\nDelimiter=\",\"\n")
        << defaultBrowserPath() << "2.5" << true << false << true << ","
        << "" << QStringList();
    // An interval of 0 leaves the field empty and the timer stopped. "perhaps" and an @Rect form
    // are not booleans, so both checkboxes stay clear, and an unquoted comma still reads as a
    // single ",".
    QTest::newRow("zero and unreadable values keep the defaults")
        << QByteArray("[SaveInfo]\nAutoSaveInterval=0\nSaveBeforePreview=perhaps\n"
                      "BackupCopies=@Rect(1 2 3 4)\n[DatabaseInfo]\nDelimiter=,\n")
        << defaultBrowserPath() << "" << false << false << false << ","
        << "" << QStringList();
    // A non-numeric interval gives an empty field and no timer, while "|" is taken as the
    // delimiter as it stands.
    QTest::newRow("text that is not a number")
        << QByteArray("[SaveInfo]\nAutoSaveInterval=soon\n[DatabaseInfo]\nDelimiter=|\n")
        << defaultBrowserPath() << "" << false << false << false << "|"
        << "" << QStringList();
}

void TestSettings::storedValuesReachTheControls() {
    QFETCH(QByteArray, store);
    SettingsSandbox first;
    writeStore(first, store);
    TestWindow w(first.folder());
    PreferencesDialog* prefs = w.window.settings().preferences();
    QTEST(w.window.settings().browserPath(), "browser");
    QTEST(control<QLineEdit>(prefs, "txt_BrowserPath")->text(), "browser");
    QTEST(control<QLineEdit>(prefs, "txt_AutoSave")->text(), "autoSaveField");
    // The timer runs exactly when the stored interval gave a non-empty field, as the columns pair
    // them.
    QTEST(w.window.autosaveTimer()->isActive(), "timer");
    // The autosave toggle starts clear even when the timer runs.
    QVERIFY(!w.window.action(QStringLiteral("mnuAutoSave"))->isChecked());
    QTEST(control<QCheckBox>(prefs, "chk_PreviewSave")->isChecked(), "previewSave");
    QTEST(control<QCheckBox>(prefs, "chk_Backup")->isChecked(), "backup");
    QTEST(control<QLineEdit>(prefs, "txt_Delimiter")->text(), "delimiter");
    QFETCH(QString, viewer);
    // The external-viewer option is checked exactly when a viewer path was stored, so the choice
    // is derived from the path rather than stored on its own.
    QCOMPARE(control<QRadioButton>(prefs, "opt_ExternalGIF")->isChecked(), !viewer.isEmpty());
    QCOMPARE(control<QLineEdit>(prefs, "txt_ExternalViewer")->text(), viewer);
    QTEST(visibleRecentEntries(w), "recent");
}

void TestSettings::theDialogMadeLaterHoldsTheSameValues_data() {
    QTest::addColumn<QByteArray>("store");
    QTest::newRow("everything set")
        << QByteArray("[BrowserInfo]\nBrowserPath=/usr/bin/firefox\n"
                      "[SaveInfo]\nAutoSaveInterval=5\nSaveBeforePreview=True\nBackupCopies=1\n"
                      "[DatabaseInfo]\nDelimiter=;\n[ImageViewer]\nPath=/usr/bin/eog\n");
    // The rows from here on store values whose conversions between number and text, or whose
    // control characters and empty texts, could come out differently depending on whether the
    // dialog took the store.
    QTest::newRow("an interval below zero") << QByteArray("[SaveInfo]\nAutoSaveInterval=-5\n");
    QTest::newRow("an interval shown with an exponent")
        << QByteArray("[SaveInfo]\nAutoSaveInterval=100000000000000000000\n");
    QTest::newRow("an interval with more digits than are kept")
        << QByteArray("[SaveInfo]\nAutoSaveInterval=0.30000000000000004\n");
    QTest::newRow("an interval after spaces") << QByteArray("[SaveInfo]\nAutoSaveInterval=  7x\n");
    QTest::newRow("an empty viewer and delimiter")
        << QByteArray("[ImageViewer]\nPath=\n[DatabaseInfo]\nDelimiter=\n");
    QTest::newRow("line ends, a tab and a NUL")
        << QByteArray("[BrowserInfo]\nBrowserPath=\"a\\r\\nb\"\n[DatabaseInfo]\n"
                      "Delimiter=\"\\t\\0\"\n[ImageViewer]\nPath=\"\\x1 v\"\n");
}

// The dialog is made when first opened. Until then the values are what its controls would have
// made of the store, and the dialog made later shows them: the same values in effect and kept at
// quit as when the dialog takes the store itself.
void TestSettings::theDialogMadeLaterHoldsTheSameValues() {
    QFETCH(QByteArray, store);
    SettingsSandbox sandbox;
    writeStore(sandbox, store);
    // written turns a StoredSettings into the text every setting row writes, giving one list that
    // compares all settings at once.
    const auto written = [](const StoredSettings& values) {
        QStringList texts;
        for (const SettingRow& row : settingRows())
            texts << row.write(values);
        return texts;
    };

    // later is built without opening the dialog, and findChild confirms that no PreferencesDialog
    // exists yet.
    TestWindow later(sandbox.folder());
    Settings& lazy = later.window.settings();
    QVERIFY(!later.window.findChild<PreferencesDialog*>());
    const QStringList lazyInEffect = written({lazy.inEffect(), lazy.recentDocuments()});
    // currentSettings are the values that would be kept at quit, as opposed to inEffect, the
    // values the commands use.
    const QStringList lazyKept = written(lazy.currentSettings());

    // A second window reads the same sandbox folder. Calling preferences() makes its dialog first,
    // and loadSettings then feeds the store through that dialog, giving the values the lazy path
    // must match.
    TestWindow first(sandbox.folder());
    Settings& eager = first.window.settings();
    QVERIFY(eager.preferences());
    eager.loadSettings(SettingsStore(sandbox.iniFile()).load());
    QCOMPARE(lazyInEffect, written({eager.inEffect(), eager.recentDocuments()}));
    QCOMPARE(lazyKept, written(eager.currentSettings()));

    // Making the lazy window's dialog only now must leave both the values in effect and the kept
    // values unchanged.
    QVERIFY(lazy.preferences());
    QCOMPARE(written({lazy.inEffect(), lazy.recentDocuments()}), lazyInEffect);
    QCOMPARE(written(lazy.currentSettings()), lazyKept);
}

void TestSettings::damagedStoreIsReportedAndKept_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a broken section")
        << "[SaveInfo]\nBackupCopies=True\n[DatabaseInfo\nDelimiter=;\n"
        << "line 3: the section name has no closing \"]\"";
    QTest::newRow("a line that is no setting")
        << "[SaveInfo]\nBackupCopies=True\nback up everything\n"
        << "line 3 is not a section, a key or a comment";
    // For this row the test writes a computed byte pattern instead of the damage text.
    QTest::newRow("binary garbage") << "garbage"
                                    << "line 1 is not text in UTF-8";
    // The test writes exactly 2097152 bytes: the 29-byte header "[SaveInfo]\nBackupCopies=True\n"
    // (11 + 18 bytes) plus 2097152 - 29 semicolons, twice the 1 MiB limit.
    QTest::newRow("too large") << "large"
                               << "it is too large (2097152 bytes; the limit for this file is "
                                  "1 MiB)";
    // A folder at the store's path is reported with the system's text for EISDIR.
    QTest::newRow("a folder") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
    // A FIFO is rejected by its file type.
    QTest::newRow("a FIFO") << "fifo"
                            << "it is not a regular file";
}

// A store that cannot be read is reported at start-up with the file and the line, the run has
// the first-run values, and quitting leaves the file as it was: nothing the user kept in it is
// replaced by those values.
void TestSettings::damagedStoreIsReportedAndKept() {
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    SettingsSandbox first;
    const QString file = first.iniFile();
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    // The store's own path becomes a directory.
    if (damage == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (damage == QLatin1String("fifo")) {
        // The FIFO is created at the store's path, readable and writable by the owner only.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (damage == QLatin1String("garbage")) {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.append(static_cast<char>((i * 7919) % 251));
        writeStore(first, bytes);
    } else if (damage == QLatin1String("large")) {
        writeStore(first,
                   "[SaveInfo]\nBackupCopies=True\n" + QByteArray(2 * 1024 * 1024 - 29, ';'));
    } else {
        writeStore(first, damage.toUtf8());
    }
    // before holds the bytes only for a regular file; for the folder and the FIFO it stays empty,
    // which the isFile check after quitting relies on.
    const QByteArray before = QFileInfo(file).isFile() ? readFile(file) : QByteArray();

    TestWindow w(first.folder());
    // Start-up gives exactly one warning, naming the file and the reason.
    QCOMPARE(w.platform.messages.size(), 1);
    const ScriptedPlatform::Message& told = w.platform.messages[0];
    QCOMPARE(told.text, QStringLiteral("Cannot read the settings \"%1\": %2.").arg(file, reason));
    QCOMPARE(told.detail, QStringLiteral("The program runs with the default settings and writes "
                                         "nothing to this file until it is fixed or removed."));
    QCOMPARE(told.icon, Platform::Icon::Warning);
    PreferencesDialog* prefs = w.window.settings().preferences();
    QCOMPARE(w.window.settings().browserPath(), defaultBrowserPath());
    QVERIFY(!control<QCheckBox>(prefs, "chk_Backup")->isChecked());
    QCOMPARE(control<QLineEdit>(prefs, "txt_Delimiter")->text(), QStringLiteral(","));
    QVERIFY(visibleRecentEntries(w).isEmpty());

    // Quitting says no more and writes nothing, here or beside it.
    control<QLineEdit>(prefs, "txt_Delimiter")->setText(QStringLiteral("|"));
    // The delimiter was changed just before, so any write at quit would change the file; the
    // checks below show none happens.
    w.trigger("mnuExit");
    // Still one message: quitting adds no second report about the damaged store.
    QCOMPARE(w.platform.messages.size(), 1);
    QCOMPARE(w.platform.exits, 1);
    const QFileInfo after(file);
    QCOMPARE(after.isDir(), damage == QLatin1String("folder"));
    // after.isFile() equals !before.isEmpty(): it is true for the three damaged text stores and
    // false for the folder and the FIFO, so quitting creates no file in place of either.
    QCOMPARE(after.isFile(), !before.isEmpty());
    if (after.isFile())
        QVERIFY(readFile(file) == before);
    // With System the pattern also lists the FIFO; only the store's own name may appear, so no
    // temporary or backup file is left beside it.
    QCOMPARE(after.dir().entryList({"Tagsmith*"}, QDir::AllEntries | QDir::System),
             QStringList{"Tagsmith.ini"});
}

// Mended by the user while the program ran, the store takes this run's settings at quit.
void TestSettings::aStoreMendedDuringTheRunIsWrittenAtQuit() {
    SettingsSandbox first;
    // The missing "]" makes the start-up report the store and run on the defaults.
    writeStore(first, "[DatabaseInfo\nDelimiter=;\n");
    TestWindow w(first.folder());
    QCOMPARE(w.platform.messages.size(), 1);
    control<QLineEdit>(w.window.settings().preferences(), "txt_Delimiter")
        ->setText(QStringLiteral("|"));
    // The user repairs the store while the program runs. Quitting reads it again, finds it
    // readable, and writes this run's "|" delimiter over the mended value while keeping the
    // leading comment line.
    writeStore(first, "; mended\n[DatabaseInfo]\nDelimiter=\";\"\n");
    w.trigger("mnuExit");
    QCOMPARE(w.platform.messages.size(), 1);
    const QByteArray stored = readFile(first.iniFile());
    QVERIFY2(stored.startsWith("; mended\n[DatabaseInfo]\nDelimiter=|\n"), stored.constData());
    // 11 keys: BrowserPath, RemoteDebuggingPort, AutoSaveInterval, SaveBeforePreview,
    // BackupCopies, Delimiter, Path and Document0 to Document3, all written into a store that held
    // only Delimiter.
    QCOMPARE(QSettings(first.iniFile(), QSettings::IniFormat).allKeys().size(), 11);
}

// Damaged while the program ran (a hand edit left half done), the store is left as it is and
// quitting says why this run's settings were not kept.
void TestSettings::aStoreDamagedDuringTheRunIsNotWritten() {
    SettingsSandbox first;
    writeStore(first, "[DatabaseInfo]\nDelimiter=;\n");
    TestWindow w(first.folder());
    // The store is readable at start-up, so nothing is reported then.
    QVERIFY(w.platform.messages.isEmpty());
    const QByteArray damaged = "[DatabaseInfo]\nDelimiter=;\n[ImageViewer\n";
    writeStore(first, damaged);
    w.trigger("mnuExit");
    QCOMPARE(w.platform.messages.size(), 1);
    const ScriptedPlatform::Message& told = w.platform.messages[0];
    QCOMPARE(told.text, QStringLiteral("Cannot read the settings \"%1\": line 3: the section name "
                                       "has no closing \"]\".")
                            .arg(first.iniFile()));
    // This detail differs from the start-up one: it tells the user that the run's settings were
    // dropped.
    QCOMPARE(told.detail, QStringLiteral("The settings of this run were not saved, so that "
                                         "nothing in the file is lost."));
    QCOMPARE(w.platform.exits, 1);
    // The damaged bytes stay exactly as the user left them.
    QCOMPARE(readFile(first.iniFile()), damaged);
}

// A write that fails part way (a full disk, here a limit on the size of files) is reported with
// the system's reason, and the file keeps what it held.
void TestSettings::aWriteThatFailsIsReportedWithTheReason() {
    SettingsSandbox first;
    writeStore(first, "; kept by hand\n[DatabaseInfo]\nDelimiter=;\n");
    const QByteArray before = readFile(first.iniFile());
    TestWindow w(first.folder());
    control<QLineEdit>(w.window.settings().preferences(), "txt_Delimiter")
        ->setText(QStringLiteral("|"));
    bool limited = false;
    {
        // The exit runs inside this block, where the limit of 16 is in force; set() reports
        // whether it could be applied.
        FileSizeLimit limit(16);
        limited = limit.set();
        w.trigger("mnuExit");
    }
    // Checked so that a limit that could not be set fails the test instead of letting it pass with
    // an untested write.
    QVERIFY(limited);
    QCOMPARE(w.platform.messages.size(), 1);
    const ScriptedPlatform::Message& told = w.platform.messages[0];
    QCOMPARE(told.text, QStringLiteral("Cannot save the settings \"%1\": %2.")
                            .arg(first.iniFile(), QString::fromLocal8Bit(std::strerror(EFBIG))));
    QCOMPARE(told.icon, Platform::Icon::Warning);
    QCOMPARE(w.platform.exits, 1);
    QCOMPARE(readFile(first.iniFile()), before);
    // Only Tagsmith.ini remains in the folder, so the failed save leaves no partial or temporary
    // file behind.
    QCOMPARE(QDir(QFileInfo(first.iniFile()).absolutePath()).entryList(QDir::Files),
             QStringList{"Tagsmith.ini"});
}

// Quitting changes only the lines of the program's own keys and adds those that are missing:
// comments of either kind, other keys and sections, their order and spacing stay.
void TestSettings::quitKeepsCommentsAndUnknownLines() {
    SettingsSandbox first;
    // The store mixes both comment kinds, spaces around "=", a key the program does not know, and
    // a whole unknown section.
    writeStore(first, "; Tagsmith settings, kept by hand\n"
                      "[BrowserInfo]\n"
                      "# the browser I use\n"
                      "BrowserPath = /usr/bin/firefox\n"
                      "Homepage=https://example.org/\n"
                      "\n"
                      "[Plugins]\n"
                      "Spell=on\n"
                      "\n"
                      "[DatabaseInfo]\n"
                      "Delimiter=\";\"\n");
    TestWindow w(first.folder());
    // The line with spaces around "=" still reads as the browser path.
    QCOMPARE(w.window.settings().browserPath(), QStringLiteral("/usr/bin/firefox"));
    control<QLineEdit>(w.window.settings().preferences(), "txt_Delimiter")
        ->setText(QStringLiteral("|"));
    // The remembered path holds non-ASCII characters, so the file must show them as raw UTF-8.
    w.window.settings().rememberDocument(QString::fromUtf8("/tmp/\xc3\xa9t\xc3\xa9.html"));
    w.trigger("mnuExit");
    QVERIFY(w.platform.messages.isEmpty());
    // Expected result: the spaced BrowserPath line is untouched because its value did not change;
    // RemoteDebuggingPort is added at the end of its own section, before the blank line; the
    // Delimiter line is rewritten unquoted as "|"; and the missing sections SaveInfo, ImageViewer
    // and PreviousDocuments are appended in that order, each after a blank line.
    QCOMPARE(readFile(first.iniFile()), QByteArray("; Tagsmith settings, kept by hand\n"
                                                   "[BrowserInfo]\n"
                                                   "# the browser I use\n"
                                                   "BrowserPath = /usr/bin/firefox\n"
                                                   "Homepage=https://example.org/\n"
                                                   "RemoteDebuggingPort=9222\n"
                                                   "\n"
                                                   "[Plugins]\n"
                                                   "Spell=on\n"
                                                   "\n"
                                                   "[DatabaseInfo]\n"
                                                   "Delimiter=|\n"
                                                   "\n"
                                                   "[SaveInfo]\n"
                                                   "AutoSaveInterval=0\n"
                                                   "SaveBeforePreview=False\n"
                                                   "BackupCopies=False\n"
                                                   "\n"
                                                   "[ImageViewer]\n"
                                                   "Path=\n"
                                                   "\n"
                                                   "[PreviousDocuments]\n"
                                                   "Document0=/tmp/\xc3\xa9t\xc3\xa9.html\n"
                                                   "Document1=\n"
                                                   "Document2=\n"
                                                   "Document3=\n"));
}

// The values cover characters that an INI file must quote or escape and texts that begin like
// QSettings' @ forms, so that both reading and writing must match QSettings exactly.
void TestSettings::valuesInTodaysForm_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("a path") << "/usr/bin/firefox";
    QTest::newRow("non-ASCII") << QString::fromUtf8(
        "/home/r\xc3\xa9mi/page d'\xc3\xa9t\xc3\xa9.html");
    QTest::newRow("CJK and emoji")
        << QString::fromUtf8("/srv/\xe4\xb8\xad\xe6\x96\x87/\xf0\x9f\x98\x80.htm");
    QTest::newRow("a comma") << "a,b";
    QTest::newRow("a semicolon") << ";";
    QTest::newRow("an equals sign") << "a=b";
    QTest::newRow("quotes") << "say \"hi\"";
    QTest::newRow("backslashes") << "C:\\Program Files\\x.exe";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces around") << "  spaced  ";
    QTest::newRow("a tab") << "\t";
    QTest::newRow("line ends") << "one\r\ntwo";
    QTest::newRow("control characters") << QString::fromLatin1("a\x01"
                                                               "b\x7f"
                                                               "c");
    QTest::newRow("a NUL") << QString(QChar(0)) + "1";
    QTest::newRow("a hash") << "#x";
    QTest::newRow("an at sign") << "@home";
    QTest::newRow("looks like bytes") << "@ByteArray(x)";
    QTest::newRow("looks like nothing") << "@Invalid()";
    QTest::newRow("an escape in text") << "\\x41";
}

// A store written by QSettings, as the program kept it before, reads with the same values, and
// writing values over it gives the very file QSettings writes for them, which it reads back.
void TestSettings::valuesInTodaysForm() {
    QFETCH(QString, value);
    // writeAsBefore writes every program key through QSettings, using storedNumber and
    // storedBoolean for the non-text values, to make a file in the form QSettings produces.
    const auto writeAsBefore = [](const QString& path, const StoredSettings& stored) {
        const Preferences& values = stored.preferences;
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("BrowserInfo/BrowserPath", values.browserPath);
        settings.setValue("SaveInfo/AutoSaveInterval", storedNumber(values.autoSaveInterval));
        settings.setValue("SaveInfo/SaveBeforePreview", storedBoolean(values.saveBeforePreview));
        settings.setValue("SaveInfo/BackupCopies", storedBoolean(values.backupCopies));
        settings.setValue("DatabaseInfo/Delimiter", values.delimiter);
        settings.setValue("ImageViewer/Path", values.imageViewerPath);
        for (int i = 0; i < RecentCount; ++i)
            settings.setValue(QStringLiteral("PreviousDocuments/Document%1").arg(i),
                              stored.recentDocuments.value(i));
        settings.setValue("BrowserInfo/RemoteDebuggingPort",
                          storedNumber(values.remoteDebuggingPort));
    };
    // The row's value goes into every text setting and into documents 0 and 3, with a suffix on 3
    // so the two differ; documents 1 and 2 stay empty.
    StoredSettings stored = firstRunSettings();
    Preferences& values = stored.preferences;
    values.browserPath = value;
    values.delimiter = value;
    values.imageViewerPath = value;
    stored.recentDocuments[0] = value;
    stored.recentDocuments[3] = value + "3";
    values.autoSaveInterval = 2.5;
    values.backupCopies = true;

    QTemporaryDir dir;
    const QString before = dir.filePath("before.ini");
    writeAsBefore(before, stored);
    // SettingsStore must read the QSettings file back to the same texts, the 2.5 interval and the
    // backup flag.
    const StoredSettings readBack = SettingsStore(before).load();
    const Preferences& read = readBack.preferences;
    QCOMPARE(read.browserPath, value);
    QCOMPARE(read.delimiter, value);
    QCOMPARE(read.imageViewerPath, value);
    QCOMPARE(readBack.recentDocuments, stored.recentDocuments);
    QCOMPARE(read.autoSaveInterval, 2.5);
    QVERIFY(read.backupCopies);

    const QString ours = dir.filePath("ours.ini");
    // ours begins as a QSettings file holding the first-run values. Saving the stored values over
    // it must give the very bytes QSettings wrote for them directly.
    writeAsBefore(ours, firstRunSettings());
    SettingsStore(ours).save(stored);
    QCOMPARE(readFile(ours), readFile(before));
}

void TestSettings::quitWritesTheStoredForms() {
    TestWindow w;
    PreferencesDialog* prefs = w.window.settings().preferences();
    control<QLineEdit>(prefs, "txt_BrowserPath")->setText(QStringLiteral("/opt/browser"));
    // "2.5 minutes" is kept as "2.5" at quit, as checked below, so only the field's leading number
    // is stored.
    control<QLineEdit>(prefs, "txt_AutoSave")->setText(QStringLiteral("2.5 minutes"));
    control<QCheckBox>(prefs, "chk_PreviewSave")->setChecked(true);
    control<QLineEdit>(prefs, "txt_Delimiter")->setText(QStringLiteral(";"));
    control<QRadioButton>(prefs, "opt_ExternalGIF")->setChecked(true);
    control<QLineEdit>(prefs, "txt_ExternalViewer")->setText(QStringLiteral("/usr/bin/eog"));
    w.window.settings().rememberDocument(QStringLiteral("/tmp/one.html"));
    w.trigger("mnuExit");
    QCOMPARE(w.platform.exits, 1);

    QSettings stored(w.sandbox.iniFile(), QSettings::IniFormat);
    QCOMPARE(stored.childGroups(), (QStringList{"BrowserInfo", "DatabaseInfo", "ImageViewer",
                                                "PreviousDocuments", "SaveInfo"}));
    QCOMPARE(stored.value("BrowserInfo/BrowserPath").toString(), QStringLiteral("/opt/browser"));
    QCOMPARE(stored.value("SaveInfo/AutoSaveInterval").toString(), QStringLiteral("2.5"));
    QCOMPARE(stored.value("SaveInfo/SaveBeforePreview").toString(), QStringLiteral("True"));
    // The backup box was never checked, so it is written as "False"; booleans are written as True
    // and False.
    QCOMPARE(stored.value("SaveInfo/BackupCopies").toString(), QStringLiteral("False"));
    QCOMPARE(stored.value("DatabaseInfo/Delimiter").toString(), QStringLiteral(";"));
    QCOMPARE(stored.value("ImageViewer/Path").toString(), QStringLiteral("/usr/bin/eog"));
    QCOMPARE(stored.value("PreviousDocuments/Document0").toString(),
             QStringLiteral("/tmp/one.html"));
    QCOMPARE(stored.value("PreviousDocuments/Document3").toString(), QString());
    // The port was never set, so its default of 9222 is written; with the other ten program keys
    // that makes 11.
    QCOMPARE(stored.value("BrowserInfo/RemoteDebuggingPort").toString(), QStringLiteral("9222"));
    const QStringList keys = stored.allKeys();
    QCOMPARE(keys.size(), 11);

    // The internal viewer stores an empty path; an empty autosave field stores 0.
    control<QRadioButton>(prefs, "opt_InternalGIF")->setChecked(true);
    control<QLineEdit>(prefs, "txt_AutoSave")->clear();
    w.trigger("mnuExit");
    QSettings again(w.sandbox.iniFile(), QSettings::IniFormat);
    QCOMPARE(again.value("ImageViewer/Path").toString(), QString());
    QCOMPARE(again.value("SaveInfo/AutoSaveInterval").toString(), QStringLiteral("0"));
}

void TestSettings::aNewRunReadsWhatTheLastOneWrote() {
    TestWindow first;
    PreferencesDialog* prefs = first.window.settings().preferences();
    control<QLineEdit>(prefs, "txt_AutoSave")->setText(QStringLiteral("5"));
    control<QCheckBox>(prefs, "chk_Backup")->setChecked(true);
    // A tab delimiter must survive the round trip through the file.
    control<QLineEdit>(prefs, "txt_Delimiter")->setText(QStringLiteral("\t"));
    // A path with a space and an ampersand must come back unchanged.
    first.window.settings().rememberDocument(QStringLiteral("/tmp/a b&c.html"));
    first.trigger("mnuExit");

    // The second window reads the sandbox folder the first one wrote to.
    TestWindow second(first.sandbox.folder());
    PreferencesDialog* again = second.window.settings().preferences();
    QCOMPARE(control<QLineEdit>(again, "txt_AutoSave")->text(), QStringLiteral("5"));
    QVERIFY(second.window.autosaveTimer()->isActive());
    // A stored interval of 5 gives a timer interval of 6000.
    QCOMPARE(second.window.autosaveTimer()->interval(), 6000);
    QVERIFY(control<QCheckBox>(again, "chk_Backup")->isChecked());
    QCOMPARE(control<QLineEdit>(again, "txt_Delimiter")->text(), QStringLiteral("\t"));
    QCOMPARE(visibleRecentEntries(second), QStringList{"/tmp/a b&c.html"});
}

void TestSettings::remoteDebuggingPort_data() {
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<int>("port");
    // An empty store has no port key, so the default 9222 is used.
    QTest::newRow("absent") << QByteArray() << 9222;
    QTest::newRow("a port") << QByteArray("[BrowserInfo]\nRemoteDebuggingPort=9333\n") << 9333;
    QTest::newRow("the highest") << QByteArray("[BrowserInfo]\nRemoteDebuggingPort=65535\n")
                                 << 65535;
    // Only whole numbers from 1 to 65535 are kept; 0, 65536, -1, text and a fraction all fall back
    // to 9222.
    QTest::newRow("zero") << QByteArray("[BrowserInfo]\nRemoteDebuggingPort=0\n") << 9222;
    QTest::newRow("too high") << QByteArray("[BrowserInfo]\nRemoteDebuggingPort=65536\n") << 9222;
    QTest::newRow("negative") << QByteArray("[BrowserInfo]\nRemoteDebuggingPort=-1\n") << 9222;
    QTest::newRow("not a number") << QByteArray("[BrowserInfo]\nRemoteDebuggingPort=port\n")
                                  << 9222;
    QTest::newRow("a fraction") << QByteArray("[BrowserInfo]\nRemoteDebuggingPort=9.5\n") << 9222;
}

// Read at start-up and written back at quit; a value that is not a port gives the default.
void TestSettings::remoteDebuggingPort() {
    QFETCH(QByteArray, store);
    QFETCH(int, port);
    SettingsSandbox first;
    writeStore(first, store);
    // SettingsStore reads the port on its own, without a window.
    QCOMPARE(SettingsStore(first.iniFile()).load().preferences.remoteDebuggingPort, port);
    {
        TestWindow w(first.folder());
        w.trigger("mnuExit");
    }
    QSettings stored(first.iniFile(), QSettings::IniFormat);
    // The port is written back as decimal text, so an invalid stored value is replaced by 9222 at
    // quit.
    QCOMPARE(stored.value("BrowserInfo/RemoteDebuggingPort").toString(), QString::number(port));
}

void TestSettings::rememberDocumentMovesToFront_data() {
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("expected");
    // The case sensitivity is carried as an int in the data and cast back in the test.
    const int exact = Qt::CaseSensitive;
    const int anyCase = Qt::CaseInsensitive;
    const QStringList aToE{"A", "B", "C", "D", "E"};
    // Each new path goes to the front, and once four are held the oldest drops: after A to E the
    // list is E, D, C, B.
    QTest::newRow("five files keep the newest four")
        << exact << aToE << QStringList{"E", "D", "C", "B"};
    // C moves from third place to the front and the others shift down: C, E, D, B.
    QTest::newRow("reopening moves to the front")
        << exact << aToE + QStringList{"C"} << QStringList{"C", "E", "D", "B"};
    // C gives C, E, D, B; then "d" matches D when case is ignored, so it moves to the front with
    // its new spelling: d, C, E, B.
    QTest::newRow("another letter case, ignored")
        << anyCase << aToE + QStringList{"C", "d"} << QStringList{"d", "C", "E", "B"};
    // "D" then matches the "d" already at the front, which stays as it was: d, C, E, B.
    QTest::newRow("newest again keeps its letter case")
        << anyCase << aToE + QStringList{"C", "d", "D"} << QStringList{"d", "C", "E", "B"};
    // With exact case "d" is a new path and pushes B out: d, C, E, D.
    QTest::newRow("another letter case is another file here")
        << exact << aToE + QStringList{"C", "d"} << QStringList{"d", "C", "E", "D"};
    // A, B, A leaves A in front and B second; the unused slots stay empty strings.
    QTest::newRow("fewer than four")
        << exact << QStringList{"A", "B", "A"} << QStringList{"A", "B", "", ""};
}

void TestSettings::rememberDocumentMovesToFront() {
    QFETCH(int, sensitivity);
    QFETCH(QStringList, opened);
    // The list starts as RecentCount empty strings, and rememberDocument changes it in place.
    QStringList recent(RecentCount);
    for (const QString& path : opened)
        rememberDocument(recent, path, static_cast<Qt::CaseSensitivity>(sensitivity));
    QTEST(recent, "expected");
}

void TestSettings::recentMenuShowsTheList() {
    TestWindow w;
    Settings& settings = w.window.settings();
    for (const char* path : {"/tmp/a.html", "/tmp/B&B.html", "/tmp/c.html"})
        settings.rememberDocument(QString::fromLatin1(path));
    // The menu follows the list only when it is refreshed.
    QVERIFY(visibleRecentEntries(w).isEmpty());
    settings.refreshRecentMenu();
    QCOMPARE(visibleRecentEntries(w), (QStringList{"/tmp/c.html", "/tmp/B&B.html", "/tmp/a.html"}));
    QCOMPARE(recentEntry(w, 0)->text(), QStringLiteral("/tmp/c.html"));
    // The action text doubles the ampersand so the menu shows it rather than taking it as a
    // shortcut marker; the data keeps the path as it is.
    QCOMPARE(recentEntry(w, 1)->text(), QStringLiteral("/tmp/B&&B.html"));
    // Only three paths were remembered, so slot 3 stays hidden.
    QVERIFY(!recentEntry(w, 3)->isVisible());
    QVERIFY(recentEntry(w, 0)->isEnabled());
#ifndef Q_OS_WIN
    // This part runs only off Windows, where the upper-case path counts as another file and fills
    // the fourth slot.
    settings.rememberDocument(QStringLiteral("/TMP/A.HTML"));
    settings.refreshRecentMenu();
    QCOMPARE(visibleRecentEntries(w).size(), 4);
#endif
}

void TestSettings::preferencesOk() {
    TestWindow w;
    Settings& settings = w.window.settings();
    PreferencesDialog* prefs = settings.preferences();
    // mnuPreferences shows the dialog already made above, and it does not block the window.
    w.trigger("mnuPreferences");
    QVERIFY(prefs->isVisible());
    QVERIFY(!prefs->isModal());
    control<QLineEdit>(prefs, "txt_BrowserPath")->setText(QStringLiteral("/usr/bin/firefox"));
    control<QLineEdit>(prefs, "txt_WorkingDir")->setText(QStringLiteral("/srv/urls"));
    control<QLineEdit>(prefs, "txt_AutoSave")->setText(QStringLiteral("0.5"));
    settings.rememberDocument(QStringLiteral("/tmp/x.html"));
    // Command1 applies: the browser path and working directory take effect, the preview button's
    // hint names the browser, a 0.5 interval starts the timer, and the recent menu is refreshed.
    QTest::mouseClick(control<QPushButton>(prefs, "Command1"), Qt::LeftButton);
    QVERIFY(!prefs->isVisible());
    QCOMPARE(settings.browserPath(), QStringLiteral("/usr/bin/firefox"));
    QCOMPARE(settings.workingDirectory(), QStringLiteral("/srv/urls"));
    QCOMPARE(w.window.button(QStringLiteral("btn_Preview"))->hint(),
             QStringLiteral("Previews Document using /usr/bin/firefox"));
    QVERIFY(w.window.autosaveTimer()->isActive());
    // The document was remembered before OK without a refresh, so its visible entry shows that OK
    // refreshes the menu.
    QCOMPARE(visibleRecentEntries(w), QStringList{"/tmp/x.html"});
}

void TestSettings::preferencesCancelKeepsChanges() {
    TestWindow w;
    Settings& settings = w.window.settings();
    PreferencesDialog* prefs = settings.preferences();
    w.trigger("mnuPreferences");
    control<QTabWidget>(prefs, "tab_Preferences")->setCurrentIndex(1);
    control<QLineEdit>(prefs, "txt_Delimiter")->setText(QStringLiteral(";"));
    control<QCheckBox>(prefs, "chk_Backup")->setChecked(true);
    control<QLineEdit>(prefs, "txt_BrowserPath")->setText(QStringLiteral("/usr/bin/other"));
    control<QLineEdit>(prefs, "txt_AutoSave")->setText(QStringLiteral("3"));
    // Command2 hides the dialog without reverting its fields or applying them.
    QTest::mouseClick(control<QPushButton>(prefs, "Command2"), Qt::LeftButton);
    QVERIFY(!prefs->isVisible());
    // Nothing reverted, nothing applied.
    QCOMPARE(control<QLineEdit>(prefs, "txt_Delimiter")->text(), QStringLiteral(";"));
    QVERIFY(control<QCheckBox>(prefs, "chk_Backup")->isChecked());
    QCOMPARE(settings.browserPath(), defaultBrowserPath());
    QVERIFY(!w.window.autosaveTimer()->isActive());
    QCOMPARE(w.window.button(QStringLiteral("btn_Preview"))->hint(),
             QStringLiteral("Previews Document"));
    // Reopening puts the browser path back and keeps the tab the user left.
    w.trigger("mnuPreferences");
    // Reopening reloads the browser field from the value in effect but leaves the delimiter and
    // backup edits in their controls.
    QCOMPARE(control<QLineEdit>(prefs, "txt_BrowserPath")->text(), defaultBrowserPath());
    QCOMPARE(control<QTabWidget>(prefs, "tab_Preferences")->currentIndex(), 1);
    // Escape is Cancel too.
    QTest::keyClick(prefs, Qt::Key_Escape);
    QVERIFY(!prefs->isVisible());

    // Quitting stores what the controls hold: the ";" and the checked backup from the dialog, and
    // the default browser path that reopening put back.
    w.trigger("mnuExit");
    QSettings stored(w.sandbox.iniFile(), QSettings::IniFormat);
    QCOMPARE(stored.value("DatabaseInfo/Delimiter").toString(), QStringLiteral(";"));
    QCOMPARE(stored.value("SaveInfo/BackupCopies").toString(), QStringLiteral("True"));
    QCOMPARE(stored.value("BrowserInfo/BrowserPath").toString(), defaultBrowserPath());
}

void TestSettings::zeroAutosaveLeavesARunningTimer() {
    SettingsSandbox first;
    writeStore(first, "[SaveInfo]\nAutoSaveInterval=5\n");
    TestWindow w(first.folder());
    PreferencesDialog* prefs = w.window.settings().preferences();
    QVERIFY(w.window.autosaveTimer()->isActive());
    w.trigger("mnuPreferences");
    control<QLineEdit>(prefs, "txt_AutoSave")->setText(QStringLiteral("0"));
    QTest::mouseClick(control<QPushButton>(prefs, "Command1"), Qt::LeftButton);
    // Applying an interval of 0 does not stop a timer that is already running, although 0 at
    // start-up leaves it stopped.
    QVERIFY(w.window.autosaveTimer()->isActive());
}

void TestSettings::browseButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("field");
    // The program filter is a "|"-separated list of label and pattern pairs.
    const QString programs = QStringLiteral("EXE Files|*.exe|COM Files|*.com|All Files|*.*");
    QTest::newRow("working directory") << "btn_BrowseDir"
                                       << "folder"
                                       << "Select Working Directory"
                                       << ""
                                       << "txt_WorkingDir";
    QTest::newRow("browser") << "Command3"
                             << "open"
                             << "Select Browser" << programs << "txt_BrowserPath";
    QTest::newRow("image viewer") << "Command4"
                                  << "open"
                                  << "Select External Image Viewer" << programs
                                  << "txt_ExternalViewer";
}

void TestSettings::browseButtons() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    TestWindow w;
    PreferencesDialog* prefs = w.window.settings().preferences();
    auto* edit = prefs->findChild<QLineEdit*>(field);
    auto* push = prefs->findChild<QPushButton*>(button);
    edit->setText(QStringLiteral("/before"));

    // The files queue is empty, so the dialog counts as cancelled.
    push->click(); // cancelled: the field stays
    QCOMPARE(edit->text(), QStringLiteral("/before"));
    QCOMPARE(w.platform.fileDialogs.size(), 1);
    QTEST(w.platform.fileDialogs[0].kind, "kind");
    QTEST(w.platform.fileDialogs[0].title, "title");
    QTEST(w.platform.fileDialogs[0].filter, "filter");

    // The queued path is what the next file dialog returns, and it fills the field.
    w.platform.files.enqueue(QStringLiteral("/chosen/one"));
    push->click();
    QCOMPARE(edit->text(), QStringLiteral("/chosen/one"));
}

void TestSettings::quit_data() {
    QTest::addColumn<bool>("byClosing");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    // Answers are carried as ints in the data and cast back in the test.
    const int yes = int(Platform::Answer::Yes);
    const int no = int(Platform::Answer::No);
    QTest::newRow("exit, clean") << false << false << yes << true;
    QTest::newRow("exit, dirty, yes") << false << true << yes << true;
    QTest::newRow("exit, dirty, no") << false << true << no << false;
    QTest::newRow("close, clean") << true << false << yes << true;
    QTest::newRow("close, dirty, yes") << true << true << yes << true;
    QTest::newRow("close, dirty, no") << true << true << no << false;
}

void TestSettings::quit() {
    QFETCH(bool, byClosing);
    QFETCH(bool, dirty);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    TestWindow w;
    w.setText(QStringLiteral("page"));
    w.doc().setDocumentDirty(dirty);
    // An answer is queued in every row; clean rows never ask, so theirs goes unused.
    w.platform.answers.enqueue(static_cast<Platform::Answer>(answer));
    bool closed = false;
    if (byClosing)
        closed = w.window.close();
    else
        w.trigger("mnuExit");

    if (dirty) {
        QCOMPARE(w.platform.messages.size(), 1);
        const ScriptedPlatform::Message& asked = w.platform.messages[0];
        // Closing the window and the Exit command word the question differently.
        QCOMPARE(asked.text, byClosing
                                 ? QStringLiteral("You have not saved changes, are you sure you "
                                                  "want to quit?")
                                 : QStringLiteral("You haven't saved changes, are you sure you "
                                                  "want to quit?"));
        QCOMPARE(asked.title,
                 byClosing ? QStringLiteral("Unsaved Changes") : QStringLiteral("Lose Changes?"));
        QCOMPARE(asked.buttons, Platform::Buttons::YesNo);
        QCOMPARE(asked.icon, Platform::Icon::Question);
        // Return does not throw the changes away.
        QCOMPARE(asked.defaultAnswer, std::optional(Platform::Answer::No));
    } else {
        QVERIFY(w.platform.messages.isEmpty());
    }
    QCOMPARE(w.platform.exits, ends ? 1 : 0);
    if (byClosing)
        QCOMPARE(closed, ends);
    // The store is written only when the run ends, so answering No leaves no settings file.
    QCOMPARE(QFile::exists(w.sandbox.iniFile()), ends);
    // The document is never saved by quitting, and No leaves it as it was.
    QCOMPARE(w.doc().text(), QStringLiteral("page"));
    QCOMPARE(w.doc().documentDirty(), dirty);
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
