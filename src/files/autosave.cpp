#include "files/autosave.h"

#include "core/document.h"
#include "files/document_commands.h"
#include "files/document_file.h"

#include <QTimer>

Autosave::Autosave(CommandContext context, DocumentFiles& documents, QTimer& timer, QObject* parent)
    : QObject(parent), context_(context), documents_(documents), timer_(timer) {
    setObjectName(QStringLiteral("Autosave"));
    // Save, Save As, New and Open leave the document clean: a failure said before is over.
    connect(&context_.document, &Document::dirtyChanged, this, [this](bool dirty) {
        if (!dirty)
            endFailure();
    });
}

Commands Autosave::commands() {
    return {
        {.id = QStringLiteral("AutoSave"),
         .menu = {QStringLiteral("mnuAutoSave"), QStringLiteral("&Autosave")},
         .run = [this] { toggle(); },
         .checked = [this] { return checked_; }},
    };
}

void Autosave::toggle() {
    checked_ = !checked_;
    if (!checked_)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void Autosave::tick() {
    ++elapsed_;
    const double minutes = context_.preferences.autoSaveInterval;
    // Ticks are tenths of a minute; the margin keeps 0.3 minutes at 3 ticks, not 4.
    if (!(minutes > 0) || elapsed_ * TickSeconds / 60.0 + 1e-9 < minutes)
        return;
    elapsed_ = 0;
    const QString path = documents_.documentPath();
    if (path.isEmpty())
        return;
    // Another program's change is not saved over before the user has chosen.
    if (documents_.changedOnDisk()) {
        documents_.checkDiskChange();
        return;
    }
    const QString error = writeDocumentFile(path);
    if (!error.isEmpty()) {
        // The document stays unsaved; the user is told once, not by a box at every tick.
        if (failure_.isEmpty()) {
            failure_ = QStringLiteral("Autosave failed for \"%1\": %2. The document is not saved.")
                           .arg(path, error);
            emit failed(failure_);
        }
        return;
    }
    documents_.noteWritten();
    context_.document.setDocumentDirty(false);
    endFailure();
}

QString Autosave::writeDocumentFile(const QString& path) {
    return writeFileBytes(
        path, encodeDocumentPieces({context_.document.textBytesInPlace()}, documents_.format()));
}

void Autosave::endFailure() {
    if (failure_.isEmpty())
        return;
    const QString over = failure_;
    failure_.clear();
    emit failureOver(over);
}
