/*
 * Checks the main window as the user meets it: the menu tree, and the place, picture and hint of
 * each button on the toolbar and form bar. It also covers hint panel writes as the mouse moves,
 * help mode, the help window and the layout under each mix of view toggles. The status window, the
 * About window and the state at start are checked too. A new TestWindow is built before each slot
 * and destroyed after it, so no slot sees another's state. describeMenu writes menus in the text
 * form of expectedMenus, and moveMouse delivers mouse moves straight to a widget.
 */
#include "test_window.h"

#include "app/help_window.h"
#include "app/hint_panel.h"
#include "core/picture_button.h"
#include "core/status_window.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

// The menus as the user sees them, one line per item: path, name, caption, keys, marks.
const char* const expectedMenus = R"(&File | mnuFile
  mnuNew | &New | Ctrl+N
  mnuSave | &Save | Ctrl+S
  mnuSaveAs | Save &As |
  mnuSaveTemplate | Save As Temp&late |
  mnuOpen | &Open | Ctrl+O
  mnuOpenTemplate | Open &Template |
  mnuPrint | &Print | Ctrl+P
  -
  mnuPreferences | Properties |
  -
  mnuDocument(0) |  | hidden
  mnuDocument(1) |  | hidden
  mnuDocument(2) |  | hidden
  mnuDocument(3) |  | hidden
  -
  mnuExit | E&xit | Ctrl+Q
&Edit | mnuEdit
  mnuUndo | &Undo | Ctrl+Z
  mnuCut | Cu&t | Ctrl+X; Shift+Del
  mnuCopy | &Copy | Ctrl+C
  mnuPaste | &Paste | Ctrl+V; Shift+Ins
  mnuSelectAll | Select &All | Ctrl+A
  -
  mnuSelectTag | &Select Tag | F2
  mnuEraseTag | &Erase Tag | Alt+Backspace
  mnuFind | &Find | Ctrl+F
  mnuFindNext | Find &Next | F3
  mnuSearchReplace | &Replace | Ctrl+H
  -
  mnuSuggestTags | &Suggest Tags | | checked
  mnuShowSuggestions | Show Suggestio&ns | Ctrl+Space
  mnuAutoCloseTags | Auto-&Close Tags | | unchecked
  mnuMatchingTag | &Matching Tag | Ctrl+Shift+M
&View | mnuView
  mnuToolbar | &Toolbar | | checked
  mnuViewFormBar | &Form Bar | | unchecked
  -
  mnuWordWrap | &Word Wrap | | checked
  mnuSyntaxColoring | Syntax &Coloring | | checked
  mnuLineNumbers | &Line Numbers | | checked
  mnuValidateAsYouType | Validate as You &Type | | checked
  -
  mnuZoomIn | Zoom &In | Ctrl++; Ctrl+=
  mnuZoomOut | Zoom &Out | Ctrl+-
  mnuZoomReset | &Reset Zoom | Ctrl+0
  -
  mnuLivePreview | &Live Preview | F5 | unchecked
  mnuRefreshLivePreview | Refres&h Live Preview | Shift+F5
  mnuPreviewFollowsCaret | Preview &Follows Caret | | checked
&Insert | mnuInsert
  mnuLineBreak | Line &Break | Ctrl+Ins
  mnuParagraph | &Paragraph Break |
  mnuInsertImage | &Image File | Ctrl+G
  mnuShowCharSet | &Symbol | | unchecked
  mnuSignDocument | Si&gnature |
  mnuLastModified | &Last-Modified Date |
  mnuImport | &Text File |
F&ormat | mnuFormat
  mnuTextStyles | &Character... |
  mnuFormatParagraph | &Paragraph... |
  mnuTitle | &Title | Ctrl+T
  mnuHeadings | &Headings >
    mnuH1 | 1 |
    mnuH2 | 2 |
    mnuH3 | 3 |
    mnuH4 | 4 |
    mnuH5 | 5 |
    mnuH6 | 6 |
  mnuQuikFormat | &QuikFormat >
    mnuBold | &Bold | Ctrl+B
    mnuItalic | &Italic | Ctrl+I
    mnuUnderline | &Underline | Ctrl+U
    mnuTypewrit | &Typewriter | Ctrl+M
    mnuPreFormat | &Preformat |
    mnuEmphasis | &Emphasized | Ctrl+E
    mnuStrong | St&rong |
  mnuFontSize | Change &Font Size | F4
&Tools | mnuTools
  mnuLayout | &Layout >
    mnuInsertHR | Insert &Horizontal Rule |
  mnuHTML | &HTML >
    mnuInsertLi | &List Item | Ctrl+L
    mnuInsertAnchor | &Anchor |
    mnuInsertLink | Lin&k |
  mnuFillTemplate | Fill In &Template |
  mnuStickler | &Stickler | F7
  mnuValidate | &Validate | Ctrl+Shift+V
  mnuNextProblem | &Next Problem | F8
  mnuPreviousProblem | &Previous Problem | Shift+F8
  mnuTidyUp | &Tidy Up |
  mnuEntitler | &Entitler 1.0 | Shift+F7 | unchecked
  mnuJumpAnchor | &Jump to Anchor | Ctrl+J
  mnuExtractURLs | E&xtract URLs |
  mnuNetscapeDDE | Open Netscape &DDE |
  mnuAutoSave | &Autosave | | unchecked
  mnuInsertURL | Insert Custom &URL |
  mnuInsertComment | Insert &Comment |
T&able | mnuTable
  mnuStartTable | New &Table |
  mnuInsertTableData | New &Cell |
  mnuRowTerminator | New &Line |
For&m | mnuForm
  mnuStartForm | New &Form |
  mnuInsertInput | New &Input |
&Help | mnuHelp
  mnuHelpContents | &Contents | F1
  mnuAbout | &About... | Shift+F1
&Adjust List Item | mnuListItem
  mnuStandardLI | &Standard | | checked
  mnuDiscLI | &Disc | | unchecked
  mnuSquareLI | S&quare | | unchecked
  mnuCircleLI | &Circle | | unchecked
&Adjust Horizontal Rule | mnuAdjustHR
  mnuStandardHR | &Standard (<HR>) | | checked
  mnuSpecialHR | S&pecial (<HR WIDTH SIZE>) | | unchecked
  mnuHRImage | &Image... | | unchecked)";

// Writes one line per item in the form of expectedMenus. A separator is "-"; a submenu is "name |
// caption >", followed by its items two spaces deeper. An item is "name | caption |", then its
// shortcuts joined by "; ", its check mark, and "hidden" when it is not visible.
void describeMenu(const QMenu* menu, const QString& indent, QStringList& lines) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + "-";
        } else if (action->menu()) {
            lines << indent + action->menu()->objectName() + " | " + action->text() + " >";
            describeMenu(action->menu(), indent + "  ", lines);
        } else {
            QString line = indent + action->objectName() + " | " + action->text() + " |";
            const QString keys = QKeySequence::listToString(action->shortcuts());
            if (!keys.isEmpty())
                line += " " + keys;
            // mnuLivePreview, with F5, becomes "mnuLivePreview | &Live Preview | F5 | unchecked";
            // mnuSuggestTags, with no keys, gets " | " straight after the caption's bar:
            // "mnuSuggestTags | &Suggest Tags | | checked".
            if (action->isCheckable())
                line += QString(keys.isEmpty() ? "" : " |") + (keys.isEmpty() ? " | " : " ") +
                        (action->isChecked() ? "checked" : "unchecked");
            // Hidden items keep their empty caption, giving "mnuDocument(0) |  | hidden" with two
            // spaces.
            if (!action->isVisible())
                line += " hidden";
            lines << line;
        }
    }
}

// Sends a move with no buttons held straight to the widget, with local and global positions, so
// its handlers run at once without a real pointer or the event loop.
void moveMouse(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWindow> w;
    // Found by object name; findChild gives null when no child has it.
    HintPanel* panel() { return w->window.findChild<HintPanel*>("MainPanel"); }
    QWidget* widget(const char* name) { return w->window.findChild<QWidget*>(name); }
    PictureButton* button(const char* name) { return w->window.button(name); }

  private slots:
    void init() { w = std::make_unique<TestWindow>(); }
    void cleanup() { w.reset(); }

    // Walks the menu bar's menus, then two pop-up menus that are not on the bar, and compares the
    // result with expectedMenus.
    void menuTree() {
        QStringList lines;
        for (QAction* top : w->window.menuBar()->actions()) {
            lines << top->menu()->title() + " | " + top->menu()->objectName();
            describeMenu(top->menu(), "  ", lines);
        }
        for (const char* name : {"mnuListItem", "mnuAdjustHR"}) {
            QMenu* popup = w->window.popupMenu(name);
            QVERIFY(popup);
            lines << popup->title() + " | " + name;
            describeMenu(popup, "  ", lines);
        }
        QString expected = QString::fromUtf8(expectedMenus);
        expected.replace("checked-not", "unchecked");
        const QStringList want = expected.split('\n');
        // Lines are compared one at a time up to the shorter list, so a failure names the first
        // differing line; the counts are compared only afterwards.
        for (int i = 0; i < std::min(lines.size(), want.size()); ++i)
            QCOMPARE(lines[i], want[i]);
        QCOMPARE(lines.size(), want.size());
    }

    void toolbarButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("hint");
        // Two rows of fifteen buttons at 24-pixel steps from (4, 4): btn_Link, row 0 column 8, is
        // expected at x = 4 + 24 × 8 = 196, y = 4. Most are 22×22, btn_Tools is 38×22 and btn_Help
        // 24×21. Buttons without an entry in hints expect an empty hint.
        const char* rows[2][15] = {
            {"btn_New", "btn_Print", "btn_Bold", "btn_Italics", "btn_Underline", "btn_Preformat",
             "btn_NewParagraph", "btn_NewLine", "btn_Link", "btn_EraseTag", "btn_ColorAdjust",
             "btn_Bullets", "btn_LIPicture", "btn_NetscapeDDE", "btn_Tools"},
            {"btn_Save", "btn_Load", "btn_Emphasis", "btn_Strong", "btn_Typewriter", "btn_Comment",
             "btn_HorizontalRule", "btn_Picture", "btn_Anchor", "btn_Preview", "btn_GifView",
             "btn_StartOrderedList", "btn_StartList", "btn_CustomURL", "btn_Help"}};
        const QMap<QString, QString> hints = {
            {"btn_Bold", "(Ctrl+B)  Enables Bold Type"},
            {"btn_Italics", "(Ctrl+I)  Enables Italic Type"},
            {"btn_Underline", "(Ctrl+U)  Enables Underlined Type"},
            {"btn_Preformat", "(Ctrl+P)  Marks Preformatted Text"},
            {"btn_Emphasis", "(Ctrl+E)  Enables Emphasized Type"},
            {"btn_Strong", "Enables Strongly Emphasized Type"},
            {"btn_Typewriter", "(Ctrl+M)  Enables Monospaced Type"},
            {"btn_NewParagraph", "Inserts a Paragraph Break"},
            {"btn_NewLine", "(Ctrl+Return)  Inserts a Line Break"},
            {"btn_HorizontalRule", "Inserts a Horizontal Rule"},
            {"btn_Bullets", "Inserts a List Item"},
            {"btn_StartList", "Starts a Bulleted List"},
            {"btn_StartOrderedList", "Starts a Numbered List"},
            {"btn_LIPicture", "Converts Bullets to Images"},
            {"btn_Link", "Creates a Hypertext Link"},
            {"btn_Anchor", "Inserts a Hypertext Anchor"},
            {"btn_Picture", "Inserts an Inline Image"},
            {"btn_Comment", "Inserts a Comment"},
            {"btn_ColorAdjust", "Adjusts Document Colors"},
            {"btn_Tools", "Activates User Tools"},
            {"btn_EraseTag", "Erases tag"},
            {"btn_CustomURL", "Inserts a Custom URL"},
            {"btn_Preview", "Previews Document"},
            {"btn_NetscapeDDE", "Opens a Netscape DDE Connection"},
            {"btn_GifView", "Previews Image"},
            {"btn_OpenForm", "Creates a New Form"},
            {"btn_CheckBox", "Inserts a Checkbox"},
            {"btn_RadioButton", "Inserts a Radio Button"},
            {"btn_Hidden", "Inserts a Hidden Input field"},
            {"btn_Password", "Inserts a Password Field"},
            {"btn_TextArea", "Inserts a Text Area"},
            {"btn_TextBox", "Inserts a Text Box"},
            {"btn_Select", "Inserts an Option List"},
            {"btn_Option", "Inserts a new Option"},
        };
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 15; ++column) {
                const QString name = rows[row][column];
                QSize size(22, 22);
                if (name == "btn_Tools")
                    size = QSize(38, 22);
                if (name == "btn_Help")
                    size = QSize(24, 21);
                QTest::newRow(rows[row][column])
                    << name << "Toolbar" << QRect(QPoint(4 + 24 * column, 4 + 24 * row), size)
                    << hints.value(name);
            }
        }
        const char* form[] = {"btn_OpenForm", "btn_CheckBox", "btn_RadioButton",
                              "btn_Hidden",   "btn_Password", "btn_TextArea",
                              "btn_TextBox",  "btn_Select",   "btn_Option"};
        // The form bar's first step is wider than the others.
        const int formLeft[] = {4, 32, 56, 80, 104, 128, 152, 176, 200};
        for (int i = 0; i < 9; ++i)
            QTest::newRow(form[i]) << QString(form[i]) << "FormBar" << QRect(formLeft[i], 4, 22, 22)
                                   << hints.value(form[i]);
    }
    // Each button must sit on the named bar at the expected place and size, carry the expected
    // hint and have a picture.
    void toolbarButtons() {
        QFETCH(QString, name);
        QFETCH(QString, bar);
        QFETCH(QRect, geometry);
        QFETCH(QString, hint);
        PictureButton* b = w->window.button(name);
        QVERIFY(b);
        QCOMPARE(b->parentWidget()->objectName(), bar);
        QCOMPARE(b->geometry(), geometry);
        QCOMPARE(b->hint(), hint);
        QVERIFY2(!b->icon().isNull(), "every button has a picture");
    }

    // Counts panel writes through captionWritten while the mouse moves. Bold writes 1, Bold again
    // nothing, Italic 2. New and Help have no hint, and they, the panel and the form bar's empty
    // part leave caption and count alone. An empty toolbar point clears the caption (3), again
    // nothing, Strong writes 4 and the editor's viewport clears it (5).
    void hints() {
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        QSignalSpy writes(panel(), &HintPanel::captionWritten);
        // Both {3, 3} and {10, 10} lie inside the same 22×22 button.
        moveMouse(button("btn_Bold"), {3, 3});
        QCOMPARE(panel()->caption(), QString("(Ctrl+B)  Enables Bold Type"));
        moveMouse(button("btn_Bold"), {10, 10}); // same button: not written again
        QCOMPARE(writes.count(), 1);
        moveMouse(button("btn_Italics"), {5, 5});
        QCOMPARE(panel()->caption(), QString("(Ctrl+I)  Enables Italic Type"));
        QCOMPARE(writes.count(), 2);
        moveMouse(button("btn_New"), {5, 5}); // no hint: left as it was
        moveMouse(button("btn_Help"), {5, 5});
        moveMouse(panel(), {5, 5});
        // The form bar is shown first so that it can take the move.
        w->trigger("mnuViewFormBar");
        // The form bar's last button ends at 200 + 22 = 222, so x = 300 is past every button.
        moveMouse(widget("FormBar"), {300, 10});
        QCOMPARE(panel()->caption(), QString("(Ctrl+I)  Enables Italic Type"));
        QCOMPARE(writes.count(), 2);
        // The toolbar's first row ends with btn_Tools at 4 + 24 × 14 = 340, 38 wide, so at 378; x
        // = 400 with y = 10 is between buttons.
        moveMouse(widget("Toolbar"), {400, 10}); // between buttons: cleared
        QCOMPARE(panel()->caption(), QString());
        moveMouse(widget("Toolbar"), {400, 12}); // already empty: not written again
        QCOMPARE(writes.count(), 3);
        moveMouse(button("btn_Strong"), {5, 5});
        QCOMPARE(panel()->caption(), QString("Enables Strongly Emphasized Type"));
        moveMouse(w->text1()->viewport(), {20, 20});
        QCOMPARE(panel()->caption(), QString());
        QCOMPARE(writes.count(), 5);
    }

    void helpMode_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("message");
        // Each trigger leads either to a help topic, recorded by the platform, or to a message
        // shown instead; a button and a menu item for the same style share a topic.
        QTest::newRow("Bold button") << "btn_Bold"
                                     << "bold"
                                     << "";
        QTest::newRow("Bold menu item") << "mnuBold"
                                        << "bold"
                                        << "";
        QTest::newRow("Italic menu item") << "mnuItalic"
                                          << "italics"
                                          << "";
        QTest::newRow("Underline menu item") << "mnuUnderline"
                                             << "formatting"
                                             << "";
        QTest::newRow("Strong button") << "btn_Strong"
                                       << "formatting"
                                       << "";
        QTest::newRow("Line break menu item")
            << "mnuLineBreak"
            << ""
            << "The New Line Button allows you to insert a Carraige-Return Line-Feed pair in your "
               "HTML Documents.";
    }
    // In help mode a trigger only shows help: the text, the selection (1, 1) and the clean state
    // stay, and the topic is recorded or one message with an OK button is shown. The mode stays on
    // after use. A second Help click ends it and restores the arrow cursor, after which the item
    // (mnuBold for button rows) edits the document again.
    void helpMode() {
        QFETCH(QString, trigger);
        QFETCH(QString, topic);
        QFETCH(QString, message);
        w->setText("abc", 1, 1);
        button("btn_Help")->click();
        QVERIFY(w->window.helpMode());
        QCOMPARE(w->window.cursor().shape(), Qt::WhatsThisCursor);
        w->run(trigger);
        QCOMPARE(w->doc().text(), QString("abc"));
        QCOMPARE(w->doc().selStart(), 1);
        QCOMPARE(w->doc().selLength(), 1);
        QVERIFY(!w->doc().documentDirty());
        QCOMPARE(w->platform.helpTopics, topic.isEmpty() ? QStringList() : QStringList{topic});
        if (message.isEmpty()) {
            QVERIFY(w->platform.messages.isEmpty());
        } else {
            QCOMPARE(w->platform.messages.size(), 1);
            QCOMPARE(w->platform.messages[0].text, message);
            QCOMPARE(w->platform.messages[0].buttons, Platform::Buttons::Ok);
        }
        QVERIFY(w->window.helpMode()); // stays down until clicked again
        button("btn_Help")->click();
        QVERIFY(!w->window.helpMode());
        QCOMPARE(w->window.cursor().shape(), Qt::ArrowCursor);
        w->window.action(trigger.startsWith("btn_") ? "mnuBold" : trigger)->trigger();
        QVERIFY(w->doc().documentDirty());
    }

    void helpWindow_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("exists");
        for (const char* keyword : {"bold", "italics", "formatting", "color", "TagErase"})
            QTest::newRow(keyword) << QString(keyword) << true;
        QTest::newRow("unknown") << "no-such-topic" << false;
    }
    // topicPage is empty only for the unknown keyword; showTopic still shows the window, then with
    // a "no help topic" notice, and showContents then gives some text.
    void helpWindow() {
        QFETCH(QString, keyword);
        QFETCH(bool, exists);
        QCOMPARE(!HelpWindow::topicPage(keyword).isEmpty(), exists);
        HelpWindow help;
        help.showTopic(keyword);
        QVERIFY(help.isVisible());
        QCOMPARE(help.shownText().contains("There is no help topic for \"" + keyword + "\""),
                 !exists);
        help.showContents();
        QVERIFY(!help.shownText().isEmpty());
    }

    void helpContents() {
        // The contents item must call the platform's help contents exactly once.
        w->trigger("mnuHelpContents");
        QCOMPARE(w->platform.helpContents, 1);
    }

    void viewTogglesAndLayout_data() {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("formBar");
        QTest::newRow("toolbar only") << true << false;
        QTest::newRow("both bars") << true << true;
        QTest::newRow("form bar only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    // For each mix of toggles, the bars stack from the top of the central widget, the toolbar 53
    // pixels high and the form bar 29. The editor starts below them, and editor and hint panel
    // fill the rest at full width. With both bars shown, the form bar starts at 53 and the editor
    // at 82.
    void viewTogglesAndLayout() {
        QFETCH(bool, toolbar);
        QFETCH(bool, formBar);
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        // The toolbar starts shown and the form bar hidden, so each is toggled only when the row
        // wants the other state.
        if (!toolbar)
            w->trigger("mnuToolbar");
        if (formBar)
            w->trigger("mnuViewFormBar");
        QCOMPARE(w->window.action("mnuToolbar")->isChecked(), toolbar);
        QCOMPARE(w->window.action("mnuViewFormBar")->isChecked(), formBar);
        QWidget* bar = widget("Toolbar");
        QWidget* form = widget("FormBar");
        QCOMPARE(bar->isVisible(), toolbar);
        QCOMPARE(form->isVisible(), formBar);
        // Geometry is read only after pending layout events have been handled.
        QApplication::processEvents();
        const QWidget* client = w->window.centralWidget();
        int top = 0;
        if (toolbar) {
            QCOMPARE(bar->geometry(), QRect(0, 0, client->width(), 53));
            top = 53;
        }
        if (formBar) {
            QCOMPARE(form->geometry(), QRect(0, top, client->width(), 29));
            top += 29;
        }
        QCOMPARE(w->text1()->geometry().top(), top);
        QCOMPARE(w->text1()->width(), client->width());
        // bottom() is a rectangle's last pixel row, so adding 1 checks that the panel starts right
        // under the editor and ends on the client's last row, with no gap.
        QCOMPARE(w->text1()->geometry().bottom() + 1, panel()->geometry().top());
        QCOMPARE(panel()->geometry().bottom() + 1, client->height());
        QCOMPARE(panel()->width(), client->width());

        w->window.resize(w->window.width(), 40); // lower than the bars: no negative height
        QApplication::processEvents();
        QVERIFY(w->text1()->height() >= 0);
    }

    // showStatus creates the status window on first use and afterwards only changes its message.
    // The window has no close button, and hideStatus destroys it, so neither statusWindow nor
    // findChild finds one.
    void statusWindow() {
        w->window.statusReporter().showStatus("Loading Document:");
        StatusWindow* status = w->window.statusWindow();
        QVERIFY(status && status->isVisible());
        QCOMPARE(status->windowTitle(), QString("Status"));
        QCOMPARE(status->objectName(), QString("frm_Status"));
        auto* label = status->findChild<QLabel*>("lbl_Status");
        QCOMPARE(label->text(), QString("Loading Document:"));
        // Fixed in size, with the label centred, word-wrapped and filling it inside the margins
        // a layout would keep.
        QCOMPARE(status->size(), QSize(206, 101));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        // Asks the window's own style for each layout margin; the label must fill the window's
        // rect shrunk by the left, top, right and bottom margins.
        const auto margin = [status](QStyle::PixelMetric metric) {
            return status->style()->pixelMetric(metric, nullptr, status);
        };
        QCOMPARE(label->geometry(),
                 status->rect().adjusted(margin(QStyle::PM_LayoutLeftMargin),
                                         margin(QStyle::PM_LayoutTopMargin),
                                         -margin(QStyle::PM_LayoutRightMargin),
                                         -margin(QStyle::PM_LayoutBottomMargin)));
        w->window.statusReporter().showStatus("Saving");
        QCOMPARE(w->window.statusWindow(), status);
        QCOMPARE(status->message(), QString("Saving"));
        QVERIFY(!(status->windowFlags() & Qt::WindowCloseButtonHint));
        w->window.statusReporter().hideStatus();
        QVERIFY(!w->window.statusWindow());
        QVERIFY(!w->window.findChild<StatusWindow*>());
    }

    // A window of its own with items of the same names (the URL manager's File menu) leaves the
    // main window's as they are.
    void ownItemsKeepTheirNames() {
        // The manager is found as a child of the main window, yet the main window's mnuOpen keeps
        // its caption and its parent.
        w->run("btn_CustomURL");
        auto* manager = w->window.findChild<QMainWindow*>("frm_URL");
        QVERIFY(manager && manager->isVisible());
        QVERIFY(manager->findChild<QAction*>("mnuOpen"));
        QCOMPARE(w->window.action("mnuOpen")->text(), QString("&Open"));
        QVERIFY(w->window.action("mnuOpen")->parent() == &w->window);
    }

    // The About window opens without being modal, and its OK button hides it.
    void aboutWindow() {
        w->trigger("mnuAbout");
        auto* about = w->window.findChild<QWidget*>("frm_About");
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QString("About Tagsmith"));
        QVERIFY(!about->isModal());
        QVERIFY(about->findChild<QLabel*>("lbl_License")
                    ->text()
                    .contains("GNU General Public License, version 3 or later"));
        about->findChild<QPushButton*>("btn_OK")->click();
        QVERIFY(!about->isVisible());
    }

    // At start help mode is off, the autosave timer exists but is stopped, the form bar is hidden,
    // the document is clean with CR LF line ends, and word wrap is on.
    void startState() {
        QCOMPARE(w->window.windowTitle(), QString("Tagsmith v0.99c"));
        QCOMPARE(w->window.objectName(), QString("frm_Main"));
        QVERIFY(!w->window.helpMode());
        QVERIFY(w->window.findChild<QTimer*>("tmr_Autosave"));
        QVERIFY(!w->window.autosaveTimer()->isActive());
        QVERIFY(widget("FormBar")->isHidden());
        QVERIFY(!w->doc().documentDirty());
        QCOMPARE(w->doc().lineEnd(), QString("\r\n"));
        QVERIFY(w->text1()->wordWrap());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
