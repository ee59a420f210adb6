#include "validation/check_runner.h"

#include "validation/check_output.h"

#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

CheckRunner::CheckRunner(Job job, QString program, QObject* parent)
    : QObject(parent), job_(job), program_(std::move(program)), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    deadline_->setInterval(deadlineMs);
    connect(deadline_, &QTimer::timeout, this, [this] {
        stop(QStringLiteral("The checker took longer than %1 seconds.").arg(deadlineMs / 1000));
    });
}

CheckRunner::~CheckRunner() {
    cancel();
    // Killed processes end at once; they are reaped here rather than left behind.
    for (QProcess* process : findChildren<QProcess*>())
        process->waitForFinished(2000);
}

qint64 CheckRunner::memoryLimit(qint64 bytes) {
    return (qint64(1) << 30) + 40 * bytes;
}

void CheckRunner::start(const QByteArray& utf8) {
    cancel();
    auto* process = new QProcess(this);
    process_ = process;
    const rlim_t limit = static_cast<rlim_t>(memoryLimit(utf8.size()));
    // In the child between fork and exec: only calls that are safe there.
    process->setChildProcessModifier([limit] {
        const rlimit memory{limit, limit};
        setrlimit(RLIMIT_AS, &memory);
        // A crash is expected now and then; it leaves no core file behind.
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
        // Behind the window: where the two compete for a processor, typing comes first.
        setpriority(PRIO_PROCESS, 0, 10);
    });
    connect(process, &QProcess::finished, this, [this, process] {
        if (process == process_)
            onFinished();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (process != process_ || e != QProcess::FailedToStart)
            return;
        Result result;
        result.outcome = Result::Outcome::NotStarted;
        result.reason = process->errorString();
        process_ = nullptr;
        deadline_->stop();
        process->deleteLater();
        emit finished(result);
    });
    const QStringList arguments =
        job_ == Job::Check ? QStringList{QStringLiteral("--check"), QStringLiteral("--format=json"),
                                         QStringLiteral("-")}
                           : QStringList{QStringLiteral("--tidy-up"),
                                         QStringLiteral("--format=json"), QStringLiteral("-")};
    deadline_->start();
    process->start(program_, arguments);
    if (process_ != process)
        return; // it could not be started, and said so
    // The checker reads its input as a page file: a byte order mark and one final line end are
    // taken off again there, so the text it checks is exactly this one, whatever it starts
    // or ends with.
    process->write("\xEF\xBB\xBF");
    process->write(utf8);
    process->write("\n");
    process->closeWriteChannel();
}

void CheckRunner::cancel() {
    deadline_->stop();
    QProcess* process = process_;
    if (!process)
        return;
    process_ = nullptr;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void CheckRunner::stop(const QString& reason) {
    cancel();
    Result result;
    result.outcome = Result::Outcome::Stopped;
    result.reason = reason;
    emit finished(result);
}

void CheckRunner::onFinished() {
    QProcess* process = process_;
    deadline_->stop();
    process_ = nullptr;
    process->deleteLater();
    Result result;
    if (process->exitStatus() != QProcess::NormalExit) {
        result.outcome = Result::Outcome::Stopped;
        result.reason = QStringLiteral("The checker crashed.");
        emit finished(result);
        return;
    }
    const int status = process->exitCode();
    // Status 2: the checker could not check at all (its module did not load, the text was too
    // large), and said why on its error output.
    const QByteArray complaint =
        status == 2 ? process->readAllStandardError().trimmed() : QByteArray();
    if (!complaint.isEmpty()) {
        result.outcome = Result::Outcome::NotStarted;
        result.reason = QString::fromUtf8(complaint);
        emit finished(result);
        return;
    }
    if (job_ == Job::TidyUp && status == 0) {
        result.tidiedPage = true;
        result.tidied = process->readAllStandardOutput();
        emit finished(result);
        return;
    }
    const QByteArray json =
        job_ == Job::Check ? process->readAllStandardOutput() : process->readAllStandardError();
    const std::optional<QList<Problem>> problems = problemsFromJson(json);
    if ((status != 0 && status != 1) || !problems) {
        result.outcome = Result::Outcome::Stopped;
        result.reason = QStringLiteral("The checker ended with status %1.").arg(status);
        emit finished(result);
        return;
    }
    result.problems = *problems;
    emit finished(result);
}
