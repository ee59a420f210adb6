#pragma once

#include "files/posix_file.h"
#include "files/private_folder.h"
#include "files/save_journal_format.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

// The journal of one in-place save: the file's old content and the new content, kept in the
// user's state folder and synced before the first byte of the file is overwritten, so that
// however the write ends (a full disk, a crash, a power cut) the file can be made whole again,
// as it was or as it was to be. The journal is locked while this object holds it, so another run
// leaves it alone; it is removed once the file is whole, and kept (found at the next start) when
// the file could not be made whole.
class SaveJournal {
  public:
    SaveJournal() = default;
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;
    // A journal not yet whole is removed; a whole one stays unless remove() was called.
    ~SaveJournal();

    // Writes the journal for the file open as `fd` (found at the absolute path `path`, links
    // followed, and described by `info`) before `pieces` take the place of its content. The
    // reason on failure: the journal is then gone and the file untouched.
    QString write(int fd, const QByteArray& path, const struct stat& info,
                  const QList<QByteArray>& pieces);
    // Puts the old content back into the file open as `fd`, cut to its length and synced. The
    // reason on failure.
    QString putBackOld(int fd);
    // The file is whole: the journal goes.
    void remove();

    // Where the journal is, for messages.
    QString path() const;

  private:
    PrivateFolder folder_;
    UniqueFd fd_;
    QByteArray name_;
    JournalHead head_;
    bool ready_ = false;
};
