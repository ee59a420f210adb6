/*
 * Tests Extract URLs at two levels: scanLinks, which turns page text into URL and link text
 * entries or stops with a reason, and ExtractUrlsCommands, which asks for an HTML file and then a
 * URL file through the scripted platform and writes one "url,text" line per link. A new URL file
 * is created and an existing one is appended to, with the status messages recorded in order. A
 * scan that stops, or an HTML file that is not found, shows one message and leaves the URL file as
 * it was. When a dialog is cancelled, nothing is reported and no file is written.
 */
#include "checking/extract_urls_commands.h"
#include "checking/link_extraction.h"
#include "core/command_context.h"
#include "feature_harness.h"
#include "file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Harness = HarnessWith<ExtractUrlsCommands>;

using Entries = QList<UrlEntry>;
// Without this, LinkScan::Stop could not be a column in QTest's data tables.
Q_DECLARE_METATYPE(LinkScan::Stop)

namespace {

// Records each status message in order, and records a hide as a marker, so a test can compare the
// whole sequence, hide included.
struct RecordingStatus : StatusReporter {
    QStringList shown;
    void showStatus(const QString& message) override { shown << message; }
    void hideStatus() override { shown << QStringLiteral("(hidden)"); }
};

// Extract URLs run as from the Tools menu, the two files chosen in turn, with its status
// messages recorded.
struct Extraction {
    Harness t;
    RecordingStatus status;
    Preferences preferences;
    RecentDocuments recent;
    // The command is built from the members above it, and members are initialised in the order
    // they are declared, so it has to stay last.
    ExtractUrlsCommands command{
        CommandContext{t.doc(), t.platform, preferences, recent, status, t.window}};

    // The two queued paths answer the HTML file dialog and then the URL file dialog, in that
    // order.
    void run(const QString& html, const QString& urlFile) {
        t.platform.files.enqueue(html);
        t.platform.files.enqueue(urlFile);
        command.extractUrls();
    }
};

} // namespace

class TestExtractUrls : public QObject {
    Q_OBJECT

  private slots:
    void scan_data();
    void scan();
    void noLimitOnTheNumberOfLinks();
    void fromTheMenu();
    void createThenAppend();
    void appendEndsAnUnendedLastLine();
    void aborts_data();
    void aborts();
    void missingHtmlFile_data();
    void missingHtmlFile();
    void cancelled_data();
    void cancelled();
};

void TestExtractUrls::scan_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<LinkScan::Stop>("stop");
    QTest::addColumn<Entries>("links");
    using S = LinkScan::Stop;
    QTest::newRow("upper case tag")
        << "<A HREF=\"a.htm\">Home</a>" << S::None << Entries{{"a.htm", "Home"}};
    QTest::newRow("mixed case, text kept as written")
        << "x<a HrEf=\"b\">The <B>Big</B> one</A>y" << S::None
        << Entries{{"b", "The <B>Big</B> one"}};
    // Two spaces between "a" and "href" make the tag unrecognised, so no link is found.
    QTest::newRow("two spaces are no link") << "<a  href=\"a\">A</a>" << S::None << Entries{};
    // The character after "href=" is skipped as if it were the opening quote. The URL then runs to
    // the next quote, and the link text starts after the next ">" and ends at "</a>".
    QTest::newRow("unquoted value") << "<a href=abc.htm>T</a> and \"later\">x</a>" << S::None
                                    << Entries{{"bc.htm>T</a> and ", "x"}};
    QTest::newRow("unquoted, no quote after")
        << "<a href=abc.htm>T</a>" << S::UnclosedUrl << Entries{};
    // The outer link's text runs to the first "</a>", and the inner link is found too; the outer
    // link comes first.
    QTest::newRow("link inside a link's text") << "<a href=\"a\">x<a href=\"b\">y</a>" << S::None
                                               << Entries{{"a", "x<a href=\"b\">y"}, {"b", "y"}};
    QTest::newRow("no closing tag") << "<a href=\"a\">Home" << S::NoClosingTag << Entries{};
    QTest::newRow("unclosed tag") << "<a href=\"a\" Home</a" << S::UnclosedTag << Entries{};
    QTest::newRow("ends with <a href=") << "text <a href=" << S::UnclosedUrl << Entries{};
    QTest::newRow("ends with the quote") << "<a href=\"" << S::UnclosedUrl << Entries{};
    // Any stop throws away the links already found, so the two good links are not reported either.
    QTest::newRow("a bad link after good ones")
        << "<a href=\"a\">A</a><a href=\"b\">B" << S::NoClosingTag << Entries{};
    QTest::newRow("no links") << "<p>nothing</p>" << S::None << Entries{};
}

void TestExtractUrls::scan() {
    QFETCH(QString, text);
    QFETCH(LinkScan::Stop, stop);
    QFETCH(Entries, links);
    const LinkScan scan = scanLinks(text);
    QCOMPARE(scan.stop, stop);
    QCOMPARE(scan.links, links);
}

void TestExtractUrls::noLimitOnTheNumberOfLinks() {
    QString page;
    for (int i = 0; i < 1500; ++i)
        page += QStringLiteral("<a href=\"%1.htm\">%1</a>\r\n").arg(i);
    const LinkScan scan = scanLinks(joinedLines(page));
    QCOMPARE(scan.links.size(), 1500);
    QCOMPARE(scan.links.last(), (UrlEntry{"1499.htm", "1499"}));
}

void TestExtractUrls::fromTheMenu() {
    QTemporaryDir dir;
    Harness t;
    t.setText(QStringLiteral("doc"));
    const QString html = dir.filePath(QStringLiteral("page.htm"));
    const QString urls = dir.filePath(QStringLiteral("New Links.url"));
    // The second link's text is a single byte above ASCII, so it only reads as the expected
    // character if the page is decoded as Windows-1252.
    QVERIFY(writeFile(html, "<A HREF=\"a.htm\">Ho\r\nme</a>\n<a href=\"b\">\xe9</a>"));
    t.platform.files.enqueue(html);
    t.platform.files.enqueue(urls);
    QAction* item = t.action(QStringLiteral("mnuExtractURLs"));
    QCOMPARE(item->text(), QStringLiteral("E&xtract URLs"));
    QVERIFY(item->isEnabled());
    item->trigger();
    QCOMPARE(t.platform.fileDialogs.size(), 2);
    QCOMPARE(t.platform.fileDialogs[0].title, QStringLiteral("Specify HTML File"));
    QCOMPARE(t.platform.fileDialogs[0].filter, QStringLiteral("HTML Files|*.htm|All Files|*.*"));
    QCOMPARE(t.platform.fileDialogs[1].title, QStringLiteral("Specify URL File"));
    QCOMPARE(t.platform.fileDialogs[1].filter,
             QStringLiteral("URL Files|*.url|Text Files|*.txt|All Files|*.*"));
    // Line ends are dropped, a Windows-1252 page is read as such, and the file is UTF-8.
    QCOMPARE(readFile(urls), QByteArray("a.htm,Home\r\nb,\xC3\xA9\r\n"));
    // Extraction works on files alone: the open document is neither changed nor marked dirty.
    QCOMPARE(t.doc().text(), QStringLiteral("doc"));
    QVERIFY(!t.doc().documentDirty());
    QVERIFY(!t.statusWindow());
    QVERIFY(t.platform.messages.isEmpty());
}

void TestExtractUrls::createThenAppend() {
    QTemporaryDir dir;
    Extraction e;
    const QString html = dir.filePath(QStringLiteral("page.htm"));
    const QString urls = dir.filePath(QStringLiteral("Links.URL"));
    QVERIFY(writeFile(html, "<a href=\"a.htm\">A</a><a href=\"b.htm\">B</a>"));
    e.run(html, urls);
    // The status messages give the path on a new line, in quotes.
    const QString quoted = QStringLiteral("\n\"") + urls + QStringLiteral("\"");
    QCOMPARE(e.status.shown,
             (QStringList{"Creating new URL file:" + quoted, "Scanning File", "Parsing File",
                          "Redirecting output:" + quoted, "(hidden)"}));
    QCOMPARE(readFile(urls), QByteArray("a.htm,A\r\nb.htm,B\r\n"));
    e.status.shown.clear();
    e.run(html, urls);
    // The second run finds the file and appends, so the entries appear twice.
    QCOMPARE(e.status.shown.first(), "Appending current URL file:" + quoted);
    QCOMPARE(readFile(urls), QByteArray("a.htm,A\r\nb.htm,B\r\na.htm,A\r\nb.htm,B\r\n"));
}

void TestExtractUrls::appendEndsAnUnendedLastLine() {
    QTemporaryDir dir;
    Extraction e;
    const QString html = dir.filePath(QStringLiteral("page.htm"));
    const QString urls = dir.filePath(QStringLiteral("links.url"));
    QVERIFY(writeFile(html, "<a href=\"a.htm\">A</a>"));
    // The existing last line has no line end, so CR LF is written before the new entry.
    QVERIFY(writeFile(urls, "old,Old"));
    e.run(html, urls);
    QCOMPARE(readFile(urls), QByteArray("old,Old\r\na.htm,A\r\n"));
}

void TestExtractUrls::aborts_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("urlFileExists");
    QTest::newRow("unclosed URL, new file") << QByteArray("<a href=") << "Unclosed URL" << false;
    QTest::newRow("unclosed tag, old file")
        << QByteArray("<a href=\"x\"") << "Unclosed Tag" << true;
    QTest::newRow("no closing tag, new file")
        << QByteArray("<a href=\"a\">A</a><a href=\"x\">X") << "No closing tag" << false;
}

void TestExtractUrls::aborts() {
    QFETCH(QByteArray, page);
    QFETCH(QString, message);
    QFETCH(bool, urlFileExists);
    QTemporaryDir dir;
    Extraction e;
    const QString html = dir.filePath(QStringLiteral("page.htm"));
    const QString urls = dir.filePath(QStringLiteral("links.url"));
    QVERIFY(writeFile(html, page));
    if (urlFileExists)
        QVERIFY(writeFile(urls, "old,Old\r\n"));
    QCursor* seenWhileAsked = nullptr;
    // Captures the override cursor at the moment the message is shown.
    e.t.platform.onMessage = [&](const ScriptedPlatform::Message&) {
        seenWhileAsked = QGuiApplication::overrideCursor();
    };
    e.run(html, urls);
    QCOMPARE(e.t.platform.messages.size(), 1);
    QCOMPARE(e.t.platform.messages[0].text, message);
    QCOMPARE(e.t.platform.messages[0].buttons, Platform::Buttons::Ok);
    // The pointer is back before the message, and stays as it was.
    QVERIFY(seenWhileAsked == nullptr);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(e.status.shown.last(), QStringLiteral("(hidden)"));
    QVERIFY(!e.status.shown.join(u'|').contains(QStringLiteral("Redirecting")));
    // The URL file is left as it was: an existing one keeps its content, and one that did not
    // exist is still not there to read.
    QCOMPARE(readFile(urls),
             urlFileExists ? QByteArray("old,Old\r\n") : QByteArray("<unreadable>"));
}

void TestExtractUrls::missingHtmlFile_data() {
    QTest::addColumn<bool>("urlFileExists");
    QTest::newRow("new URL file") << false;
    QTest::newRow("old URL file") << true;
}

void TestExtractUrls::missingHtmlFile() {
    QFETCH(bool, urlFileExists);
    QTemporaryDir dir;
    Extraction e;
    const QString html = dir.filePath(QStringLiteral("gone.htm"));
    const QString urls = dir.filePath(QStringLiteral("links.url"));
    if (urlFileExists)
        QVERIFY(writeFile(urls, "old,Old"));
    e.run(html, urls);
    QCOMPARE(e.t.platform.messages.size(), 1);
    QCOMPARE(e.t.platform.messages[0].text, QStringLiteral("File not found: ") + html);
    // Exactly one status message is shown before the hide.
    QCOMPARE(e.status.shown.size(), 2);
    QCOMPARE(e.status.shown.last(), QStringLiteral("(hidden)"));
    QCOMPARE(readFile(urls), urlFileExists ? QByteArray("old,Old") : QByteArray("<unreadable>"));
}

void TestExtractUrls::cancelled_data() {
    QTest::addColumn<bool>("htmlChosen");
    QTest::newRow("HTML file dialog") << false;
    QTest::newRow("URL file dialog") << true;
}

// Only the paths that are queued get chosen; a dialog with nothing left in the queue is cancelled,
// and the command stops there.
void TestExtractUrls::cancelled() {
    QFETCH(bool, htmlChosen);
    QTemporaryDir dir;
    Extraction e;
    const QString html = dir.filePath(QStringLiteral("page.htm"));
    QVERIFY(writeFile(html, "<a href=\"a\">A</a>"));
    if (htmlChosen)
        e.t.platform.files.enqueue(html);
    e.command.extractUrls();
    QCOMPARE(e.t.platform.fileDialogs.size(), htmlChosen ? 2 : 1);
    QVERIFY(e.status.shown.isEmpty());
    QVERIFY(e.t.platform.messages.isEmpty());
    // No URL file was created: the page is the only file in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.htm"});
}

QTEST_MAIN(TestExtractUrls)
#include "test_extract_urls.moc"
