#include "app/command_surface.h"
#include "app/help_window.h"
#include "app/picture_button.h"
#include "test_window.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QUrl>

// The pictures and help pages ship inside the program; a missing or broken one only shows at
// run time as a blank button or a dead link, so check them here.
class TestDataFiles : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { window_ = std::make_unique<TestWindow>(); } // loads the resources

    void buttonPicture_data() {
        QTest::addColumn<QString>("name");
        for (int i = 0; i < surface::toolbarButtonsSize; ++i)
            QTest::newRow(surface::toolbarButtons[i].name) << surface::toolbarButtons[i].name;
        for (int i = 0; i < surface::formBarButtonsSize; ++i)
            QTest::newRow(surface::formBarButtons[i].name) << surface::formBarButtons[i].name;
        QTest::newRow("program icon") << "tagsmith";
    }
    void buttonPicture() {
        QFETCH(QString, name);
        QSvgRenderer picture(QStringLiteral(":/icons/%1.svg").arg(name));
        QVERIFY2(picture.isValid(), qPrintable(name));
        if (name != QLatin1String("tagsmith"))
            QVERIFY(!window_->window.button(name)->icon().isNull());
    }

    void helpTopic_data() {
        QTest::addColumn<QString>("keyword");
        for (const char* keyword : {"bold", "italics", "formatting", "color", "TagErase"})
            QTest::newRow(keyword) << keyword;
    }
    void helpTopic() {
        QFETCH(QString, keyword);
        QVERIFY(!HelpWindow::topicPage(keyword).isEmpty());
    }

    // Every link and picture of every help page points at something that is there.
    void helpReferencesResolve() {
        const QDir help(QStringLiteral(":/help"));
        const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        static const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"]*)\""));
        for (const QString& page : pages) {
            const QString html = readPage(help.filePath(page));
            for (const auto& match : reference.globalMatch(html)) {
                const QUrl target =
                    QUrl(QStringLiteral("qrc:/help/") + page).resolved(match.captured(2));
                const QString file = QLatin1Char(':') + target.path();
                QVERIFY2(QFile::exists(file), qPrintable(page + ": " + match.captured(2)));
                if (target.hasFragment()) {
                    const QString anchor = QStringLiteral("name=\"%1\"").arg(target.fragment());
                    QVERIFY2(readPage(file).contains(anchor),
                             qPrintable(page + ": " + match.captured(2)));
                }
            }
        }
    }

  private:
    static QString readPage(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    std::unique_ptr<TestWindow> window_;
};

QTEST_MAIN(TestDataFiles)
#include "test_data_files.moc"
