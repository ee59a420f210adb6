/*
 * Times Print and Fill In Template on generated pages of several sizes. page repeats one line
 * until the text reaches the given number of kilobytes. print loads the text and opens the print
 * dialog. It answers Setup with a queued printer choice that names a PDF in the temporary folder,
 * and it can untick printing of tags before repeating the print button. fill sets the text again
 * in each round, because the fill rewrites the text it works on.
 */
#include "files/fill_template_commands.h"
#include "files/print_commands.h"
#include "files/print_dialog.h"
#include "find_control.h"
#include "test_window.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

// Printing and Fill In Template over pages of growing size: both walk the text once, so the
// time per megabyte should stay flat as the page grows.
class BenchPrintFill : public QObject {
    Q_OBJECT
  private slots:
    void print_data();
    void print();
    void fill_data();
    void fill();

  private:
    QTemporaryDir dir_;
};

namespace {

QString page(int kilobytes, const QString& line) {
    QString text;
    // Reserves one line beyond the target, because the loop stops only after the line that reaches
    // it; 256 KB here is 262144 characters.
    text.reserve(kilobytes * 1024 + line.size());
    while (text.size() < kilobytes * 1024)
        text += line;
    return text;
}

} // namespace

void BenchPrintFill::print_data() {
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<bool>("withTags");
    for (int kilobytes : {256, 1024, 4096}) {
        QTest::addRow("%d KB, with tags", kilobytes) << kilobytes << true;
        QTest::addRow("%d KB, without", kilobytes) << kilobytes << false;
    }
}

void BenchPrintFill::print() {
    QFETCH(int, kilobytes);
    QFETCH(bool, withTags);
    TestWindow w;
    w.setText(page(kilobytes, QStringLiteral("<p>Some text with a <a href=\"x.html\">link</a> "
                                             "and &amp; an entity.</p>\r\n")));
    w.trigger("mnuPrint");
    PrintDialog* dialog = w.window.findChild<PrintCommands*>()->dialog();
    w.platform.printerChoices.enqueue({1, dir_.filePath(QStringLiteral("bench.pdf"))});
    control<QPushButton>(dialog, "btn_Setup")->click();
    // Clicking toggles the print-tags box from the state the dialog opened with.
    if (!withTags)
        control<QCheckBox>(dialog, "chk_PrintTags")->click();
    QBENCHMARK {
        control<QPushButton>(dialog, "Command1")->click();
    }
    QVERIFY(w.platform.messages.isEmpty());
}

void BenchPrintFill::fill_data() {
    QTest::addColumn<int>("kilobytes");
    for (int kilobytes : {64, 256, 1024})
        QTest::addRow("%d KB, a directive every 60 bytes", kilobytes) << kilobytes;
}

void BenchPrintFill::fill() {
    QFETCH(int, kilobytes);
    TestWindow w;
    const QString text =
        page(kilobytes, QStringLiteral("<p>Written on {[date]} by {[version]}.</p>\r\n"));
    QBENCHMARK {
        w.setText(text);
        w.trigger("mnuFillTemplate");
    }
    QVERIFY(!w.doc().text().contains(QLatin1Char('{')));
}

QTEST_MAIN(BenchPrintFill)
#include "bench_print_fill.moc"
