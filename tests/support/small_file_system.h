#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

// A file system of a few pages of memory on a folder of its own, for a test to fill up; gone
// again with this object. Mounting needs the right to (root has it here); whyNot() says why
// when it could not be done.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(int kib) {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        if (::mount("tagsmith-test", folder_.path().toLocal8Bit().constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData()) == 0)
            mounted_ = true;
        else
            whyNot_ = QString::fromLocal8Bit(std::strerror(errno));
#else
        whyNot_ = QStringLiteral("a file system is mounted for a test on Linux only");
#endif
    }
    ~SmallFileSystem() {
#ifdef Q_OS_LINUX
        if (mounted_)
            ::umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
#endif
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const {
        return mounted_;
    }
    const QString& whyNot() const {
        return whyNot_;
    }
    QString filePath(const QString& name) const {
        return folder_.filePath(name);
    }

  private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString whyNot_;
};
