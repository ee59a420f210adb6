/*
 * Runs Extract URLs: it asks for an HTML file and a URL file, reads and scans the page, and only
 * then writes the links, appending when the URL file already exists. Progress goes to the status
 * line, and once it is first shown every way out hides it again. Failures are reported in message
 * boxes. BusyPointer keeps the wait cursor up over the decoding and the scan only.
 */
#include "checking/extract_urls_commands.h"

#include "checking/link_extraction.h"
#include "core/document.h"
#include "core/platform.h"
#include "core/text_encoding.h"
#include "urls/url_file.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The hourglass while the file is read and scanned; the pointer comes back however the scan
// ends.
class BusyPointer {
  public:
    // Pushes the wait cursor; restore() or the destructor pops it, and only once.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { restore(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    // on_ stops the destructor, after an explicit restore(), from popping a second override cursor
    // that belongs to someone else.
    void restore() {
        if (on_)
            QApplication::restoreOverrideCursor();
        on_ = false;
    }

  private:
    bool on_ = true;
};

// A message over two lines, the path quoted on the second. A label breaks at LF; the CR of the
// document's line end would show as a stray mark.
QString withPath(const QString& message, const QString& path) {
    return message + QStringLiteral("\n\"") + path + QStringLiteral("\"");
}

} // namespace

ExtractUrlsCommands::ExtractUrlsCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context) {
    setObjectName(QStringLiteral("ExtractUrlsCommands"));
}

Commands ExtractUrlsCommands::commands() {
    return {
        {.id = QStringLiteral("ExtractURLs"),
         .menu = {QStringLiteral("mnuExtractURLs"), QStringLiteral("E&xtract URLs")},
         .run = [this] { extractUrls(); }},
    };
}

void ExtractUrlsCommands::extractUrls() {
    Platform& platform = context_.platform;
    StatusReporter& status = context_.status;
    const QString htmlPath = platform.openFileName(
        QStringLiteral("Specify HTML File"), QStringLiteral("HTML Files|*.htm|All Files|*.*"));
    // An empty path ends the command before any status is shown, so nothing needs hiding.
    if (htmlPath.isEmpty())
        return;
    // The URL file dialog starts in the HTML file's folder, and the file named there may not exist
    // yet.
    const QString urlPath =
        platform.openOrNewFileName(QStringLiteral("Specify URL File"),
                                   QStringLiteral("URL Files|*.url|Text Files|*.txt|All Files|*.*"),
                                   QFileInfo(htmlPath).absolutePath());
    if (urlPath.isEmpty())
        return;
    // Whether to append is settled here, before anything is read: an existing URL file is added
    // to, not replaced.
    const bool append = QFileInfo::exists(urlPath);
    status.showStatus(withPath(append ? QStringLiteral("Appending current URL file:")
                                      : QStringLiteral("Creating new URL file:"),
                               urlPath));

    // Nothing is written until the links are known, so a run that fails leaves no file behind.
    // A page, not a list of links: it may be as large as a page the editor opens.
    const UrlFileRead html = readUrlFileBytes(htmlPath, MaxTextBytes);
    if (html.status != UrlFileRead::Status::Ok) {
        if (html.status == UrlFileRead::Status::NotFound)
            platform.messageBox(QStringLiteral("File not found: ") + htmlPath);
        else
            platform.messageBox(QStringLiteral("Cannot read \"%1\": %2.").arg(htmlPath, html.error),
                                QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
        status.hideStatus();
        return;
    }
    // The cursor is restored before any message box below, so no box appears under the hourglass.
    BusyPointer busy;
    status.showStatus(QStringLiteral("Scanning File"));
    // Decoded, then joined into one line, so a link whose parts are split over lines is read as
    // one run of text.
    const QString text = joinedLines(decodeText(html.bytes));
    status.showStatus(QStringLiteral("Parsing File"));
    const LinkScan scan = scanLinks(text);
    busy.restore();
    // A malformed link stops everything: no links are written, not even those found before it,
    // because the scan returns none.
    if (scan.stop != LinkScan::Stop::None) {
        platform.messageBox(linkScanMessage(scan.stop));
        status.hideStatus();
        return;
    }
    status.showStatus(withPath(QStringLiteral("Redirecting output:"), urlPath));
    // writeLinks shows its own message when it fails, so its result is not needed here.
    writeLinks(urlPath, append, scan.links);
    status.hideStatus();
}

bool ExtractUrlsCommands::writeLinks(const QString& urlPath, bool append,
                                     const QList<UrlEntry>& links) {
    // With no links there is nothing to write: an existing file is left untouched, no new file is
    // made, and this counts as success.
    if (links.isEmpty())
        return true;
    Platform& platform = context_.platform;
    QByteArray bytes;
    // Appending rewrites the whole file from its old bytes plus the new entries. Only a Failed
    // read stops here, so an unreadable file is never written over; any other status goes on with
    // the bytes that were read.
    if (append) {
        const UrlFileRead old = readUrlFileBytes(urlPath);
        if (old.status == UrlFileRead::Status::Failed) {
            platform.messageBox(
                QStringLiteral("Cannot read \"%1\": %2.\nNo links have been added to it.")
                    .arg(urlPath, old.error),
                QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
            return false;
        }
        bytes = appendedUrlFileBytes(old.bytes, links);
    } else {
        bytes = urlFileBytes(links);
    }
    // An empty error string means the write succeeded.
    const QString error = writeUrlFileBytes(urlPath, bytes);
    if (error.isEmpty())
        return true;
    platform.messageBox(QStringLiteral("Cannot write \"%1\": %2.\nNo links have been added to it.")
                            .arg(urlPath, error),
                        QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
    return false;
}
