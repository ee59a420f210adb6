/*
 * Table-driven checks for three shared text helpers. One splits text into lines at any kind of
 * line end, one finds a tag without regard to case from a start index, and one reads the number an
 * answer begins with. Each `_data` slot fills a table, and its partner slot runs the rows one at a
 * time through QFETCH and QTEST.
 */
#include "core/text_helpers.h"

#include <QTest>

// The helpers every reader of typed answers and line files shares.
class TestTextHelpers : public QObject {
    Q_OBJECT

  private slots:
    void splitLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // CR LF, a lone LF and a lone CR each end a line. A final line end adds no empty last
        // line, so "\r\n" yields one empty line and empty text yields none.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("lone CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("mixed, empty lines") << "a\n\r\n\rb" << QStringList{"a", "", "", "b"};
        // Only CR followed by LF counts as one end. LF followed by CR ends two lines, which leaves
        // an empty line between "a" and "b".
        QTest::newRow("LF CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("only a line end") << "\r\n" << QStringList{""};
    }
    void splitLines() {
        QFETCH(QString, text);
        QStringList got;
        for (const QStringView line : ::splitLines(text))
            got << line.toString();
        QTEST(got, "lines");
    }

    void indexOfTag_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("found");
        QTest::newRow("lower") << "x<li>" << 0 << 1;
        QTest::newRow("upper") << "x<LI>" << 0 << 1;
        // Starting at 1 skips the match at 0 and finds the next one at 4. A tag cut off by the end
        // of the text is no match, and only ASCII letters match regardless of case.
        QTest::newRow("mixed, second") << "<Li><lI>" << 1 << 4;
        QTest::newRow("cut short") << "x<l" << 0 << -1;
        QTest::newRow("not ASCII case") << QString::fromUtf8("<lİ>") << 0 << -1;
    }
    void indexOfTag() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QTEST(int(::indexOfTag(text, QLatin1StringView("<li>"), from)), "found");
        // The same in the bytes, where every character before the tag here is one byte.
        if (text.size() == text.toUtf8().size())
            QTEST(int(::indexOfTag(text.toUtf8(), QLatin1StringView("<li>"), from)), "found");
    }

    void leadingNumber_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "3" << 3.0;
        // Leading spaces and tabs are skipped, the sign and fraction are kept, and reading stops
        // at the first character that cannot continue the number.
        QTest::newRow("blanks, sign, fraction, words") << " \t-2.5 minutes" << -2.5;
        QTest::newRow("plus") << "+4" << 4.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("no digits") << "-." << 0.0;
        QTest::newRow("words first") << "size 3" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // Only ASCII digits count, so a digit from another script reads as no number and gives 0.
        QTest::newRow("other digits are not digits") << QString::fromUtf8("٣") << 0.0;
    }
    void leadingNumber() {
        QFETCH(QString, answer);
        QTEST(::leadingNumber(answer), "value");
    }
};

QTEST_APPLESS_MAIN(TestTextHelpers)
#include "test_text_helpers.moc"
