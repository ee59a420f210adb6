#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "files/disk_stamp.h"
#include "files/document_file.h"
#include "files/title_dialog.h"

#include <QObject>
#include <QString>

// New, Open, the recent documents, Save and Save As, with the document's path on disk
// (DocumentPath) and the way the file was stored. The text read or written (the file buffer)
// lives only for the read or the write, so a large page is not held twice.
class DocumentFiles : public QObject {
    Q_OBJECT
  public:
    explicit DocumentFiles(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    // DocumentPath: empty while the document is untitled.
    const QString& documentPath() const { return documentPath_; }
    const FileFormat& format() const { return format_; }
    // The text now in the document came from a file stored this way (a template): later saves
    // store it so, and Return types its line end.
    void adoptFormat(const FileFormat& format);
    // frm_Title, created by the first New; null before.
    TitleDialog* titleDialog() const { return titleDialog_.current(); }

    void newDocument();
    void open();
    void openRecent(int index);
    void save();
    void saveAs();

    // The loading steps: reads the file into the document. False when nothing changed.
    bool loadDocument(const QString& path);
    // A file named on the command line, opened as File, Open would open it.
    bool openFromCommandLine(const QString& path);
    // Asks before a load replaces a changed document; false when the user says No.
    bool mayLoseChanges();

    // Whether another program changed the document's file since it was read or written here.
    bool changedOnDisk() const;
    // The window is active again: if the file changed meanwhile, offers to reload it.
    void checkDiskChange();
    // The document's file was just written here: what is on disk now is this program's.
    void noteWritten();

  signals:
    // DocumentPath or the way the document is stored changed.
    void fileChanged();
    // Save or Save As wrote the document to its file.
    void saved();

  private:
    QString askSavePath();
    // A name typed without an extension, with ".html" added; empty when the user would
    // rather not replace the file of that name.
    QString withPageExtension(const QString& path);
    // Writes the text with a refreshed stamp to `path`; reports a failure and returns false.
    bool writeDocument(const QString& path);
    // Writes the document to `path`; once written, it is the document's path and a recent one.
    void saveTo(const QString& path);
    void remember(const QString& path);
    // The page-title dialog's answer: the whole text becomes the new page.
    void writeSkeleton(const QString& skeleton);
    // Before saving over the document's own file: false when the user chose not to write it
    // (reloading it instead, or cancelling).
    bool maySaveOverChange(const QString& path);
    enum class Streamed { Done, NotUtf8, Failed };
    // Reads a UTF-8 file into the document in one pass. Done with its format; NotUtf8 (the
    // document as it was) when it is not UTF-8 or could not be opened, for readAndDecode() to deal
    // with; Failed, reported, when reading it failed.
    Streamed streamUtf8(const QString& path, FileFormat& format);
    // Reads the file whole, writes the backup copy if one is wanted and decodes it into the
    // document; false, reported, when it could not be.
    bool readAndDecode(const QString& path, FileFormat& format);

    CommandContext context_;
    QString documentPath_;
    FileFormat format_;
    DiskStamp diskStamp_;
    bool askingAboutDisk_ = false;
    // A New waits for its page-title dialog; a load in between cancels it.
    bool titlePending_ = false;
    dialogs::Lazy<TitleDialog> titleDialog_;
};
