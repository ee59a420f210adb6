/*
 * Tests the symbol table. parseSymbolTable is checked row by row on raw text, and the other tests
 * drive the character window that the mnuShowCharSet menu item opens through the harness. Each
 * window test runs in a fresh empty current folder because the window reads LATIN1.ISO from the
 * current folder when a readable one is there. Otherwise it uses the table given to the harness.
 * The window keeps two parallel combo boxes, one for the characters shown and one for the texts
 * they insert, so an index picked in one names the same entry in the other.
 */
#include "core/status_window.h"
#include "dialogs/symbol_commands.h"
#include "dialogs/symbol_table.h"
#include "feature_harness.h"
#include "file_bytes.h"
#include "find_control.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The feature's commands on a bare widget, as the window runs them.
struct Harness : FeatureHarness {
    // Every harness gets the shipped table under the data folder, which is used when the current
    // folder holds no readable LATIN1.ISO.
    Harness() { add<SymbolCommands>(QStringLiteral(TAGSMITH_DATA "/symbols/LATIN1.ISO")); }
};

// Registered so that QList<SymbolRecord> can be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(QList<SymbolRecord>)

namespace {

// Makes a fresh empty folder the current one for the test's length.
struct InEmptyFolder {
    // dir is declared first, so the temporary folder exists before previous records the old path,
    // and only then does the body switch into it.
    InEmptyFolder() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    // This body runs before the members are destroyed, so the old folder is current again by the
    // time QTemporaryDir removes its own.
    ~InEmptyFolder() { QDir::setCurrent(previous); }
    // Gives the path of name inside the temporary folder, for writing a table where the window
    // will look.
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString previous;
};

// Returns null when the window has not been opened or has already been deleted, since it is found
// by object name among the window's children.
QWidget* symbolWindow(Harness& t) {
    return t.window.findChild<QWidget*>(QStringLiteral("frm_CharSet"));
}

// Index 0 is the visible list of characters, and index 1 holds the matching insert texts at the
// same indexes.
QComboBox* characters(QWidget* window) {
    return control<QComboBox>(window, "cmb_CharSet(0)");
}

// This box is hidden in the window, and itemText(i) is what picking character i inserts.
QComboBox* texts(QWidget* window) {
    return control<QComboBox>(window, "cmb_CharSet(1)");
}

} // namespace

class TestSymbols : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives raw table text and the records it must parse to. A line ends at CRLF, LF or a
    // lone CR, and a comma splits a line into further entries. An entry needs a TAB: the number
    // before the first TAB is the code, kept only from 0 to 255, and everything after that TAB,
    // later TABs included, is the text.
    void records_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<SymbolRecord>>("records");
        using R = QList<SymbolRecord>;
        QTest::newRow("entity") << "233\t&eacute;\r\n" << R{{QChar(233), "&eacute;"}};
        QTest::newRow("second TAB kept") << "65\tA\tB\r\n" << R{{QChar('A'), "A\tB"}};
        QTest::newRow("no TAB skipped") << "65 A\r\n66\tB\r\n" << R{{QChar('B'), "B"}};
        // The piece "junk" has no TAB, so only two records come out of this line.
        QTest::newRow("comma splits a line") << "60\t&lt;,62\t&gt;,junk\r\n"
                                             << R{{QChar('<'), "&lt;"}, {QChar('>'), "&gt;"}};
        QTest::newRow("LF and lone CR line ends")
            << "34\t&quot;\n38\t&amp;\r60\t&lt;"
            << R{{QChar('"'), "&quot;"}, {QChar('&'), "&amp;"}, {QChar('<'), "&lt;"}};
        // 256 and -1 fall outside the range and are skipped, while 255 is still kept.
        QTest::newRow("code outside 0 to 255 skipped")
            << "256\tx\r\n-1\ty\r\n255\t&yuml;" << R{{QChar(255), "&yuml;"}};
        // With no digits in front, the code reads as 0, and the leading spaces and trailing
        // letters around the digits in " 65abc" are ignored.
        QTest::newRow("no leading number is code 0") << "x\ty" << R{{QChar(0), "y"}};
        QTest::newRow("leading number") << " 65abc\tA" << R{{QChar('A'), "A"}};
        QTest::newRow("empty text") << "65\t" << R{{QChar('A'), ""}};
        QTest::newRow("empty file") << "" << R{};
    }
    void records() {
        QFETCH(QString, text);
        QFETCH(QList<SymbolRecord>, records);
        // parseSymbolTable works on decoded text, so these rows need no file.
        QCOMPARE(parseSymbolTable(text), records);
    }

    void shippedTable() {
        // With no table in the empty folder, the shipped one is loaded, and the menu item is a
        // check item that follows the window being open.
        InEmptyFolder folder;
        Harness t;
        QAction* item = t.action(QStringLiteral("mnuShowCharSet"));
        QVERIFY(item->isCheckable() && !item->isChecked());
        t.trigger("mnuShowCharSet");
        QWidget* window = symbolWindow(t);
        QVERIFY(window && window->isVisible());
        QVERIFY(item->isChecked());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // The window stays on top and has a close box only, with no minimize or maximize.
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(window->windowTitle(), QString());
        QVERIFY(!texts(window)->isVisible());
        QCOMPARE(characters(window)->count(), 100);
        QCOMPARE(texts(window)->count(), 100);
        const QString expected[][2] = {
            {"\"", "&quot;"},     {"&", "&amp;"},         {"<", "&lt;"},       {">", "&gt;"},
            {"\u00A0", "&nbsp;"}, {"\u00E9", "&eacute;"}, {"\u00FF", "&yuml;"}};
        // findText looks the character up in the visible box, and the same index must hold its
        // text in the hidden one.
        for (const auto& [character, text] : expected) {
            const int i = characters(window)->findText(character);
            QVERIFY2(i >= 0, qPrintable(text));
            QCOMPARE(texts(window)->itemText(i), text);
        }
        // No message box was raised, so the shipped table was read without error.
        QVERIFY(t.platform.messages.isEmpty());
    }

    void insertAtTheCaret() {
        InEmptyFolder folder;
        // This gives four records: the "no tab" line is dropped and the comma line yields two.
        // Index 3 is D with text "&D;" and index 1 inserts B, TAB, b.
        QVERIFY(writeFile(folder.file("LATIN1.ISO"),
                          "65\t&#65;\r\n66\tB\tb\r\nno tab\r\n67\t&C;,68\t&D;\r\n"));
        Harness t;
        // Selects "two" (start 4, length 3), so the first insertion replaces it.
        t.setText(QStringLiteral("one two"), 4, 3);
        t.trigger("mnuShowCharSet");
        QWidget* window = symbolWindow(t);
        QCOMPARE(characters(window)->count(), 4);
        QStringList statuses;
        // Records the status label at each document change, with an empty string when no status
        // window exists at that moment.
        connect(&t.doc(), &Document::changed, window, [&] {
            StatusWindow* status = t.statusWindow();
            statuses << (status ? status->findChild<QLabel*>("lbl_Status")->text() : QString());
        });

        // Enter replaces the selection; the caret stays in front of the inserted text.
        characters(window)->setCurrentIndex(3);
        QTest::keyClick(characters(window), Qt::Key_Return);
        QCOMPARE(t.doc().text(), QStringLiteral("one &D;"));
        QCOMPARE(t.doc().selStart(), 4);
        QCOMPARE(t.doc().selLength(), 0);
        // There was exactly one change, seen while the status window was up, and that window is
        // gone again afterwards.
        QCOMPARE(statuses, QStringList{QStringLiteral("Inserting Character: \"D\"")});
        QVERIFY(!t.statusWindow());

        // The next one goes in front of the previous; Ctrl+Enter and Insert work the same.
        characters(window)->setCurrentIndex(1);
        QTest::keyClick(characters(window), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(t.doc().text(), QStringLiteral("one B\tb&D;"));
        QCOMPARE(t.doc().selStart(), 4);
        characters(window)->setCurrentIndex(0);
        QTest::keyClick(characters(window), Qt::Key_Enter, Qt::KeypadModifier);
        control<QPushButton>(window, "btn_Insert")->click();
        // Three more insertions land at offset 4, each in front of the one before: B TAB b, then
        // "&#65;" twice from keypad Enter and the Insert button.
        QCOMPARE(t.doc().text(), QStringLiteral("one &#65;&#65;B\tb&D;"));
        QCOMPARE(t.doc().selStart(), 4);
        QVERIFY(t.doc().documentDirty());
    }

    void emptyTableInsertsNothing() {
        InEmptyFolder folder;
        // A readable table with no valid entry is not replaced by the shipped one, so the box
        // stays empty and Enter edits nothing.
        QVERIFY(writeFile(folder.file("LATIN1.ISO"), "no tab at all\r\n"));
        Harness t;
        t.setText(QStringLiteral("abc"), 1, 1);
        t.trigger("mnuShowCharSet");
        QWidget* window = symbolWindow(t);
        QCOMPARE(characters(window)->count(), 0);
        QTest::keyClick(characters(window), Qt::Key_Return);
        QCOMPARE(t.doc().text(), QStringLiteral("abc"));
        QVERIFY(!t.doc().documentDirty());
    }

    void closeAndReopen() {
        InEmptyFolder folder;
        QVERIFY(writeFile(folder.file("LATIN1.ISO"), "65\tA\r\n"));
        Harness t;
        QAction* item = t.action(QStringLiteral("mnuShowCharSet"));
        t.trigger("mnuShowCharSet");
        QPointer<QWidget> first = symbolWindow(t);
        // The close box closes the window for good and takes the check mark away.
        QVERIFY(first->close());
        QVERIFY(!item->isChecked());
        // close() only schedules deletion, so qWait(0) and the DeferredDelete dispatch let it run
        // before the QPointer is checked for null.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        // Opened again, the window reads the file again.
        QVERIFY(writeFile(folder.file("LATIN1.ISO"), "66\tB\r\n67\tC\r\n"));
        t.trigger("mnuShowCharSet");
        QVERIFY(item->isChecked());
        QWidget* second = symbolWindow(t);
        QVERIFY(second && second->isVisible());
        // Index 1 is C only if the new two-line file was read, rather than the single A from
        // before.
        QCOMPARE(texts(second)->itemText(1), QStringLiteral("C"));

        // The menu item closes it too.
        QPointer<QWidget> open = second;
        t.trigger("mnuShowCharSet");
        QVERIFY(!item->isChecked());
        // Toggling the item off may hide or delete the window, and either way it is gone once the
        // deferred deletes run.
        QVERIFY(!open || !open->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!open);
    }

    void unreadableTable() {
        InEmptyFolder folder;
        // A folder by the table's name exists but cannot be read as a file.
        QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("LATIN1.ISO")));
        Harness t;
        t.trigger("mnuShowCharSet");
        // There is one message naming the full path and the read error, and the shipped table of
        // 100 entries is used instead.
        QCOMPARE(t.platform.messages.size(), 1);
        const QString text = t.platform.messages[0].text;
        QVERIFY2(text.contains(folder.file("LATIN1.ISO")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("could not be read: ")), qPrintable(text));
        QCOMPARE(characters(symbolWindow(t))->count(), 100);
    }
};

QTEST_MAIN(TestSymbols)
#include "test_symbols.moc"
