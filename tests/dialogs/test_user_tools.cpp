/*
 * Tests the user tools window that btn_Tools opens. The window reads user.too from the folder
 * returned by the function given to UserToolsCommands and lists one entry per line. Place inserts
 * the chosen entry around the selection, splitting it at its first TAB into an opening and a
 * closing part. Add grows only the list in the window, Save writes the list back, and each new
 * press of btn_Tools reads the file again, replacing the list unless the read fails. Each Harness
 * owns its own temporary settings folder, so no two tests share a file.
 */
#include "dialogs/user_tools_commands.h"
#include "feature_harness.h"
#include "file_bytes.h"
#include "find_control.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The feature's commands on a bare widget, as the window runs them.
struct Harness : FeatureHarness {
    Harness() {
        // The lambda is called whenever the folder is needed, and settings is already built by
        // then because members are constructed before this body runs. The subfolder itself is not
        // made here.
        add<UserToolsCommands>([this] { return settings.path() + QStringLiteral("/Tagsmith"); });
    }
    // Where the window keeps its settings, and the tools beside them.
    QTemporaryDir settings;
};

namespace {

// The notice shown when the file is missing, before an empty one is created.
const QString notFound = QStringLiteral("User Tools File not Found.  Creating File...");

QString toolsFile(Harness& t) {
    return t.settings.path() + QStringLiteral("/Tagsmith/user.too");
}

// Puts the tools file in place with these bytes.
bool writeTools(Harness& t, const QByteArray& bytes) {
    // The folder is made first so that the file has a place to be written.
    return QDir().mkpath(QFileInfo(toolsFile(t)).absolutePath()) && writeFile(toolsFile(t), bytes);
}

QDialog* toolsDialog(Harness& t) {
    return t.window.findChild<QDialog*>(QStringLiteral("frm_UserTools"));
}

QListWidget* list(Harness& t) {
    return control<QListWidget>(toolsDialog(t), "lst_Tools");
}

// Returns item texts in list order, which for a freshly read file is the file's line order.
QStringList listed(Harness& t) {
    QStringList lines;
    for (int i = 0; i < list(t)->count(); ++i)
        lines << list(t)->item(i)->text();
    return lines;
}

void press(Harness& t, const char* name) {
    control<QPushButton>(toolsDialog(t), name)->click();
}

} // namespace

class TestUserTools : public QObject {
    Q_OBJECT

  private slots:
    // A missing file gives one OK message, an empty file on disk, and a non-modal dialog with an
    // empty list.
    void firstUseCreatesTheFile() {
        Harness t;
        QVERIFY(!QFileInfo::exists(toolsFile(t)));
        t.run(QStringLiteral("btn_Tools"));
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, notFound);
        QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::Ok);
        QCOMPARE(readFile(toolsFile(t)), QByteArray());
        QDialog* dialog = toolsDialog(t);
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("User Tools"));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(list(t)->count(), 0);
        QCOMPARE(qobject_cast<QGroupBox*>(list(t)->parentWidget())->title(),
                 QStringLiteral("Select Tool"));
        // Pairs each button's object name with the caption it must show.
        const char* buttons[][2] = {{"btn_Place", "Place"},
                                    {"btn_Cancel", "Cancel"},
                                    {"btn_Save", "Save"},
                                    {"btn_Add", "Add"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(control<QPushButton>(dialog, name)->text(), QString::fromLatin1(caption));

        // The file is there now: no message the second time.
        t.run(QStringLiteral("btn_Tools"));
        // There is still only the message from the first press, because the file now exists.
        QCOMPARE(t.platform.messages.size(), 1);
    }

    void helpModeIsIgnored() {
        Harness t;
        QVERIFY(writeTools(t, "<b>\t</b>\r\n"));
        t.helpMode = true;
        t.run(QStringLiteral("btn_Tools"));
        QVERIFY(toolsDialog(t)->isVisible());
        // Help mode neither stops the window from opening nor records a help topic.
        QVERIFY(t.platform.helpTopics.isEmpty());
    }

    void place_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        // Four lines: a TAB pair, a tag with no TAB, a line whose closing part holds a second TAB,
        // and an empty line. The lone LF after z ends the third line, and the CRLF after it ends
        // an empty fourth one.
        const QByteArray file = "<b>\t</b>\r\n<hr>\r\n<a x>\t</a>\tz\n\r\n";
        // The text is "say word now".
        QTest::newRow("pair around a selection")
            << file << 0 << 4 << 4 << "say <b>word</b> now" << 7;
        QTest::newRow("pair at the caret") << file << 0 << 4 << 0 << "say <b></b>word now" << 7;
        // With no TAB, the whole line goes in front of the selection, which stays in the text, so
        // the caret is 4 + 4 = 8.
        QTest::newRow("no closing part") << file << 1 << 4 << 4 << "say <hr>word now" << 8;
        // Only the first TAB splits, so the closing part is "</a>", TAB, z, and the caret is 9 + 5
        // = 14.
        QTest::newRow("second TAB in the closing part")
            << file << 2 << 9 << 3 << "say word <a x>now</a>\tz" << 14;
        // An empty entry inserts nothing but drops the selection, leaving the caret at 4.
        QTest::newRow("empty line") << file << 3 << 4 << 4 << "say word now" << 4;
    }
    void place() {
        QFETCH(QByteArray, file);
        QFETCH(int, chosen);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        Harness t;
        QVERIFY(writeTools(t, file));
        t.run(QStringLiteral("btn_Tools"));
        QCOMPARE(list(t)->count(), 4);
        QCOMPARE(list(t)->item(2)->text(), QStringLiteral("<a x>\t</a>\tz"));
        // The place is the one the text has when Place is pressed.
        t.setText(QStringLiteral("say word now"), selStart, selLength);
        list(t)->setCurrentRow(chosen);
        press(t, "btn_Place");
        QCOMPARE(t.doc().text(), expected);
        QCOMPARE(t.doc().selStart(), caret);
        QCOMPARE(t.doc().selLength(), 0);
        QVERIFY(!toolsDialog(t)->isVisible());
        // Placing leaves the file's bytes as they were.
        QCOMPARE(readFile(toolsFile(t)), file);
    }

    void placeByKeyboardAndMouse() {
        Harness t;
        QVERIFY(writeTools(t, "<b>\t</b>\r\n<i>\t</i>\r\n"));
        t.setText(QStringLiteral("x"), 0, 1);
        t.run(QStringLiteral("btn_Tools"));
        list(t)->setCurrentRow(1);
        // Return on the list places the current row, here <i> around the selected x, and closes
        // the window.
        QTest::keyClick(list(t), Qt::Key_Return);
        QCOMPARE(t.doc().text(), QStringLiteral("<i>x</i>"));
        QVERIFY(!toolsDialog(t)->isVisible());

        t.run(QStringLiteral("btn_Tools"));
        const QRect first = list(t)->visualItemRect(list(t)->item(0));
        QTest::mouseClick(list(t)->viewport(), Qt::LeftButton, {}, first.center());
        // The click and double-click on item 0 insert it once, at the caret after "<i>" that the
        // last placement left.
        QTest::mouseDClick(list(t)->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(t.doc().text(), QStringLiteral("<i><b></b>x</i>"));
        QVERIFY(!toolsDialog(t)->isVisible());
    }

    void placeWithNothingChosen() {
        Harness t;
        QVERIFY(writeTools(t, "<b>\t</b>\r\n"));
        t.setText(QStringLiteral("x"), 0, 1);
        t.run(QStringLiteral("btn_Tools"));
        // With no current row, Place does nothing and the window stays open.
        press(t, "btn_Place");
        QCOMPARE(t.doc().text(), QStringLiteral("x"));
        QVERIFY(!t.doc().documentDirty());
        QVERIFY(toolsDialog(t)->isVisible());
        // Cancel leaves the document and the file alone.
        list(t)->setCurrentRow(0);
        press(t, "btn_Cancel");
        QVERIFY(!toolsDialog(t)->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("x"));
    }

    void addSaveAndReload() {
        Harness t;
        QVERIFY(writeTools(t, "<b>\t</b>\n"));
        t.run(QStringLiteral("btn_Tools"));
        // Queues two input strings and one Yes for the fake platform. The Yes is what leads to the
        // closing-tag prompt, as the No below consumes only one input.
        t.platform.inputs << QStringLiteral("<x>") << QStringLiteral("</x>");
        t.platform.answers << Platform::Answer::Yes;
        press(t, "btn_Add");
        QCOMPARE(t.platform.prompts.size(), 2);
        QCOMPARE(t.platform.prompts[0].prompt, QStringLiteral("Enter opening tag:"));
        QCOMPARE(t.platform.prompts[1].prompt, QStringLiteral("Enter closing tag:"));
        QVERIFY(t.platform.prompts[0].title.isEmpty()); // the program's title
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, QStringLiteral("Does the tag have a closing tag?"));
        QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::YesNo);
        QCOMPARE(t.platform.messages[0].icon, Platform::Icon::Question);
        t.platform.inputs << QStringLiteral("<br>");
        t.platform.answers << Platform::Answer::No;
        press(t, "btn_Add");
        // Entries join the opening and closing parts with a TAB, while an entry added with No has
        // no TAB at all. The file still holds only its first line.
        QCOMPARE(listed(t), (QStringList{"<b>\t</b>", "<x>\t</x>", "<br>"}));
        QCOMPARE(readFile(toolsFile(t)), QByteArray("<b>\t</b>\n"));

        // Without Save the additions are gone on the next press of the button.
        t.run(QStringLiteral("btn_Tools"));
        QCOMPARE(listed(t), QStringList{"<b>\t</b>"});

        // Cancelled input boxes add an entry all the same.
        t.platform.inputs << QString() << QString();
        t.platform.answers << Platform::Answer::Yes;
        // Two empty inputs with Yes give an entry that is just a TAB.
        press(t, "btn_Add");
        t.platform.inputs << QStringLiteral("<i>") << QStringLiteral("</i>");
        t.platform.answers << Platform::Answer::Yes;
        press(t, "btn_Add");
        // A file dialog may have moved the current folder meanwhile: the file stays the same.
        QTemporaryDir elsewhere;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        // Save writes to the settings path whatever the current folder is, ends every line with
        // CRLF although the file was read with LF, and leaves the window open.
        press(t, "btn_Save");
        QVERIFY(toolsDialog(t)->isVisible());
        QCOMPARE(readFile(toolsFile(t)), QByteArray("<b>\t</b>\r\n\t\r\n<i>\t</i>\r\n"));
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("user.too"))));
        t.run(QStringLiteral("btn_Tools"));
        // The folder is restored only after the reload, so the reload also reads from the settings
        // path.
        QDir::setCurrent(previous);
        QCOMPARE(listed(t), (QStringList{"<b>\t</b>", "\t", "<i>\t</i>"}));
    }

    // Both encodings read as é, and Save writes the bytes back in the encoding they came in,
    // ending the line with CRLF.
    void saveKeepsTheEncoding_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("UTF-8") << QByteArray("<p class=\"\xC3\xA9\">\t</p>")
                               << QByteArray("<p class=\"\xC3\xA9\">\t</p>\r\n");
        QTest::newRow("Windows-1252") << QByteArray("<p class=\"\xE9\">\t</p>\r\n")
                                      << QByteArray("<p class=\"\xE9\">\t</p>\r\n");
        // An empty file lists nothing and saves as zero bytes, with no line end added.
        QTest::newRow("empty list") << QByteArray() << QByteArray();
    }
    void saveKeepsTheEncoding() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        Harness t;
        QVERIFY(writeTools(t, file));
        t.run(QStringLiteral("btn_Tools"));
        QCOMPARE(listed(t).size(), file.isEmpty() ? 0 : 1);
        // Index 10 is the character after the ten characters of <p class=", which is the é.
        QCOMPARE(listed(t).value(0).mid(10, 1),
                 file.isEmpty() ? QString() : QStringLiteral("\u00E9"));
        press(t, "btn_Save");
        QCOMPARE(readFile(toolsFile(t)), saved);
        QVERIFY(t.platform.messages.isEmpty());
    }

    void unreadableFile() {
        Harness t;
        QVERIFY(writeTools(t, "<b>\t</b>\r\n"));
        t.run(QStringLiteral("btn_Tools"));
        t.platform.inputs << QStringLiteral("<new>");
        t.platform.answers << Platform::Answer::No;
        press(t, "btn_Add");
        // Clears the earlier records so that the count below covers only the reload.
        t.platform.clearRecords();
        // A folder stands where the file was: it cannot be read as one.
        QVERIFY(QFile::remove(toolsFile(t)));
        QVERIFY(QDir().mkdir(toolsFile(t)));
        // The read fails, giving one message with the full path, and the list keeps <new>, which
        // was added but never saved.
        t.run(QStringLiteral("btn_Tools"));
        QCOMPARE(t.platform.messages.size(), 1);
        const QString text = t.platform.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("The user tools file \"") + toolsFile(t) +
                                 QStringLiteral("\" could not be read: ")),
                 qPrintable(text));
        // The list in the window is kept as it was.
        QCOMPARE(listed(t), (QStringList{"<b>\t</b>", "<new>"}));
    }

    void unwritableFile() {
        Harness t;
        QVERIFY(writeTools(t, "<b>\t</b>\r\n"));
        t.run(QStringLiteral("btn_Tools"));
        QVERIFY(QFile::remove(toolsFile(t)));
        QVERIFY(QDir().mkdir(toolsFile(t)));
        // Saving onto a folder fails with a message naming the path, and the folder stays in place
        // while the window stays open with its list.
        press(t, "btn_Save");
        QCOMPARE(t.platform.messages.size(), 1);
        const QString text = t.platform.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("The user tools file \"") + toolsFile(t) +
                                 QStringLiteral("\" could not be saved: ")),
                 qPrintable(text));
        QVERIFY(QFileInfo(toolsFile(t)).isDir());
        QVERIFY(toolsDialog(t)->isVisible());
        QCOMPARE(listed(t), QStringList{"<b>\t</b>"});
    }

    void uncreatableFile() {
        Harness t;
        // A file stands where the settings folder should be, so no file can be made in it.
        QVERIFY(writeFile(QFileInfo(toolsFile(t)).absolutePath(), "not a folder"));
        t.run(QStringLiteral("btn_Tools"));
        // The missing-file notice comes first and the creation error second, and the window still
        // opens with an empty list.
        QCOMPARE(t.platform.messages.size(), 2);
        QCOMPARE(t.platform.messages[0].text, notFound);
        QVERIFY2(t.platform.messages[1].text.contains(QStringLiteral("could not be created: ")),
                 qPrintable(t.platform.messages[1].text));
        QVERIFY(toolsDialog(t)->isVisible());
        QCOMPARE(list(t)->count(), 0);
    }
};

QTEST_MAIN(TestUserTools)
#include "test_user_tools.moc"
