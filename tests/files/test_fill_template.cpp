#include "files/document_file.h"
#include "files/fill_template_commands.h"
#include "files/template_dialog.h"
#include "find_control.h"
#include "test_window.h"

#include <QtTest>

namespace {

TemplateFilling& filling(TestWindow& w) {
    return *w.window.findChild<TemplateFilling*>();
}

// What the prompt shows: its question, or "choose:" and the captions of the options shown.
QString shownPrompt(TemplateDialog* prompt) {
    if (control<QWidget>(prompt, "Options")->isHidden())
        return control<QLabel>(prompt, "lbl_Prompt")->text();
    QStringList captions;
    for (int k = 0; k < TemplateDialog::OptionCount; ++k) {
        auto* option =
            control<QRadioButton>(prompt, qPrintable(QStringLiteral("opt_Options(%1)").arg(k)));
        if (!option->isHidden())
            captions << option->text();
    }
    return QStringLiteral("choose:") + captions.join(QLatin1Char('|'));
}

// Types the text as key presses, letters outside ASCII included.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Answers the question up as the user would: "#k" clicks option k, "#" clicks OK with none
// picked, anything else is typed into the answer field and sent with Return.
void answer(TemplateDialog* prompt, const QString& response) {
    if (response.startsWith(QLatin1Char('#'))) {
        if (response.size() > 1)
            QTest::mouseClick(
                control<QRadioButton>(
                    prompt, qPrintable(QStringLiteral("opt_Options(%1)").arg(response.mid(1)))),
                Qt::LeftButton, {}, QPoint(6, 8)); // on the round mark
        QTest::mouseClick(control<QPushButton>(prompt, "Command1"), Qt::LeftButton);
        return;
    }
    auto* field = control<QLineEdit>(prompt, "txt_UserInput");
    typeText(field, response);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class TestFillTemplate : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void placeholders_data();
    void placeholders();
    void promptWindow();
    void editsWhileThePromptIsUp();
    void closeBoxEndsTheRun();

  private:
    // Runs Fill In Template with the answers in turn; the prompts shown, in order.
    QStringList fill(TestWindow& w, QStringList answers);
};

QStringList TestFillTemplate::fill(TestWindow& w, QStringList answers) {
    QStringList shown;
    w.trigger("mnuFillTemplate");
    while (filling(w).running() && !answers.isEmpty()) {
        TemplateDialog* prompt = filling(w).dialog();
        if (!prompt || !prompt->isVisible() || !prompt->queryActive())
            break;
        shown << shownPrompt(prompt);
        answer(prompt, answers.takeFirst());
    }
    return shown;
}

void TestFillTemplate::placeholders_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("filled");
    using L = QStringList;
    // The clock reads 16 December 2026, 9:30, a Wednesday.
    QTest::newRow("three copies, one question")
        << "{Name} and {Name},\r\n{Name}." << L{"Ann"} << L{"Name"} << "Ann and Ann,\r\nAnn.";
    QTest::newRow("directives in any case")
        << "{[date]} {[DATE]} {[Time]} {[version]}" << L{} << L{}
        << "12-16-2026 12-16-2026 09:30:00 Tagsmith v0.99c";
    QTest::newRow("date patterns")
        << "{[date:yyyy]}|{[date:d mmmm, yyyy]}|{[DATE:dddd dd/mm/yy ddd mmm m]}|{[date:h:n y]}"
        << L{} << L{} << "2026|16 December, 2026|Wednesday 16/12/26 Wed Dec 12|h:n y";
    QTest::newRow("choice: the second picked") << "<b>{[choose:red,green,blue]}</b>" << L{"#1"}
                                               << L{"choose:red|green|blue"} << "<b>green</b>";
    QTest::newRow("choice: none picked gives the first")
        << "{[choose:Red,Green]}" << L{"#"} << L{"choose:Red|Green"} << "Red";
    QTest::newRow("choice: seven of nine shown")
        << "{[choose:a,b,c,d,e,f,g,h,i]}" << L{"#6"} << L{"choose:a|b|c|d|e|f|g"} << "g";
    QTest::newRow("options cleared between questions")
        << "{[choose:a,b,c]}{[choose:x,y]}" << L{"#2", "#"} << L{"choose:a|b|c", "choose:x|y"}
        << "cx";
    QTest::newRow("choice ending in commas")
        << "{[choose:a,b,,]}" << L{"#3"} << L{"choose:a|b||"} << "";
    QTest::newRow("empty placeholder") << "x{}y{}" << L{"-"} << L{""} << "x-y-";
    QTest::newRow("question over two lines")
        << "{First\r\nname}!" << L{"Bo"} << L{"First\r\nname"} << "Bo!";
    QTest::newRow("nested: the inner one first") << "{a{b}}" << L{"B", "A"} << L{"b", "aB"} << "A";
    QTest::newRow("a } that closes nothing") << "} {x} }" << L{"X"} << L{"x"} << "} X }";
    QTest::newRow("style sheet and script keep their braces")
        << "<style>p { color: red }</style><SCRIPT type=x>if (a) { b(); }</SCRIPT>{Who}" << L{"me"}
        << L{"Who"} << "<style>p { color: red }</style><SCRIPT type=x>if (a) { b(); }</SCRIPT>me";
    QTest::newRow("a value holding its own placeholder")
        << "{Name} {Name}" << L{"{Name}"} << L{"Name"} << "{Name} {Name}";
    QTest::newRow("braces in a value are never scanned")
        << "{a} {b}" << L{"{b} }", "B"} << L{"a", "b"} << "{b} } B";
    QTest::newRow("nothing after the colon gives the empty value")
        << "({[date:]})({[DATE:})({[choose:]})({[choose:})" << L{} << L{} << "()()()()";
    QTest::newRow("unknown directives take the value before them")
        << "{[foo]}-{Q}-{[bar]}" << L{"q"} << L{"Q"} << "-q-q";
    QTest::newRow("letters beyond Latin-1")
        << QString::fromUtf8("{名前} é {名前}") << L{QString::fromUtf8("→x")}
        << L{QString::fromUtf8("名前")} << QString::fromUtf8("→x é →x");
}

void TestFillTemplate::placeholders() {
    QFETCH(QString, text);
    QFETCH(QStringList, answers);
    TestWindow w;
    w.setText(text);
    QTEST(fill(w, answers), "prompts");
    QVERIFY(!filling(w).running());
    QTEST(w.doc().text(), "filled");
    // After a run that replaced anything the caret is at the start.
    QCOMPARE(w.doc().selStart(), 0);
    QCOMPARE(w.doc().selLength(), 0);
    QVERIFY(w.doc().documentDirty());
    if (TemplateDialog* prompt = filling(w).dialog())
        QVERIFY(prompt->isHidden());
}

void TestFillTemplate::promptWindow() {
    TestWindow w;
    // Without a "}" nothing changes, not even the caret.
    w.setText(QStringLiteral("no {placeholder"), 4);
    w.trigger("mnuFillTemplate");
    QVERIFY(!filling(w).running());
    QCOMPARE(w.doc().text(), QStringLiteral("no {placeholder"));
    QCOMPARE(w.doc().selStart(), 4);
    QVERIFY(!w.doc().documentDirty());

    w.setText(QStringLiteral("Dear {Title & Name},"));
    w.trigger("mnuFillTemplate");
    TemplateDialog* prompt = filling(w).dialog();
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(prompt->objectName(), QStringLiteral("frm_Template"));
    QCOMPARE(prompt->windowTitle(), QStringLiteral("Fill In Template"));
    QVERIFY(!prompt->isModal());
    // The placeholder stays selected in the text while its value is asked for.
    QCOMPARE(w.doc().selText(), QStringLiteral("Title & Name"));
    QCOMPARE(control<QLabel>(prompt, "lbl_Prompt")->text(), QStringLiteral("Title & Name"));
    QCOMPARE(control<QLabel>(prompt, "lbl_Prompt")->textFormat(), Qt::PlainText);
    auto* field = control<QLineEdit>(prompt, "txt_UserInput");
    QVERIFY(field->text().isEmpty());
    QCOMPARE(control<QPushButton>(prompt, "Command1")->text(), QStringLiteral("OK"));
    QVERIFY(control<QPushButton>(prompt, "Command1")->isDefault());
    // Choosing the command again brings the same question forward; no second run starts.
    w.trigger("mnuFillTemplate");
    QCOMPARE(w.window.findChildren<TemplateDialog*>().size(), 1);
    answer(prompt, QStringLiteral("Dr & Mrs Who"));
    QCOMPARE(w.doc().text(), QStringLiteral("Dear Dr & Mrs Who,"));

    // The next question starts with an empty field.
    w.setText(QStringLiteral("{Again}"));
    w.trigger("mnuFillTemplate");
    QVERIFY(field->text().isEmpty());
    QVERIFY(!control<QLabel>(prompt, "lbl_Prompt")->isHidden());
}

void TestFillTemplate::editsWhileThePromptIsUp() {
    TestWindow w;
    w.setText(QStringLiteral("{A} and {B}"));
    w.trigger("mnuFillTemplate");
    TemplateDialog* prompt = filling(w).dialog();
    QCOMPARE(control<QLabel>(prompt, "lbl_Prompt")->text(), QStringLiteral("A"));
    // The window stays usable: the user types at the end, a copy of the placeholder included.
    w.doc().setSelStart(w.doc().length());
    typeText(w.text1(), QStringLiteral(" {A}."));
    QCOMPARE(w.doc().text(), QStringLiteral("{A} and {B} {A}."));
    answer(prompt, QStringLiteral("1"));
    // The answer goes into the text as it stands now, every copy of it.
    QCOMPARE(w.doc().text(), QStringLiteral("1 and {B} 1."));
    QCOMPARE(control<QLabel>(prompt, "lbl_Prompt")->text(), QStringLiteral("B"));
    // A placeholder typed at the start is asked next; the braces of a value stay as they are.
    w.doc().setSelStart(0);
    typeText(w.text1(), QStringLiteral("{C}"));
    answer(prompt, QStringLiteral("{A}"));
    QCOMPARE(control<QLabel>(prompt, "lbl_Prompt")->text(), QStringLiteral("C"));
    answer(prompt, QStringLiteral("3"));
    QVERIFY(!filling(w).running());
    QCOMPARE(w.doc().text(), QStringLiteral("31 and {A} 1."));
}

void TestFillTemplate::closeBoxEndsTheRun() {
    TestWindow w;
    w.setText(QStringLiteral("{A}{B}{C}"));
    w.trigger("mnuFillTemplate");
    TemplateDialog* prompt = filling(w).dialog();
    answer(prompt, QStringLiteral("1"));
    QCOMPARE(control<QLabel>(prompt, "lbl_Prompt")->text(), QStringLiteral("B"));
    QVERIFY(prompt->close());
    QVERIFY(!filling(w).running());
    QVERIFY(prompt->isHidden());
    QCOMPARE(w.doc().text(), QStringLiteral("1{B}{C}"));
    // Escape closes it the same way; a new run asks again what is left.
    w.trigger("mnuFillTemplate");
    QCOMPARE(control<QLabel>(prompt, "lbl_Prompt")->text(), QStringLiteral("B"));
    QTest::keyClick(control<QLineEdit>(prompt, "txt_UserInput"), Qt::Key_Escape);
    QVERIFY(!filling(w).running());
    QCOMPARE(w.doc().text(), QStringLiteral("1{B}{C}"));
}

QTEST_MAIN(TestFillTemplate)
#include "test_fill_template.moc"
