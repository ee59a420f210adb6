#include "files/document_commands.h"

#include "core/data_file.h"
#include "core/document.h"
#include "core/platform.h"
#include "files/document_stream.h"
#include "files/regular_file.h"
#include "files/stale_temporaries.h"
#include "files/title_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

const QString nonFatal = QStringLiteral("Non-Fatal Error");
const QString saveFilter = QStringLiteral("HTML Files|*.htm;*.html|Text Files|*.txt|All Files|*.*");
const QString openFilter =
    QStringLiteral("HTML Files|*.htm;*.html|Backup Files|*.bak|Text Files|*.txt|All Files|*.*");

// The busy pointer for as long as a file is read, whichever way the reading ends.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

QString folderOf(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

} // namespace

DocumentFiles::DocumentFiles(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), titleDialog_([this] {
          auto* dialog = new TitleDialog(&context_.window);
          connect(dialog, &TitleDialog::titleChosen, this,
                  [this](const QString& title, bool heading) {
                      writeSkeleton(titledSkeleton(title, heading, context_.document.lineEnd()));
                  });
          connect(dialog, &TitleDialog::noTitleChosen, this,
                  [this] { writeSkeleton(untitledSkeleton(context_.document.lineEnd())); });
          return dialog;
      }) {
    setObjectName(QStringLiteral("DocumentFiles"));
}

Commands DocumentFiles::commands() {
    Commands rows{
        {.id = QStringLiteral("New"),
         .menu = {QStringLiteral("mnuNew"), QStringLiteral("&New"), QStringLiteral("Ctrl+N")},
         .button = {QStringLiteral("btn_New")},
         .run = [this] { newDocument(); }},
        {.id = QStringLiteral("Open"),
         .menu = {QStringLiteral("mnuOpen"), QStringLiteral("&Open"), QStringLiteral("Ctrl+O")},
         .button = {QStringLiteral("btn_Load")},
         .run = [this] { open(); }},
        {.id = QStringLiteral("Save"),
         .menu = {QStringLiteral("mnuSave"), QStringLiteral("&Save"), QStringLiteral("Ctrl+S")},
         .button = {QStringLiteral("btn_Save")},
         .run = [this] { save(); }},
        {.id = QStringLiteral("SaveAs"),
         .menu = {QStringLiteral("mnuSaveAs"), QStringLiteral("Save &As")},
         .run = [this] { saveAs(); }},
    };
    // The recent documents: out of sight until the list names a file for them.
    for (int i = 0; i < RecentCount; ++i)
        rows << Command{.id = QStringLiteral("Document(%1)").arg(i),
                        .menu = {.name = QStringLiteral("mnuDocument(%1)").arg(i), .hidden = true},
                        .run = [this, i] { openRecent(i); }};
    return rows;
}

void DocumentFiles::newDocument() {
    Document& doc = context_.document;
    if (doc.documentDirty()) {
        if (context_.platform.messageBox(
                QStringLiteral("Are you sure you want to lose changes and start over?"),
                QStringLiteral("Please Confirm"), Platform::Buttons::YesNo,
                Platform::Icon::Question, Platform::Answer::No) == Platform::Answer::No)
            return;
        doc.writeBack(QString(), std::nullopt);
        doc.forgetUndo();
        doc.setDocumentDirty(false);
    }
    documentPath_.clear();
    // A new page is stored as new pages are, whatever the last file was.
    format_ = FileFormat();
    doc.setLineEnd(format_.lineEnd);
    emit fileChanged();
    titlePending_ = true;
    titleDialog_.get().showDialog();
}

void DocumentFiles::adoptFormat(const FileFormat& format) {
    format_ = format;
    context_.document.setLineEnd(format_.lineEnd);
    emit fileChanged();
}

bool DocumentFiles::mayLoseChanges() {
    return !context_.document.documentDirty() ||
           context_.platform.messageBox(
               QStringLiteral("Loading a file will erase changes.  Are you sure?"), QString(),
               Platform::Buttons::YesNo, Platform::Icon::Question,
               Platform::Answer::No) != Platform::Answer::No;
}

void DocumentFiles::open() {
    if (!mayLoseChanges())
        return;
    const QString path = context_.platform.openFileName(QStringLiteral("Open File"), openFilter,
                                                        folderOf(documentPath_));
    if (path.isEmpty())
        return;
    loadDocument(path);
}

void DocumentFiles::openRecent(int index) {
    if (!mayLoseChanges())
        return;
    const QString path = context_.recent.at(index);
    if (path.isEmpty())
        return;
    loadDocument(path);
}

bool DocumentFiles::openFromCommandLine(const QString& path) {
    return loadDocument(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

bool DocumentFiles::loadDocument(const QString& path) {
    context_.status.showStatus(QStringLiteral("Loading Document:\n\"") + path.toLower() +
                               QLatin1Char('"'));
    BusyPointer busy;
    const bool backup = context_.preferences.backupCopies;
    Document& doc = context_.document;
    FileFormat format;
    // Without a backup to write, a UTF-8 file goes into the text as it is read, in one pass.
    const Streamed streamed = backup ? Streamed::NotUtf8 : streamUtf8(path, format);
    if (streamed == Streamed::Failed)
        return false;
    if (streamed == Streamed::NotUtf8 && !readAndDecode(path, format))
        return false;
    documentPath_ = path;
    format_ = format;
    // Saves of this page that a killed run left unfinished go with the page's next opening.
    removeStaleTemporaries(path);
    doc.setLineEnd(format_.lineEnd);
    diskStamp_ = DiskStamp::of(path);
    emit fileChanged();
    context_.status.hideStatus();
    remember(path);
    doc.forgetUndo();
    doc.setDocumentDirty(false);
    // A title dialog left open by an earlier New no longer belongs to this document.
    titlePending_ = false;
    if (TitleDialog* title = titleDialog_.current())
        title->hide();
    doc.noteLoaded();
    return true;
}

DocumentFiles::Streamed DocumentFiles::streamUtf8(const QString& path, FileFormat& format) {
    QFile file;
    // A file that cannot be opened is reported by the reading that follows.
    if (!openForReading(file, path).isEmpty())
        return Streamed::NotUtf8;
    Document& doc = context_.document;
    const bool wasDirty = doc.documentDirty();
    doc.beginLoad(file.size());
    Utf8DocumentStream stream([&doc](QByteArrayView text) { doc.appendLoaded(text); });
    QByteArray piece(4 << 20, Qt::Uninitialized);
    QString reason;
    try {
        for (qint64 total = 0; !stream.failed();) {
            const qint64 got = file.read(piece.data(), piece.size());
            if (got < 0)
                reason = file.errorString();
            if (got <= 0)
                break;
            total += got;
            reason = tooLargeReason(total);
            if (!reason.isEmpty())
                break;
            stream.add(QByteArrayView(piece.constData(), got));
        }
    } catch (const std::bad_alloc&) {
        // What came in so far goes again, and with it the memory the earlier text needs back.
        reason = outOfMemoryReason();
    }
    const bool utf8 = reason.isEmpty() && stream.finish(format);
    doc.endLoad();
    if (utf8)
        return Streamed::Done;
    // The text as it was before, and the file read again whole when it was not UTF-8.
    doc.undo();
    doc.setDocumentDirty(wasDirty);
    if (reason.isEmpty())
        return Streamed::NotUtf8;
    context_.status.hideStatus();
    context_.platform.messageBox(QStringLiteral("Cannot open \"%1\": %2.").arg(path, reason),
                                 nonFatal, Platform::Buttons::Ok, Platform::Icon::Warning);
    return Streamed::Failed;
}

bool DocumentFiles::readAndDecode(const QString& path, FileFormat& format) {
    FileRead read = readFileBytes(path);
    if (read.status != FileRead::Status::Ok) {
        context_.status.hideStatus();
        if (read.status == FileRead::Status::NotFound) {
            context_.platform.detailedMessageBox(QStringLiteral("File not found."), path, nonFatal);
        } else {
            context_.platform.messageBox(
                QStringLiteral("Cannot open \"%1\": %2.").arg(path, read.error), nonFatal,
                Platform::Buttons::Ok, Platform::Icon::Warning);
        }
        return false;
    }
    if (context_.preferences.backupCopies) {
        // The backup is the file exactly as it was on disk before it was opened.
        const QString backup = backupPath(path);
        const QString error = writeBackupCopy(backup, read);
        if (!error.isEmpty()) {
            context_.status.hideStatus();
            context_.platform.messageBox(
                QStringLiteral("Cannot write the backup copy \"%1\": %2.").arg(backup, error),
                nonFatal, Platform::Buttons::Ok, Platform::Icon::Warning);
        }
    }
    DecodedBytes decoded;
    if (const QString reason = decodeForEditing(std::move(read.bytes), decoded);
        !reason.isEmpty()) {
        context_.status.hideStatus();
        context_.platform.messageBox(QStringLiteral("Cannot open \"%1\": %2.").arg(path, reason),
                                     nonFatal, Platform::Buttons::Ok, Platform::Icon::Warning);
        return false;
    }
    Document& doc = context_.document;
    doc.apply(Utf8Edit{0, doc.byteLength(), std::move(decoded.text), Caret::none()});
    format = decoded.format;
    return true;
}

QString DocumentFiles::askSavePath() {
    const QString path = context_.platform.saveFileName(QStringLiteral("Save As"), saveFilter,
                                                        folderOf(documentPath_));
    return withPageExtension(path);
}

QString DocumentFiles::withPageExtension(const QString& path) {
    const QFileInfo typed(path);
    if (path.isEmpty() || !typed.suffix().isEmpty() || path.endsWith(QLatin1Char('.')))
        return path;
    // A page saved under a bare name gets the page's extension. The dialog asked about
    // overwriting the name as typed, not this one, so that question is asked here.
    const QString page = path + QStringLiteral(".html");
    if (QFileInfo::exists(page) &&
        context_.platform.detailedMessageBox(QStringLiteral("The file already exists. Replace it?"),
                                             page, QStringLiteral("Save As"),
                                             Platform::Buttons::YesNo, Platform::Icon::Question,
                                             Platform::Answer::No) != Platform::Answer::Yes)
        return QString();
    return page;
}

bool DocumentFiles::writeDocument(const QString& path) {
    Document& doc = context_.document;
    // Only the file gets the new date; the text on screen keeps the one it had.
    // Written from the control's own bytes, so a large page is not copied to be saved.
    const QByteArray text = doc.textBytesInPlace();
    const QString error = writeFileBytes(
        path, encodeDocumentPieces(stampedPieces(text, stampDate(context_.platform.now().date())),
                                   format_));
    if (!error.isEmpty()) {
        context_.platform.messageBox(
            QStringLiteral("Cannot save \"%1\": %2.\nThe document has not been saved.")
                .arg(path, error),
            nonFatal, Platform::Buttons::Ok, Platform::Icon::Warning);
        return false;
    }
    doc.setDocumentDirty(false);
    return true;
}

void DocumentFiles::remember(const QString& path) {
    context_.recent.remember(path);
    context_.recent.refreshMenu();
}

void DocumentFiles::save() {
    QString path = documentPath_;
    if (path.isEmpty()) {
        path = askSavePath();
        if (path.isEmpty())
            return;
    }
    saveTo(path);
}

void DocumentFiles::saveAs() {
    const QString path = askSavePath();
    if (!path.isEmpty())
        saveTo(path);
}

void DocumentFiles::saveTo(const QString& path) {
    if (!maySaveOverChange(path) || !writeDocument(path))
        return;
    documentPath_ = path;
    diskStamp_ = DiskStamp::of(path);
    emit fileChanged();
    remember(path);
    emit saved();
}

bool DocumentFiles::changedOnDisk() const {
    if (documentPath_.isEmpty())
        return false;
    const DiskStamp now = DiskStamp::of(documentPath_);
    // A file that is gone is simply written again; there is nothing of another program's to keep.
    return now.exists && now != diskStamp_;
}

bool DocumentFiles::maySaveOverChange(const QString& path) {
    if (path != documentPath_ || !changedOnDisk())
        return true;
    const Platform::Answer answer = context_.platform.messageBox(
        QStringLiteral("The file \"%1\" was changed by another program after it was opened or "
                       "last saved.\n\nSave this version over it? Choose No to reload the file "
                       "instead; the changes made here are then lost.")
            .arg(path),
        QStringLiteral("File Changed on Disk"), Platform::Buttons::YesNoCancel,
        Platform::Icon::Warning, Platform::Answer::Cancel);
    if (answer == Platform::Answer::No)
        loadDocument(path);
    return answer == Platform::Answer::Yes;
}

void DocumentFiles::noteWritten() {
    diskStamp_ = DiskStamp::of(documentPath_);
}

void DocumentFiles::checkDiskChange() {
    if (askingAboutDisk_ || !changedOnDisk())
        return;
    askingAboutDisk_ = true;
    const Platform::Answer answer = context_.platform.messageBox(
        QStringLiteral("The file \"%1\" was changed by another program after it was opened or "
                       "last saved.\n\nReload it? Choose No to keep this version.")
            .arg(documentPath_),
        QStringLiteral("File Changed on Disk"), Platform::Buttons::YesNo, Platform::Icon::Question,
        Platform::Answer::No);
    if (answer == Platform::Answer::Yes) {
        loadDocument(documentPath_);
    } else {
        // Kept: the next Save writes this version without asking again about the same change.
        diskStamp_ = DiskStamp::of(documentPath_);
    }
    askingAboutDisk_ = false;
}

void DocumentFiles::writeSkeleton(const QString& skeleton) {
    if (!std::exchange(titlePending_, false))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The write is the program's, so nothing in the title is converted as typing would be.
    context_.document.writeBack(skeleton, 0);
    context_.document.forgetUndo();
    titleDialog_.get().hide();
    context_.window.raise();
    context_.window.activateWindow();
    context_.document.focusText();
    QApplication::restoreOverrideCursor();
}
