/*
 * Tests the command registry, which binds command rows to menu items and picture buttons by their
 * names. The first test builds a small layout by hand, with one of each fault: layout entries with
 * no row, a row placed nowhere, and names that no widget received. It checks the three fault
 * lists, the built menus, the bar's geometry, the tooltips and the check state, and that a menu
 * item, a button and run(id) all reach the row's run function. The other tests use the full
 * window. They expect empty fault lists and unique ids, and for every command that honours help
 * mode they check that the command shows its topic or message and leaves the text, the selection
 * and the dirty flag untouched.
 */
#include "app/command_surface.h"
#include "app/main_window.h"
#include "core/command_registry.h"
#include "core/picture_button.h"
#include "test_window.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QSet>
#include <QTest>

// The command table: every name it binds exists, ids are unique, and help mode comes from the
// table for every command that honours it.
class TestCommandRegistry : public QObject {
    Q_OBJECT

  private slots:
    // A small window: its layout and rows each hold one of every fault, beside sound ones.
    void faultsOfTheRowsAndTheLayoutAreReported() {
        using namespace surface;
        ScriptedPlatform platform;
        QWidget window;
        // The layout's bar entry finds this frame by its object name "Bar" and places its buttons
        // in it.
        auto* frame = new QFrame(&window);
        frame->setObjectName(QStringLiteral("Bar"));
        // clang-format off
        const Entry layout[] = {
            menu("mnuMenu", "&Menu"),
                item("Real"),
                separator(),
                submenu("mnuSub", "&Sub"),
                    item("Checked"),
                    item("Ghost"), // no row
                end(),
                item("Tool"), // its row has no menu item
                item("Partly"),
            end(),
            popup("mnuPopup", "&Popup"),
                item("Real"), // the same item, in a second menu
            end(),
            bar("Bar", 28),
                button("Tool", 0, 0),
                button("Real", 1, 0),
                button("Checked", 2, 0), // its row has no button
            end(),
        };
        // clang-format on
        CommandRegistry registry(window, platform, [] { return false; });
        // Counters and the toggle captured by the rows' run and checked functions, so the effects
        // of each trigger can be read back.
        int runs = 0;
        int toolRuns = 0;
        bool on = true;
        registry.add({
            {.id = QStringLiteral("Real"),
             .menu = {QStringLiteral("mnuReal"), QStringLiteral("&Really"),
                      QStringLiteral("Ctrl+R; F9")},
             .button = {QStringLiteral("btn_Real")},
             .run = [&runs] { ++runs; }},
            {.id = QStringLiteral("Tool"),
             .button = {QStringLiteral("btn_Tool")},
             .run = [&toolRuns] { ++toolRuns; }},
            {.id = QStringLiteral("Checked"),
             .menu = {QStringLiteral("mnuChecked"), QStringLiteral("C&hecked")},
             .run = [&on] { on = !on; },
             .checked = [&on] { return on; }},
            {.id = QStringLiteral("Lonely"),
             .menu = {QStringLiteral("mnuLonely"), QStringLiteral("&Lonely")},
             .button = {QStringLiteral("btn_Lonely")},
             .run = [] {}},
            {.id = QStringLiteral("Partly"),
             .menu = {QStringLiteral("mnuPartly"), QStringLiteral("&Partly")},
             .button = {QStringLiteral("btn_Partly")},
             .run = [] {}},
        });
        registry.place(layout);

        // Layout entries whose id has no row of the needed kind, in layout order: Ghost has no row
        // at all, Tool sits in a menu although its row has no menu part, and Checked is a button
        // although its row has no button part.
        QCOMPARE(registry.rowlessIds(), (QStringList{"Ghost", "Tool", "Checked"}));
        // Lonely is the only row the layout never names. Partly is placed by its menu item, so it
        // does not count as unplaced.
        QCOMPARE(registry.unplacedRows(), QStringList{"Lonely"});
        // Names a row declares that no widget received: both of Lonely's names, and Partly's
        // button, because the bar holds none for it.
        QCOMPARE(registry.unmatchedNames(), (QStringList{"btn_Lonely", "mnuLonely", "btn_Partly"}));

        // What a place shows comes from its row.
        auto* real = window.findChild<QAction*>(QStringLiteral("mnuReal"));
        QVERIFY(real);
        QCOMPARE(real->text(), QStringLiteral("&Really"));
        // The shortcut string "Ctrl+R; F9" becomes two key sequences.
        QCOMPARE(real->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+R")),
                                                         QKeySequence(Qt::Key_F9)}));
        // The row has no checked function, so its action is not checkable.
        QVERIFY(!real->isCheckable());
        QVERIFY(real->isEnabled());
        // The popup holds the very action the first menu holds, not a second copy of it.
        QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mnuPopup"))->actions(),
                 QList<QAction*>{real});
        QMenu* menu = window.findChild<QMenu*>(QStringLiteral("mnuMenu"));
        // Real, the separator, the submenu and Partly make four; Tool is left out because its row
        // has no menu part.
        QCOMPARE(menu->actions().size(), 4);
        QCOMPARE(menu->actions()[0], real);
        QVERIFY(menu->actions()[1]->isSeparator());
        QMenu* sub = menu->actions()[2]->menu();
        QVERIFY(sub);
        QCOMPARE(sub->objectName(), QStringLiteral("mnuSub"));
        QCOMPARE(sub->title(), QStringLiteral("&Sub"));
        auto* checked = window.findChild<QAction*>(QStringLiteral("mnuChecked"));
        QCOMPARE(sub->actions(), QList<QAction*>{checked});
        QVERIFY(checked->isCheckable());
        // Checked at placing time, because checked() returned the initial true of on.
        QVERIFY(checked->isChecked());

        auto* realButton = window.findChild<PictureButton*>(QStringLiteral("btn_Real"));
        auto* toolButton = window.findChild<PictureButton*>(QStringLiteral("btn_Tool"));
        QVERIFY(realButton && toolButton);
        QCOMPARE(realButton->parentWidget(), frame);
        // Column 0 sits at 4,4 and column 1 at 32,4; the columns step by 28, and each button is 22
        // square.
        QCOMPARE(toolButton->geometry(), QRect(4, 4, 22, 22));
        QCOMPARE(realButton->geometry(), QRect(32, 4, 22, 22));
        // A button without a hint is described by its menu caption, or else its id.
        QCOMPARE(realButton->toolTip(), QStringLiteral("Really"));
        QCOMPARE(toolButton->toolTip(), QStringLiteral("Tool"));

        // A menu trigger and a button click each run the row once, which makes 2.
        real->trigger();
        QTest::mouseClick(realButton, Qt::LeftButton);
        QCOMPARE(runs, 2);
        QTest::mouseClick(toolButton, Qt::LeftButton);
        QCOMPARE(toolRuns, 1);
        // After the toggle, the action's check state follows the new value of on.
        checked->trigger();
        QVERIFY(!on);
        QVERIFY(!checked->isChecked());
        // run() runs a known id and returns true; an unknown id returns false.
        QVERIFY(registry.run(QStringLiteral("Real")));
        QCOMPARE(runs, 3);
        QVERIFY(!registry.run(QStringLiteral("Unknown")));
    }

    // Checks the real window: all three fault lists are empty, no id appears twice, and every
    // command has at least one name to be reached by.
    void everyNameOfTheWindowIsBound() {
        TestWindow w;
        const CommandRegistry& registry = w.window.commands();
        QCOMPARE(registry.unmatchedNames(), QStringList());
        QCOMPARE(registry.unplacedRows(), QStringList());
        QCOMPARE(registry.rowlessIds(), QStringList());
        QSet<QString> ids;
        for (const Command& command : registry.commands()) {
            QVERIFY2(!ids.contains(command.id), qPrintable(command.id));
            ids.insert(command.id);
            QVERIFY2(!command.names().isEmpty(), qPrintable(command.id));
        }
    }

    // One data row for each name of each command whose help mode is not Ignored, holding the help
    // kind, its text, and whether the command fires on press.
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
            for (const QString& name : command.names()) {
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
        // Text a<b>c with a selection at 2 of length 1, so any edit or caret move made by the
        // command would show.
        w.setText(QStringLiteral("a<b>c"), 2, 1);
        // Clicking btn_Help puts the window into help mode before the command is reached.
        w.window.button(QStringLiteral("btn_Help"))->click();
        // Commands triggered on press get a mouse press on their button; all others are run by
        // name.
        if (press)
            QTest::mousePress(w.window.button(name), Qt::LeftButton);
        else
            w.run(name);
        QCOMPARE(w.doc().text(), QStringLiteral("a<b>c"));
        QCOMPARE(w.doc().selStart(), 2);
        QCOMPARE(w.doc().selLength(), 1);
        QVERIFY(!w.doc().documentDirty());
        // A Topic opens exactly that one help topic and shows no message. Any other kind shows
        // exactly one message, whose text is the help text.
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
