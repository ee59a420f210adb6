#pragma once

#include "files/posix_file.h"
#include "files/private_folder.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// A save journal an in-place save left behind (see save_journal.h): the save stopped before its
// file was whole again, and the file may hold part of the old content and part of the new.
struct LeftJournal {
    enum class State {
        Usable,       // the file can be made whole from it, old or new
        Damaged,      // cut short or its head damaged: it cannot be trusted
        FileReplaced, // its file is gone, or is another file now
    };
    State state = State::Usable;
    QByteArray name;     // in the state folder
    QString journalPath; // for messages
    QString filePath;    // the file it was written for; empty when the head cannot be read
    qint64 oldSize = 0;
    qint64 newSize = 0;
    QDateTime written;
    QString problem; // why it cannot be used, when it is not Usable
    // The journal, open and locked, so that no other run acts on it meanwhile.
    UniqueFd fd;
};

struct JournalSearch {
    PrivateFolder folder;
    std::vector<LeftJournal> journals;
    QString error; // the state folder is there but may not be used
};

// The journals in the state folder that no running save is writing, each locked until the search
// goes. Journals whose writing stopped before they were whole are removed on the way: their files
// were never touched. Without a state folder there is nothing to find, and none is made.
JournalSearch findLeftJournals();

enum class Recovery {
    RestoreOld, // the file gets back the content it had before the save
    FinishNew,  // the file gets the content the save was writing
};
// Makes the file of a usable journal whole, synced, and only then removes the journal. The
// reason on failure; the journal then stays.
QString recoverFromJournal(const JournalSearch& search, LeftJournal& journal, Recovery how);
