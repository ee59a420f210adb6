#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The date written with a pattern of the last-modified stamp's kind: d, dd, ddd, dddd (day of
// the month, with a leading zero, the day's short and long name), m, mm, mmm, mmmm (the month
// likewise), yy and yyyy (the year); the names are the locale's. Every other character stands as
// written.
QString formatDatePattern(const QDate& date, QStringView pattern,
                          const QLocale& locale = QLocale());

// What the inner text of a placeholder asks for.
struct PlaceholderKind {
    enum class Kind {
        Question, // the user types the value; the inner text is the prompt
        Choice,   // the user picks one of `choices`
        Value,    // `value` is known at once
        Previous, // a directive of no known form: the value of the placeholder before it
    };
    Kind kind = Kind::Question;
    QString value;
    QStringList choices;
};

// The placeholder's meaning: "[date]", "[time]", "[date:pattern]", "[version]" and
// "[choose:a,b,c]" in any letter case; any other text starting with "[" is an unknown directive,
// and text not starting with "[" is a question. "[date:" or "[choose:" with nothing after the
// colon has the empty value.
PlaceholderKind placeholderKind(const QString& inner, const QDateTime& now,
                                const QLocale& locale = QLocale());

// A byte range [start, end) of a UTF-8 text.
struct ByteRange {
    qint64 start = 0;
    qint64 end = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// A placeholder: the byte positions of its "{" and of its "}".
struct Placeholder {
    qint64 open = 0;
    qint64 close = 0;
};

// Finds the placeholders of a UTF-8 text from left to right: a "}" closes the latest "{" before
// it that no earlier "}" has closed, and one with no such "{" closes nothing and is passed over.
// Braces inside script and style elements belong to the script or the style sheet, and the text
// put in by a value is never scanned again: values may hold braces of their own. Every
// placeholder found is to be replaced before the next one is asked for.
class PlaceholderScanner {
  public:
    // Where the scan goes on: next() needs the text from here to its end.
    qint64 position() const { return pos_; }
    // The next placeholder, or none when the scan has reached the end; `rest` is the text from
    // position() to its end.
    std::optional<Placeholder> next(QByteArrayView rest);
    // The placeholder found last now stands in the text as `length` bytes of its value.
    void replaced(qint64 length);
    // The placeholder found last stays as it is; the scan goes on after it.
    void passOver();
    // The text put in by values, in the text of `textLength` bytes as it stands.
    QList<ByteRange> values(qint64 textLength) const;
    // Scans again from the start of the text of `textLength` bytes, where `values` are the
    // ranges put in by values.
    void restart(const QList<ByteRange>& values, qint64 textLength);

  private:
    // Past every value range ahead that starts before pos_; true when pos_ moved.
    bool passValues(qint64 textLength);

    qint64 pos_ = 0;
    QList<qint64> opens_;
    std::optional<Placeholder> found_;
    // Behind the scan: where they stand. Ahead of it: counted back from the end of the text,
    // which changes in front of them do not move; aheadFromEnd_[next_] is the nearest.
    QList<ByteRange> behind_;
    QList<ByteRange> aheadFromEnd_;
    qsizetype next_ = 0;
};

// Where `ranges` of the text `before` stand in `after`, a version of it changed in one place or
// more: the two are compared from both ends, and what lies in between is taken for changed and
// drops out of the ranges.
QList<ByteRange> rangesAfterChange(const QList<ByteRange>& ranges, QByteArrayView before,
                                   QByteArrayView after);
