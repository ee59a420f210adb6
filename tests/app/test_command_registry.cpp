#include "app/command_registry.h"
#include "app/main_window.h"
#include "app/picture_button.h"
#include "test_window.h"

#include <QAction>
#include <QSet>
#include <QTest>

// The command table: every name it binds exists, ids are unique, and help mode comes from the
// table for every command that honours it.
class TestCommandRegistry : public QObject {
    Q_OBJECT

  private slots:
    void aNameThatMatchesNothingIsReported() {
        ScriptedPlatform platform;
        QWidget window;
        auto* item = new QAction(&window);
        item->setObjectName(QStringLiteral("mnuReal"));
        item->setEnabled(false);
        CommandRegistry registry(window, platform, [] { return false; });
        int runs = 0;
        registry.add({Command{QStringLiteral("Real"),
                              {QStringLiteral("mnuReal"), QStringLiteral("mnuTypo")},
                              {},
                              [&runs] { ++runs; }}});
        QCOMPARE(registry.unmatchedNames(), QStringList{QStringLiteral("mnuTypo")});
        QVERIFY(item->isEnabled());
        item->trigger();
        QCOMPARE(runs, 1);
        QVERIFY(registry.run(QStringLiteral("Real")));
        QCOMPARE(runs, 2);
        QVERIFY(!registry.run(QStringLiteral("Unknown")));
    }

    void everyNameOfTheWindowIsBound() {
        TestWindow w;
        QCOMPARE(w.window.commands().unmatchedNames(), QStringList());
        QSet<QString> ids;
        for (const Command& command : w.window.commands().commands()) {
            QVERIFY2(!ids.contains(command.id), qPrintable(command.id));
            ids.insert(command.id);
            QVERIFY2(!command.names.isEmpty(), qPrintable(command.id));
        }
    }

    void helpModeComesFromTheTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("help");
        QTest::addColumn<bool>("press");
        TestWindow w;
        int rows = 0;
        for (const Command& command : w.window.commands().commands()) {
            if (command.help.kind == HelpMode::Kind::Ignored)
                continue;
            for (const QString& name : command.names) {
                QTest::newRow(qPrintable(name))
                    << name << int(command.help.kind) << command.help.text
                    << (command.trigger == Command::Trigger::Press);
                ++rows;
            }
        }
        // Styles, breaks, lists, links, the comment and Erase Tag honour help mode.
        QVERIFY(rows >= 20);
    }
    void helpModeComesFromTheTable() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, help);
        QFETCH(bool, press);
        TestWindow w;
        w.setText(QStringLiteral("a<b>c"), 2, 1);
        w.window.button(QStringLiteral("btn_Help"))->click();
        if (press)
            QTest::mousePress(w.window.button(name), Qt::LeftButton);
        else
            w.run(name);
        QCOMPARE(w.doc().text(), QStringLiteral("a<b>c"));
        QCOMPARE(w.doc().selStart(), 2);
        QCOMPARE(w.doc().selLength(), 1);
        QVERIFY(!w.doc().documentDirty());
        if (HelpMode::Kind(kind) == HelpMode::Kind::Topic) {
            QCOMPARE(w.platform.helpTopics, QStringList{help});
            QVERIFY(w.platform.messages.isEmpty());
        } else {
            QVERIFY(w.platform.helpTopics.isEmpty());
            QCOMPARE(w.platform.messages.size(), 1);
            QCOMPARE(w.platform.messages[0].text, help);
        }
        // No dialog of the command was opened instead.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(top == &w.window || !top->isVisible(), qPrintable(top->objectName()));
    }
};

QTEST_MAIN(TestCommandRegistry)
#include "test_command_registry.moc"
