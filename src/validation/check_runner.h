#pragma once

#include "validation/page_check.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QProcess;
class QTimer;

// Runs the checker in a process of its own (`tagsmith --check --format=json -`, or --tidy-up),
// the text on its standard input, so that a fault of the HTML library on a hostile page ends
// that process and never the window: it has a deadline, after which it is killed, and a limit
// on the memory it may take. One job at a time: a new one ends the one still running, whose
// result is never reported.
class CheckRunner : public QObject {
    Q_OBJECT
  public:
    enum class Job { Check, TidyUp };
    struct Result {
        enum class Outcome {
            Done,       // the checker ran to its end
            Stopped,    // it crashed, was killed at its deadline or said nothing sensible
            NotStarted, // the program could not be started (`reason`)
        };
        Outcome outcome = Outcome::Done;
        QList<Problem> problems;
        // A tidy-up's page, when `tidied` says there is one; otherwise the page had errors
        // (in `problems`).
        bool tidiedPage = false;
        QByteArray tidied;
        QString reason;
    };

    static constexpr int deadlineMs = 5000;

    CheckRunner(Job job, QString program, QObject* parent = nullptr);
    ~CheckRunner() override;

    void setProgram(const QString& program) { program_ = program; }
    const QString& program() const { return program_; }

    // Starts the job on `utf8`, the text as the editor holds it.
    void start(const QByteArray& utf8);
    // Ends the job still running without a result.
    void cancel();
    bool busy() const { return process_ != nullptr; }

    // The address space the checking process may use for a text of `bytes`: room for the
    // program and the library's tree of the page, far from what a runaway takes.
    static qint64 memoryLimit(qint64 bytes);

  signals:
    void finished(const CheckRunner::Result& result);

  private:
    void onFinished();
    void stop(const QString& reason);

    Job job_;
    QString program_;
    QProcess* process_ = nullptr;
    QTimer* deadline_;
};
Q_DECLARE_METATYPE(CheckRunner::Result)
