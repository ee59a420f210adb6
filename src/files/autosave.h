#pragma once

#include "core/command.h"
#include "core/command_context.h"

#include <QObject>
#include <QString>

class DocumentFiles;
class QTimer;

// Autosave: every tick of tmr_Autosave (6 seconds, a tenth of a minute) counts towards the
// interval set in the preferences; when it is reached, a titled document is written back to its
// own file. The Tools menu's check mark starts and stops the timer.
class Autosave : public QObject {
    Q_OBJECT
  public:
    // The seconds between two ticks.
    static constexpr int TickSeconds = 6;

    Autosave(CommandContext context, DocumentFiles& documents, QTimer& timer,
             QObject* parent = nullptr);

    Commands commands();

    // One tick of tmr_Autosave.
    void tick();
    // The menu's toggle: flips the check mark and starts or stops the timer with it.
    void toggle();
    bool checked() const { return checked_; }
    // AutosaveElapsed: ticks since the last autosave.
    int elapsed() const { return elapsed_; }

  signals:
    // An autosave could not write the file; said once, until a save succeeds again.
    void failed(const QString& message);
    // The failure said by `message` is over: the document was saved, or is clean.
    void failureOver(const QString& message);

  private:
    // The one write of an autosave: the text stored as the document's file stores it, the
    // stamp left as it is. Returns the reason on failure, otherwise the empty string.
    QString writeDocumentFile(const QString& path);
    void endFailure();

    CommandContext context_;
    DocumentFiles& documents_;
    QTimer& timer_;
    int elapsed_ = 0;
    bool checked_ = false;
    QString failure_; // the failure last said, while it holds
};
