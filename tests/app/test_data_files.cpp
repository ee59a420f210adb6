/*
 * Checks the data the program ships with and the data files it reads. The resource tests require a
 * valid SVG for each button named in the command table and for the program icon, a page for each
 * of a few help keywords, and a resource for every href and src in the help pages, along with a
 * matching name anchor when the reference has a fragment. The failure tests point each data-file
 * reader at a FIFO, a link to /dev/zero, a folder, or a sparse file one byte over its limit. Each
 * must be refused with a warning that names the path and the reason, while the dirty text stays
 * and still takes typing. A lowered address-space limit makes decoding a large file run out of
 * memory, which must be reported in the same way.
 */
#include "address_space.h"
#include "app/help_window.h"
#include "core/command_registry.h"
#include "core/picture_button.h"
#include "fifo_with_writer.h"
#include "file_bytes.h"
#include "find_control.h"
#include "test_window.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Where each reader finds its file, and how the user makes it read it.
QString dataFilePath(const QString& reader, TestWindow& t, const QTemporaryDir& dir) {
    // The symbol table and the signature are looked for in the current folder, and user tools
    // under the sandbox folder; every other reader is given a file in the temporary folder.
    if (reader == "symbol table")
        return QDir::current().filePath(QStringLiteral("LATIN1.ISO"));
    if (reader == "signature")
        return QDir::current().filePath(QStringLiteral("tagsmith.sig"));
    if (reader == "user tools")
        return t.sandbox.folder() + QStringLiteral("/Tagsmith/user.too");
    return dir.filePath(QStringLiteral("chosen.file"));
}

// Each reader is reached the way a user reaches it: by a menu item, by a button, or through a
// dialog. Where a file dialog would ask, the path is queued on the scripted platform before the
// trigger that asks for it.
void readDataFile(const QString& reader, TestWindow& t, const QString& path) {
    if (reader == "symbol table") {
        t.trigger("mnuShowCharSet");
    } else if (reader == "signature") {
        t.trigger("mnuSignDocument");
    } else if (reader == "user tools") {
        t.run(QStringLiteral("btn_Tools"));
    } else if (reader == "URL file") {
        t.trigger("mnuInsertURL");
        auto* manager = control<QMainWindow>(&t.window, "frm_URL");
        t.platform.files.enqueue(path);
        control<QAction>(manager, "mnuOpen")->trigger();
    } else if (reader == "template") {
        t.platform.files.enqueue(path);
        t.trigger("mnuOpenTemplate");
    } else if (reader == "open") {
        t.platform.files.enqueue(path);
        t.trigger("mnuOpen");
    } else if (reader == "import") {
        t.trigger("mnuImport");
        auto* dialog = control<QDialog>(&t.window, "frm_Import");
        control<QLineEdit>(dialog, "txt_File")->setText(path);
        QTest::mouseClick(control<QPushButton>(dialog, "btn_OK"), Qt::LeftButton);
    }
}

// The current folder, where the symbol table and the signature are looked for, for a test's
// length.
struct CurrentFolder {
    // Switches the process's current folder and restores the previous one on destruction, so later
    // tests see the folder they started with.
    explicit CurrentFolder(const QString& path) : previous(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~CurrentFolder() { QDir::setCurrent(previous); }
    QString previous;
};

} // namespace

// The pictures and help pages ship inside the program; a missing or broken one only shows at
// run time as a blank button or a dead link, so check them here.
class TestDataFiles : public QObject {
    Q_OBJECT
  private slots:
    // One window for the whole test case; its command table supplies the data rows, and its
    // buttons are checked for icons.
    void initTestCase() { window_ = std::make_unique<TestWindow>(); } // loads the resources

    void buttonPicture_data() {
        QTest::addColumn<QString>("name");
        for (const Command& command : window_->window.commands().commands()) {
            if (!command.button.name.isEmpty())
                QTest::newRow(qPrintable(command.button.name)) << command.button.name;
        }
        // The program icon has no button, so buttonPicture checks only its SVG.
        QTest::newRow("program icon") << "tagsmith";
    }
    void buttonPicture() {
        QFETCH(QString, name);
        QSvgRenderer picture(QStringLiteral(":/icons/%1.svg").arg(name));
        QVERIFY2(picture.isValid(), qPrintable(name));
        if (name != QLatin1String("tagsmith"))
            QVERIFY(!window_->window.button(name)->icon().isNull());
    }

    void helpTopic_data() {
        QTest::addColumn<QString>("keyword");
        for (const char* keyword : {"bold", "italics", "formatting", "color", "TagErase"})
            QTest::newRow(keyword) << keyword;
    }
    void helpTopic() {
        QFETCH(QString, keyword);
        QVERIFY(!HelpWindow::topicPage(keyword).isEmpty());
    }

    // Every link and picture of every help page points at something that is there.
    void helpReferencesResolve() {
        const QDir help(QStringLiteral(":/help"));
        // index.html must be among the pages, along with any others found.
        const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        static const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"]*)\""));
        for (const QString& page : pages) {
            const QString html = readPage(help.filePath(page));
            for (const auto& match : reference.globalMatch(html)) {
                // Each reference is resolved against its page's qrc URL, and the resulting path
                // becomes a ':' resource path that QFile can check.
                const QUrl target =
                    QUrl(QStringLiteral("qrc:/help/") + page).resolved(match.captured(2));
                const QString file = QLatin1Char(':') + target.path();
                QVERIFY2(QFile::exists(file), qPrintable(page + ": " + match.captured(2)));
                // A fragment must match a name="..." anchor in the target page.
                if (target.hasFragment()) {
                    const QString anchor = QStringLiteral("name=\"%1\"").arg(target.fragment());
                    QVERIFY2(readPage(file).contains(anchor),
                             qPrintable(page + ": " + match.captured(2)));
                }
            }
        }
    }

    // What stands where a data file should be is refused at once with a message naming the file
    // and why; nothing waits on it or fills the memory, and the unsaved text is still there to
    // work on.
    void unreadableDataFile_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("reason");
        // Limits by reader: 1 MiB for the symbol table and the signature, 16 MiB for user tools
        // and the URL file, and MaxTextBytes for the template and import readers.
        const QList<std::pair<const char*, qint64>> readers = {
            {"symbol table", qint64(1) << 20}, {"signature", qint64(1) << 20},
            {"user tools", qint64(16) << 20},  {"URL file", qint64(16) << 20},
            {"template", MaxTextBytes},        {"import", MaxTextBytes}};
        for (const auto& [reader, limit] : readers) {
            // Readers limited by MaxTextBytes give both sizes in bytes; the others give the limit
            // in MiB. Example: a 1 MiB limit expects "(1048577 bytes; the limit for this file is 1
            // MiB)".
            const QString tooLarge =
                limit == MaxTextBytes
                    ? QStringLiteral("it is too large to edit (%1 bytes; the limit is %2)")
                          .arg(limit + 1)
                          .arg(limit)
                    : QStringLiteral("it is too large (%1 bytes; the limit for this file is %2 "
                                     "MiB)")
                          .arg(limit + 1)
                          .arg(limit >> 20);
            const auto row = [&](const char* kind, const QString& reason) {
                QTest::addRow("%s, %s", reader, kind) << reader << kind << limit << reason;
            };
            // Four kinds per reader: a FIFO and a link to /dev/zero both count as not regular
            // files, a folder brings the system's own message, and the last kind is a file one
            // byte over the limit.
            row("FIFO", "it is not a regular file");
            row("link to /dev/zero", "it is not a regular file");
            row("folder", "Is a directory");
            row("over the limit", tooLarge);
        }
    }
    void unreadableDataFile() {
        QFETCH(QString, reader);
        QFETCH(QString, kind);
        QFETCH(qint64, limit);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        CurrentFolder current(dir.path());
        TestWindow t;
        t.setText(QStringLiteral("<body>unsaved</body>"));
        // The text is marked dirty so that readers which replace it ask first; the queued Yes
        // answers that question, so any refusal has to come from the file itself.
        t.doc().setDocumentDirty(true);
        // A text changed since it was loaded is given up only when the user says so.
        t.platform.answers << Platform::Answer::Yes;
        const QString path = dataFilePath(reader, t, dir);
        // Creates the parent folder, which the sandbox path of user tools needs.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        std::optional<FifoWithWriter> fifo;
        if (kind == "FIFO") {
            // Held in the optional for the whole test, so it lasts until the reader has run.
            fifo.emplace(path);
            QVERIFY(fifo->made());
        } else if (kind == "link to /dev/zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            // Sparse: no disk is used for it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(limit + 1));
        }

        readDataFile(reader, t, path);

        // The last message must name the path in native separators and contain ": " followed by
        // the reason and a full stop.
        QVERIFY(!t.platform.messages.isEmpty());
        const ScriptedPlatform::Message& message = t.platform.messages.last();
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(path)) &&
                     message.text.contains(QStringLiteral(": ") + reason + QLatin1Char('.')),
                 qPrintable(message.text));
        QCOMPARE(message.icon, Platform::Icon::Warning);
        QCOMPARE(t.doc().text(), QStringLiteral("<body>unsaved</body>"));
        QVERIFY(t.doc().documentDirty());
        // Typing at the start of the text shows that the window still takes input after the
        // refusal.
        t.doc().setSelStart(0);
        t.text1()->setFocus();
        QTest::keyClicks(t.text1(), QStringLiteral("ok "));
        QCOMPARE(t.doc().text(), QStringLiteral("ok <body>unsaved</body>"));
    }

    // A file that was read but does not fit in memory once decoded is refused like one that is
    // too large, with the unsaved text kept.
    void memoryRunsOutInDecoding_data() {
        QTest::addColumn<QString>("reader");
        QTest::newRow("template") << "template";
        QTest::newRow("import") << "import";
        QTest::newRow("open") << "open";
    }
    void memoryRunsOutInDecoding() {
        QFETCH(QString, reader);
        QTemporaryDir dir;
        TestWindow t;
        t.setText(QStringLiteral("<body>unsaved</body>"));
        t.doc().setDocumentDirty(true);
        t.platform.answers << Platform::Answer::Yes;
        // Windows-1252: decoded, it needs twice its size as UTF-16 on the way.
        constexpr qint64 size = qint64(24) << 20;
        const QString path = dataFilePath(reader, t, dir);
        QVERIFY(writeFile(path, "\xE9" + QByteArray(size, 'a')));

        rlimit kept{};
        QCOMPARE(::getrlimit(RLIMIT_AS, &kept), 0);
        rlimit small = kept;
        // The address space allowed is what is in use now plus one and a half times the file size,
        // 36 MiB for 24 MiB: short of the twice the size that the note above says decoding needs.
        small.rlim_cur = addressSpaceInUse() + rlim_t(size + size / 2);
        QCOMPARE(::setrlimit(RLIMIT_AS, &small), 0);
        readDataFile(reader, t, path);
        // Restored right after the read, so the checks below and later tests run without the
        // lowered limit.
        QCOMPARE(::setrlimit(RLIMIT_AS, &kept), 0);

        QVERIFY(!t.platform.messages.isEmpty());
        const QString text = t.platform.messages.last().text;
        // The path is followed by a closing quote and then the reason.
        QVERIFY2(text.contains(path + QStringLiteral("\": there is not enough memory to read it.")),
                 qPrintable(text));
        QCOMPARE(t.doc().text(), QStringLiteral("<body>unsaved</body>"));
        QVERIFY(t.doc().documentDirty());
    }

  private:
    // Returns an empty string when the page cannot be opened, so any contains() check on a missing
    // page fails.
    static QString readPage(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    std::unique_ptr<TestWindow> window_;
};

QTEST_MAIN(TestDataFiles)
#include "test_data_files.moc"
