/*
 * Checks openPrivateFolder, which opens or makes a chain of folder names under a base and returns
 * a PrivateFolder with the path, an open descriptor fd and an error text. Also checks
 * userStateBase, which reads XDG_STATE_HOME. For each refused case, the test sets up a bad first
 * or last part before the call. It then checks that the error names the reason and that nothing
 * was made in the folder a link points to.
 */
#include "files/private_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The folders the program keeps for itself: made owner-only, and refused when another user could
// read what goes in or swap it.
class TestPrivateFolder : public QObject {
    Q_OBJECT

  private slots:
    // fstat on the returned descriptor checks the folder that was opened, not just the path: mode
    // 0700, owned by the effective user.
    void madeOwnerOnly() {
        QTemporaryDir base;
        const PrivateFolder folder = openPrivateFolder(base.path(), {"Tagsmith", "preview"});
        QVERIFY2(folder.ok(), qPrintable(folder.error));
        QCOMPARE(folder.path, base.path() + "/Tagsmith/preview");
        struct stat info {};
        QCOMPARE(::fstat(folder.fd.get(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        QCOMPARE(info.st_uid, ::geteuid());
        // Opened again as it stands.
        QVERIFY(openPrivateFolder(base.path(), {"Tagsmith", "preview"}).ok());
    }

    // "how" picks the bad setup; "reason" is text the error must contain.
    void refused_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("last part a link to an open folder") << "link last"
                                                            << "symbolic link";
        QTest::newRow("first part a link") << "link first"
                                           << "symbolic link";
        QTest::newRow("last part made by another user") << "foreign last"
                                                        << "another user";
        QTest::newRow("first part made by another user") << "foreign first"
                                                         << "another user";
        QTest::newRow("last part open to everyone") << "open last"
                                                    << "mode 0777";
        QTest::newRow("first part writable by everyone") << "open first"
                                                         << "mode 0777";
        QTest::newRow("last part a file") << "file"
                                          << "Not a directory";
    }
    void refused() {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        QTemporaryDir base, elsewhere;
        const QString first = base.filePath("Tagsmith");
        const QString last = first + "/preview";
        QVERIFY(QDir().mkpath(first));
        // elsewhere is opened to everyone so that a followed link could make something there; the
        // last check shows nothing was.
        QVERIFY(::chmod(elsewhere.path().toLocal8Bit(), 0777) == 0);
        if (how == "link last")
            QVERIFY(QFile::link(elsewhere.path(), last));
        if (how == "link first") {
            QVERIFY(QDir(first).removeRecursively());
            QVERIFY(QFile::link(elsewhere.path(), first));
        }
        if (how.startsWith("foreign")) {
            // Changing a folder's owner needs root, so these rows are skipped otherwise.
            if (::geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            QVERIFY(QDir().mkpath(last));
            QVERIFY(::chown((how.endsWith("last") ? last : first).toLocal8Bit(), 65534, 65534) ==
                    0);
        }
        if (how.startsWith("open")) {
            QVERIFY(QDir().mkpath(last));
            QVERIFY(::chmod((how.endsWith("last") ? last : first).toLocal8Bit(), 0777) == 0);
        }
        // A plain file stands where the last folder should be.
        if (how == "file") {
            QFile file(last);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const PrivateFolder folder = openPrivateFolder(base.path(), {"Tagsmith", "preview"});
        QVERIFY(!folder.ok());
        QVERIFY2(folder.error.contains(reason), qPrintable(folder.error));
        // Nothing was made in the other folder.
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    // An absolute XDG_STATE_HOME is used as given; a relative one is ignored in favour of
    // ~/.local/state. The old value is put back at the end.
    void stateBaseFollowsTheEnvironment() {
        const QByteArray kept = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/somewhere/state");
        QCOMPARE(userStateBase(), QStringLiteral("/somewhere/state"));
        qputenv("XDG_STATE_HOME", "relative/state");
        QCOMPARE(userStateBase(), QDir::homePath() + "/.local/state");
        qputenv("XDG_STATE_HOME", kept);
    }
};

QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "test_private_folder.moc"
