#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO with a writer standing by in a thread of its own. A reader that opens it and waits for
// a writer is let in and finds it empty, so a test of a reader that ought to refuse a FIFO
// fails instead of hanging. The writer, if no reader ever came, is let go at the end.
class FifoWithWriter {
  public:
    explicit FifoWithWriter(const QString& path)
        : path_(QFile::encodeName(path)), made_(::mkfifo(path_.constData(), 0600) == 0) {
        if (made_)
            writer_ = std::thread([this] {
                const int fd = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            });
    }
    ~FifoWithWriter() {
        if (!made_)
            return;
        // A reader of our own lets a writer still waiting in open() go.
        const int reader = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (reader >= 0)
            ::close(reader);
    }
    FifoWithWriter(const FifoWithWriter&) = delete;
    FifoWithWriter& operator=(const FifoWithWriter&) = delete;

    bool made() const { return made_; }

  private:
    QByteArray path_;
    bool made_;
    std::thread writer_;
};
