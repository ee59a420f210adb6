/*
 * Drives the modeless Color dialog that btn_ColorAdjust opens through `t.run`. The dialog has four
 * groups of three scroll bars, holding the red, green and blue values for background, text, links
 * and used links. Three sample labels repaint as the bars move. Accept/Imbed rewrites the first
 * <body tag in the document into an upper-case BODY tag carrying those colours, or a background
 * image in place of bgcolor. When no usable tag is found, it beeps and shows a message instead.
 * The dialog object is reused, so the colours and image stay between showings; in help mode the
 * button shows a help topic instead of the dialog.
 */
#include "dialogs/color_commands.h"
#include "feature_harness.h"
#include "find_control.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using Harness = HarnessWith<ColorCommands>;

namespace {

QDialog* colorDialog(Harness& t) {
    return t.window.findChild<QDialog*>(QStringLiteral("ColorForm"));
}

// Bar names take the form Mixer(index), for example "BackRGB(2)". As `mix` shows, index 0 is red,
// 1 is green and 2 is blue.
QScrollBar* bar(QDialog* dialog, const char* mixer, int index) {
    const QByteArray name =
        QStringLiteral("%1(%2)").arg(QLatin1String(mixer)).arg(index).toLatin1();
    return control<QScrollBar>(dialog, name.constData());
}

// Sets all three bars of one mixer, which moves that mixer's sample colour in one call.
void mix(QDialog* dialog, const char* mixer, const QColor& color) {
    bar(dialog, mixer, 0)->setValue(color.red());
    bar(dialog, mixer, 1)->setValue(color.green());
    bar(dialog, mixer, 2)->setValue(color.blue());
}

// A sample's background is its palette's Window colour; `foreground` reads the WindowText colour
// of the same palette.
QColor background(QDialog* dialog, const char* sample) {
    return control<QLabel>(dialog, sample)->palette().color(QPalette::Window);
}

QColor foreground(QDialog* dialog, const char* sample) {
    return control<QLabel>(dialog, sample)->palette().color(QPalette::WindowText);
}

} // namespace

class TestColors : public QObject {
    Q_OBJECT

  private slots:
    void dialogControls() {
        Harness t;
        const QColor systemText = QApplication::palette().color(QPalette::WindowText);
        t.run(QStringLiteral("btn_ColorAdjust"));
        QDialog* dialog = colorDialog(t);
        QVERIFY(dialog && dialog->isVisible());
        // The dialog is modeless and has neither a title bar nor a close button, so it is left
        // through its two buttons or Esc.
        QVERIFY(!dialog->isModal());
        QVERIFY(!(dialog->windowFlags() & Qt::WindowTitleHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        const char* frames[] = {"Background", "Text", "Links", "Used Links"};
        const char* mixers[] = {"BackRGB", "TextRGB", "LinkRGB", "VLinkRGB"};
        // Starting values per mixer in red, green, blue order: black background and text, blue
        // links, and magenta used links.
        const int initial[4][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 255}, {255, 0, 255}};
        for (int m = 0; m < 4; ++m) {
            auto* frame = bar(dialog, mixers[m], 0)->parentWidget();
            QCOMPARE(qobject_cast<QGroupBox*>(frame)->title(), QString::fromLatin1(frames[m]));
            for (int i = 0; i < 3; ++i) {
                QScrollBar* b = bar(dialog, mixers[m], i);
                QCOMPARE(b->parentWidget(), frame);
                QCOMPARE(b->orientation(), Qt::Vertical);
                QCOMPARE(b->minimum(), 0);
                QCOMPARE(b->maximum(), 255);
                QCOMPARE(b->singleStep(), 1);
                // A click in the track moves a bar by 2, while an arrow moves it by 1.
                QCOMPARE(b->pageStep(), 2);
                QCOMPARE(b->value(), initial[m][i]);
            }
        }
        QCOMPARE(control<QLabel>(dialog, "ColorSample")->text(),
                 QStringLiteral("This text has all the properties of the HTML text."));
        QVERIFY(control<QLabel>(dialog, "ColorSample")->wordWrap());
        QCOMPARE(control<QLabel>(dialog, "LinkSample")->text(), QStringLiteral("Clean Link"));
        QCOMPARE(control<QLabel>(dialog, "VLinkSample")->text(), QStringLiteral("Used Link"));
        for (const char* sample : {"ColorSample", "LinkSample", "VLinkSample"})
            QCOMPARE(background(dialog, sample), QColor(Qt::black));
        // The text sample starts in the application palette's text colour, not the black that the
        // Text bars show.
        QCOMPARE(foreground(dialog, "ColorSample"), systemText);
        QCOMPARE(foreground(dialog, "LinkSample"), QColor(Qt::blue));
        QCOMPARE(foreground(dialog, "VLinkSample"), QColor(Qt::magenta));
        QCOMPARE(control<QLabel>(dialog, "Label2")->text(), QStringLiteral("Background Image:"));
        QCOMPARE(control<QLineEdit>(dialog, "txt_Background")->text(), QString());
        QCOMPARE(control<QPushButton>(dialog, "Command1")->text(), QStringLiteral("Accept/Imbed"));
        QCOMPARE(control<QPushButton>(dialog, "Command2")->text(), QStringLiteral("Cancel"));
    }

    // In help mode the button records the help topic "color" and no dialog is created.
    void helpMode() {
        Harness t;
        t.helpMode = true;
        t.run(QStringLiteral("btn_ColorAdjust"));
        QCOMPARE(t.platform.helpTopics, QStringList{QStringLiteral("color")});
        QVERIFY(!colorDialog(t));
    }

    void samplesFollowTheBars() {
        Harness t;
        t.run(QStringLiteral("btn_ColorAdjust"));
        QDialog* dialog = colorDialog(t);
        // An arrow click moves a bar by one, a click in its track by two.
        bar(dialog, "BackRGB", 1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        bar(dialog, "BackRGB", 2)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        for (const char* sample : {"ColorSample", "LinkSample", "VLinkSample"})
            QCOMPARE(background(dialog, sample), QColor(0, 1, 2));
        mix(dialog, "TextRGB", QColor(10, 20, 30));
        QCOMPARE(foreground(dialog, "ColorSample"), QColor(10, 20, 30));
        mix(dialog, "LinkRGB", QColor(40, 50, 60));
        QCOMPARE(foreground(dialog, "LinkSample"), QColor(40, 50, 60));
        mix(dialog, "VLinkRGB", QColor(70, 80, 90));
        QCOMPARE(foreground(dialog, "VLinkSample"), QColor(70, 80, 90));
        // The background stays under the new text colours.
        QCOMPARE(background(dialog, "LinkSample"), QColor(0, 1, 2));
    }

    // `colorValue` writes "#" followed by two upper-case hex digits per channel, each padded to
    // two. For example, (10, 171, 15) becomes 0A, AB and 0F.
    void colorValues_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("value");
        QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
        QTest::newRow("red 255, green 8, blue 0") << QColor(255, 8, 0) << "#FF0800";
        QTest::newRow("10 with a leading zero") << QColor(10, 171, 15) << "#0AAB0F";
        QTest::newRow("white") << QColor(255, 255, 255) << "#FFFFFF";
    }
    void colorValues() {
        QFETCH(QColor, color);
        QFETCH(QString, value);
        QCOMPARE(colorValue(color), value);
    }

    void accept_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QString>("expected");
        const QString defaults = QStringLiteral(
            "<BODY bgcolor=\"#000000\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\">");
        // The first body tag, attributes and all, is replaced by BODY with bgcolor, text, link and
        // vlink in that order. The text around it is kept.
        QTest::newRow("initial values")
            << "<html><body>x</body>"
            << "" << QColor(0, 0, 0) << "<html>" + defaults + "x</body>";
        // The tag name matches in any case, and attributes that run across a CR LF are replaced
        // along with it.
        QTest::newRow("mixed case with attributes") << "<BoDy bgcolor=white\r\n text=red>x"
                                                    << "" << QColor(0, 0, 0) << defaults + "x";
        QTest::newRow("mixed background")
            << "<body>"
            << "" << QColor(255, 8, 10)
            << "<BODY bgcolor=\"#FF080A\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\">";
        // A background image takes the place of bgcolor whatever the background bars hold. The
        // name is written exactly as typed, quotes included.
        QTest::newRow("background image, no bgcolor")
            << "<body>"
            << "bg \"x\".gif" << QColor(255, 8, 10)
            << "<BODY background=\"bg \"x\".gif\" text=\"#000000\" link=\"#0000FF\" "
               "vlink=\"#FF00FF\">";
        // These rows pin down which text is rewritten: a longer tag name that starts with "body"
        // counts, a comment is not skipped, and only the first match changes.
        QTest::newRow("a tag that begins with body") << "<bodyguard a>"
                                                     << "" << QColor(0, 0, 0) << defaults;
        QTest::newRow("inside a comment")
            << "<!-- <body> --><body>"
            << "" << QColor(0, 0, 0) << "<!-- " + defaults + " --><body>";
        QTest::newRow("only the first") << "<body a><body b>"
                                        << "" << QColor(0, 0, 0) << defaults + "<body b>";
    }
    void accept() {
        QFETCH(QString, text);
        QFETCH(QString, image);
        QFETCH(QColor, back);
        QFETCH(QString, expected);
        Harness t;
        // The selection covers the last character before Accept, and afterwards it collapses to 0
        // in every row.
        t.setText(text, text.size() - 1, 1);
        t.run(QStringLiteral("btn_ColorAdjust"));
        QDialog* dialog = colorDialog(t);
        mix(dialog, "BackRGB", back);
        QTest::keyClicks(control<QLineEdit>(dialog, "txt_Background"), image);
        control<QPushButton>(dialog, "Command1")->click();
        QCOMPARE(t.doc().text(), expected);
        QCOMPARE(t.doc().selStart(), 0);
        QCOMPARE(t.doc().selLength(), 0);
        QVERIFY(t.doc().documentDirty());
        QVERIFY(!dialog->isVisible());
        // A successful accept shows no message and makes no beep.
        QCOMPARE(t.platform.messages.size(), 0);
        QCOMPARE(t.platform.beeps, 0);
    }

    // Text with no body tag gives one message, and a <body that never reaches ">" gives another.
    void failures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no body tag") << "<html><bod>x"
                                     << "No existing <BODY> tag; cannot assign colors";
        QTest::newRow("empty text") << ""
                                    << "No existing <BODY> tag; cannot assign colors";
        QTest::newRow("body never closed") << "<html><body bgcolor=white"
                                           << "<BODY> tag is open; cannot assign colors";
        // The tag name matches in upper case even when the text ends right after it.
        QTest::newRow("upper case at the very end") << "x <BODY"
                                                    << "<BODY> tag is open; cannot assign colors";
    }
    void failures() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Harness t;
        t.setText(text, 1, 0);
        t.run(QStringLiteral("btn_ColorAdjust"));
        QDialog* dialog = colorDialog(t);
        control<QPushButton>(dialog, "Command1")->click();
        // Each failure beeps once and shows one OK message titled "Color Values". It also hides
        // the dialog and leaves the text and its saved state untouched.
        QCOMPARE(t.platform.beeps, 1);
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, message);
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("Color Values"));
        QCOMPARE(t.platform.messages[0].buttons, Platform::Buttons::Ok);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(t.doc().text(), text);
        QVERIFY(!t.doc().documentDirty());
    }

    void cancelKeepsTheChoices() {
        Harness t;
        t.setText(QStringLiteral("<body>"), 2, 0);
        t.run(QStringLiteral("btn_ColorAdjust"));
        QDialog* dialog = colorDialog(t);
        mix(dialog, "TextRGB", QColor(1, 2, 3));
        QTest::keyClicks(control<QLineEdit>(dialog, "txt_Background"), QStringLiteral("a.gif"));
        // Command2 is Cancel; it hides the dialog without editing the document.
        control<QPushButton>(dialog, "Command2")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(t.doc().text(), QStringLiteral("<body>"));
        QVERIFY(!t.doc().documentDirty());

        // Shown again, the dialog holds the last colours and image; Esc cancels as well.
        t.run(QStringLiteral("btn_ColorAdjust"));
        QCOMPARE(colorDialog(t), dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(bar(dialog, "TextRGB", 2)->value(), 3);
        QCOMPARE(control<QLineEdit>(dialog, "txt_Background")->text(), QStringLiteral("a.gif"));
        // Esc sent to the dialog closes it just as Cancel does.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // Clicking Command1 on the hidden dialog still applies the kept choices. The text bars at
        // (1, 2, 3) give #010203, and "a.gif" takes bgcolor's place.
        control<QPushButton>(dialog, "Command1")->click();
        QCOMPARE(t.doc().text(), QStringLiteral("<BODY background=\"a.gif\" text=\"#010203\" "
                                                "link=\"#0000FF\" vlink=\"#FF00FF\">"));
    }
};

QTEST_MAIN(TestColors)
#include "test_colors.moc"
