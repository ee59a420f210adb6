/*
 * Goes through the journals that findLeftJournals returns and asks about each in turn, one message
 * box at a time. A damaged journal, or one whose file was replaced, only gets a warning naming
 * where the journal is kept. A usable one gets a Yes/No/Cancel question, and the answer picks
 * RestoreOld or FinishNew for recoverFromJournal. A failed search stops before any journal is
 * offered.
 */
#include "files/interrupted_saves.h"

#include "core/platform.h"
#include "files/journal_recovery.h"

#include <QLocale>

namespace {

const QString title = QStringLiteral("Interrupted Save");

// journal is taken by reference because a successful recoverFromJournal resets its descriptor.
void offer(Platform& platform, const JournalSearch& search, LeftJournal& journal) {
    switch (journal.state) {
    case LeftJournal::State::Damaged:
        platform.detailedMessageBox(
            QStringLiteral("A save journal left by an interrupted save is damaged and cannot be "
                           "used. It is kept in \"%1\".")
                .arg(journal.journalPath),
            QStringLiteral("The journal cannot be trusted: %1.").arg(journal.problem), title,
            Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    case LeftJournal::State::FileReplaced:
        platform.detailedMessageBox(
            QStringLiteral("A save of \"%1\" was interrupted, but that file has since been "
                           "replaced or removed, so its save journal was not used. The journal "
                           "is kept in \"%2\".")
                .arg(journal.filePath, journal.journalPath),
            QStringLiteral("%1.").arg(journal.problem), title, Platform::Buttons::Ok,
            Platform::Icon::Warning);
        return;
    case LeftJournal::State::Usable:
        break;
    }
    // Cancel is passed last as the default answer. The sizes use %L for the locale's digit
    // grouping, and the time uses the locale's long format.
    const Platform::Answer answer = platform.detailedMessageBox(
        QStringLiteral("Saving \"%1\" was interrupted before it was finished, so the file may "
                       "hold part of its old text and part of the new.\n\nChoose Yes to put "
                       "back the text it had before that save, No to finish saving the new "
                       "text, or Cancel to decide later.")
            .arg(journal.filePath),
        QStringLiteral("The old text (%L1 bytes) and the new text (%L2 bytes) are kept in the "
                       "save journal \"%3\", written %4.")
            .arg(journal.oldSize)
            .arg(journal.newSize)
            .arg(journal.journalPath, QLocale().toString(journal.written, QLocale::LongFormat)),
        title, Platform::Buttons::YesNoCancel, Platform::Icon::Warning, Platform::Answer::Cancel);
    // Cancel, or any answer other than Yes or No, leaves both the file and the journal as they
    // are, so the journal is still there for a later run.
    if (answer != Platform::Answer::Yes && answer != Platform::Answer::No)
        return;
    const QString error = recoverFromJournal(search, journal,
                                             answer == Platform::Answer::Yes ? Recovery::RestoreOld
                                                                             : Recovery::FinishNew);
    // When recovery fails the journal has not been removed, and the message names where it is
    // kept.
    if (!error.isEmpty())
        platform.detailedMessageBox(
            QStringLiteral("Cannot repair \"%1\": %2.").arg(journal.filePath, error),
            QStringLiteral("The save journal is kept in \"%1\".").arg(journal.journalPath), title,
            Platform::Buttons::Ok, Platform::Icon::Warning);
}

} // namespace

void offerInterruptedSaves(Platform& platform) {
    JournalSearch search = findLeftJournals();
    if (!search.error.isEmpty()) {
        platform.detailedMessageBox(
            QStringLiteral("Cannot look for the journals of interrupted saves."), search.error,
            title, Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    }
    // Journals come in the sorted name order that journalNames gave them. Each stays open and
    // locked through its LeftJournal until search goes out of scope when this function returns.
    for (LeftJournal& journal : search.journals)
        offer(platform, search, journal);
}
