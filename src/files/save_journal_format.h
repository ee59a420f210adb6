#pragma once

#include "files/private_folder.h"

#include <QByteArray>
#include <QString>

// A save journal is one file in the user's state folder: a head, then the file's old content,
// then the new content, each starting at a multiple of JournalAlignment.
//
// The head, every number little-endian:
//   0  8 bytes  "TSJOURNL"
//   8  u32      version (JournalVersion)
//  12  u32      length of the path
//  16  u64      device of the file
//  24  u64      inode of the file
//  32  u64      offset of the old content
//  40  u64      size of the old content
//  48  u64      offset of the new content
//  56  u64      size of the new content
//  64  the path (absolute, links followed), then a u32 CRC-32 of every byte before it.
// The journal is exactly as long as the new content's end, so a journal cut short is told from
// a whole one as a damaged head is.
struct JournalHead {
    QByteArray path;
    quint64 device = 0;
    quint64 inode = 0;
    quint64 oldOffset = 0;
    quint64 oldSize = 0;
    quint64 newOffset = 0;
    quint64 newSize = 0;
};

inline constexpr quint32 JournalVersion = 1;
inline constexpr quint64 JournalAlignment = 4096;

// Names in the state folder: a journal is JournalPrefix and a random part; while it is being
// written, JournalPartSuffix follows.
inline const QByteArray JournalPrefix = QByteArrayLiteral("journal-");
inline const QByteArray JournalPartSuffix = QByteArrayLiteral(".partial");

// `value` rounded up to the next multiple of JournalAlignment.
quint64 journalAligned(quint64 value);
// Where the old content starts after the head for a path of `pathSize` bytes.
quint64 journalContentStart(qsizetype pathSize);

// The bytes of the head, its check included.
QByteArray encodeJournalHead(const JournalHead& head);

// The head of the journal open as `fd`, or in `problem` why it cannot be trusted (the journal
// is cut short or damaged, or made by a later version).
struct ReadJournalHead {
    JournalHead head;
    QString problem;
};
ReadJournalHead readJournalHead(int fd);

// The program's state folder, where the journals are kept: $XDG_STATE_HOME/Tagsmith, made
// owner-only, refused when another user could reach into it.
PrivateFolder openJournalFolder();
// Its path, for looking whether there is one before making it.
QString journalFolderPath();
