/*
 * Works out what each "{...}" placeholder of a template stands for and finds those placeholders in
 * a UTF-8 text. formatDatePattern and placeholderKind turn a placeholder's inner text into a
 * value, a question or a choice. PlaceholderScanner keeps the scan position pos_, a stack of
 * unclosed "{" positions and the placeholder found last; replaced() and passOver() both pop that
 * stack, so each placeholder next() returns must get one of them before next() is called again.
 * Value ranges behind the scan are kept as positions and those ahead as distances from the text's
 * end, so replacing a placeholder in front of them leaves them valid. rangesAfterChange carries
 * such ranges across an edit the user makes.
 */
#include "files/template_fill.h"

#include "core/platform.h"

#include <algorithm>

namespace {

// How many times `c` stands in a row in `text` from `at` on.
qsizetype runOf(QStringView text, qsizetype at, QChar c) {
    qsizetype end = at;
    while (end < text.size() && text[end] == c)
        ++end;
    return end - at;
}

QString twoDigits(int value) {
    // Pads to two digits with zeros: 7 gives "07".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Whether `text` holds `lower` (ASCII, lower case) at `at`, letter case ignored.
bool startsHere(QByteArrayView text, qint64 at, QByteArrayView lower) {
    return at + lower.size() <= text.size() &&
           text.sliced(at, lower.size()).compare(lower, Qt::CaseInsensitive) == 0;
}

// Where `lower` next stands in `text` from `from` on, letter case ignored; -1 if nowhere.
qint64 findNoCase(QByteArrayView text, QByteArrayView lower, qint64 from) {
    // Only positions holding "<" are compared, since every string searched for here begins with
    // "<".
    for (qint64 at = text.indexOf('<', from); at >= 0; at = text.indexOf('<', at + 1)) {
        if (startsHere(text, at, lower))
            return at;
    }
    return -1;
}

// At a "<" in `text`: past the element when it opens a script or a style sheet, whose braces
// are the script's own; otherwise `at` itself.
qint64 pastScriptOrStyle(QByteArrayView text, qint64 at) {
    for (QByteArrayView name : {QByteArrayView("script"), QByteArrayView("style")}) {
        // The byte just after the name: for "<style" at 10 it is 10 + 1 + 5 = 16.
        const qint64 nameEnd = at + 1 + name.size();
        if (!startsHere(text, at + 1, name))
            continue;
        // "<scripts" or "<styled" name other elements.
        if (nameEnd < text.size() && !QByteArrayView(" \t\r\n\f/>").contains(text[nameEnd]))
            continue;
        const QByteArray closing = "</" + name.toByteArray();
        const qint64 close = findNoCase(text, closing, nameEnd);
        // With no closing tag, the rest of the text counts as script and no placeholder is found
        // after it. Otherwise the scan resumes just past "</script" or "</style", and the plain
        // scan passes over the ">".
        return close < 0 ? text.size() : close + closing.size();
    }
    return at;
}

} // namespace

QString formatDatePattern(const QDate& date, QStringView pattern, const QLocale& locale) {
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // Only lower-case d, m and y are pattern letters here; every other character, upper-case
        // ones included, is copied as written.
        qsizetype run = c == u'd' || c == u'm' || c == u'y' ? runOf(pattern, i, c) : 0;
        if (run == 0) {
            out += c;
            ++i;
            continue;
        }
        i += run;
        if (c == u'y') {
            // yyyy and yy; a y left over is a letter.
            for (; run >= 4; run -= 4)
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            if (run >= 2) {
                out += twoDigits(date.year() % 100);
                run -= 2;
            }
            if (run == 1)
                out += c;
            continue;
        }
        // Longer runs are split into pieces of four: "ddddd" gives the long day name followed by
        // the day number without padding.
        for (; run > 0; run -= std::min<qsizetype>(run, 4)) {
            const qsizetype width = std::min<qsizetype>(run, 4);
            if (c == u'd') {
                switch (width) {
                case 1:
                    out += QString::number(date.day());
                    break;
                case 2:
                    out += twoDigits(date.day());
                    break;
                case 3:
                    out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
                    break;
                default:
                    out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
                }
            } else {
                switch (width) {
                case 1:
                    out += QString::number(date.month());
                    break;
                case 2:
                    out += twoDigits(date.month());
                    break;
                case 3:
                    out += locale.monthName(date.month(), QLocale::ShortFormat);
                    break;
                default:
                    out += locale.monthName(date.month(), QLocale::LongFormat);
                }
            }
        }
    }
    return out;
}

PlaceholderKind placeholderKind(const QString& inner, const QDateTime& now, const QLocale& locale) {
    using Kind = PlaceholderKind::Kind;
    // The whole inner text, brackets or not, becomes the question's prompt.
    if (!inner.startsWith(QLatin1Char('[')))
        return {Kind::Question, {}, {}};
    // The lower-case copy is used only for matching: the choices are cut from inner, so they keep
    // their case.
    const QString lower = inner.toLower();
    if (lower == QLatin1String("[date]"))
        return {Kind::Value, now.date().toString(QStringLiteral("MM-dd-yyyy")), {}};
    if (lower == QLatin1String("[time]"))
        return {Kind::Value, now.time().toString(QStringLiteral("HH:mm:ss")), {}};
    if (lower == QLatin1String("[version]"))
        return {Kind::Value, Platform::programTitle(), {}};
    // The pattern or the list runs from the colon to the closing bracket, the last character.
    const auto afterColon = [&](qsizetype prefix) {
        // The last character is dropped, whatever it is. "[date:dd]" has 9 characters and prefix
        // 6, so the slice is 2 characters long: "dd". "[date:]" and "[date:" give an empty view.
        return inner.size() > prefix + 1
                   ? QStringView(inner).sliced(prefix, inner.size() - prefix - 1)
                   : QStringView();
    };
    const QLatin1String date("[date:");
    if (lower.startsWith(date)) {
        // Lowercased so that "MMMM" means the same as "mmmm", because formatDatePattern knows only
        // lower-case letters.
        const QString pattern = afterColon(date.size()).toString().toLower();
        return {Kind::Value, formatDatePattern(now.date(), pattern, locale), {}};
    }
    const QLatin1String choose("[choose:");
    if (lower.startsWith(choose)) {
        const QStringView list = afterColon(choose.size());
        if (list.isEmpty())
            return {Kind::Value, {}, {}};
        // Split at every comma, with spaces kept: "[choose:Red, Blue]" gives "Red" and " Blue".
        return {Kind::Choice, {}, list.toString().split(QLatin1Char(','))};
    }
    // Any other bracketed text, such as "[datex]", lands here.
    return {Kind::Previous, {}, {}};
}

bool PlaceholderScanner::passValues(qint64 textLength) {
    bool moved = false;
    // A range ahead is passed once its start, turned back into a position, is at or before pos_.
    // With textLength 100 and a stored {40, 30}, the range is {60, 70}: at pos_ 60 it moves to
    // behind_ and pos_ becomes 70.
    while (next_ < aheadFromEnd_.size() && textLength - aheadFromEnd_[next_].start <= pos_) {
        const ByteRange value{textLength - aheadFromEnd_[next_].start,
                              textLength - aheadFromEnd_[next_].end};
        ++next_;
        behind_.append(value);
        if (value.end > pos_) {
            pos_ = value.end;
            moved = true;
        }
    }
    return moved;
}

std::optional<Placeholder> PlaceholderScanner::next(QByteArrayView rest) {
    // base is the position of rest[0], and n is the whole text's length, which passValues needs to
    // turn distances from the end into positions.
    const qint64 base = pos_;
    const qint64 n = base + rest.size();
    found_.reset();
    while (pos_ < n) {
        // After a jump, the check runs again, since another value may start right where pos_
        // landed.
        if (passValues(n))
            continue;
        // The byte loop stops at the next value's start, so a value's braces never reach the
        // checks below.
        const qint64 stop = next_ < aheadFromEnd_.size() ? n - aheadFromEnd_[next_].start : n;
        for (; pos_ < stop; ++pos_) {
            const char c = rest[pos_ - base];
            if (c == '{') {
                // Every "{" is pushed, and a "}" pairs with the latest one, so in "{a{b}c}" the
                // inner "{b}" is found first.
                opens_.append(pos_);
            } else if (c == '}') {
                // A "}" with no open "{" falls through and is passed over.
                if (!opens_.isEmpty()) {
                    found_ = Placeholder{opens_.last(), pos_};
                    return found_;
                }
            } else if (c == '<') {
                // pastScriptOrStyle works on offsets within rest, so base turns its result back
                // into a position.
                const qint64 past = base + pastScriptOrStyle(rest, pos_ - base);
                if (past > pos_) {
                    pos_ = past;
                    // The break returns to the outer loop, so value ranges and the stop point are
                    // checked again from the new position.
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

void PlaceholderScanner::replaced(qint64 length) {
    if (!found_)
        return;
    const Placeholder placeholder = *found_;
    found_.reset();
    // The popped "{" is the found one, since next() took opens_.last(); any "{" below it stays
    // open and can still be closed after the value.
    opens_.removeLast();
    // Values put in inside the placeholder went with it.
    while (!behind_.isEmpty() && behind_.last().start > placeholder.open)
        behind_.removeLast();
    // An empty value leaves no range behind.
    if (length > 0)
        behind_.append({placeholder.open, placeholder.open + length});
    // The scan resumes just after the value. In "{a{b}c}", replacing "{b}" (open 2) with "X" sets
    // pos_ to 3, the "c" of "{aXc}", so the outer "}" still closes the outer "{".
    pos_ = placeholder.open + length;
}

void PlaceholderScanner::passOver() {
    if (!found_)
        return;
    opens_.removeLast();
    // The scan resumes after the "}", and its "{" is already popped, so the passed-over braces
    // pair with nothing else.
    pos_ = found_->close + 1;
    found_.reset();
}

QList<ByteRange> PlaceholderScanner::values(qint64 textLength) const {
    // Ranges behind are already positions; those ahead are turned back into positions using the
    // current length.
    QList<ByteRange> all = behind_;
    for (qsizetype i = next_; i < aheadFromEnd_.size(); ++i)
        all.append({textLength - aheadFromEnd_[i].start, textLength - aheadFromEnd_[i].end});
    return all;
}

void PlaceholderScanner::restart(const QList<ByteRange>& values, qint64 textLength) {
    pos_ = 0;
    opens_.clear();
    found_.reset();
    behind_.clear();
    aheadFromEnd_.clear();
    next_ = 0;
    // Every range starts out ahead of the scan. passValues only ever looks at the next one in list
    // order, so the list is taken to be ordered by start.
    for (const ByteRange& value : values)
        aheadFromEnd_.append({textLength - value.start, textLength - value.end});
}

QList<ByteRange> rangesAfterChange(const QList<ByteRange>& ranges, QByteArrayView before,
                                   QByteArrayView after) {
    // The suffix is bounded by common - prefix, so the common start and the common end never
    // overlap. For "abcXdef" to "abcYYdef", prefix is 3, suffix 3, oldEnd 4 and shift +1. The
    // range {5,7} becomes {6,8}, and {2,5} splits into {2,3} and {5,6}.
    const qint64 common = std::min(before.size(), after.size());
    qint64 prefix = 0;
    while (prefix < common && before[prefix] == after[prefix])
        ++prefix;
    qint64 suffix = 0;
    while (suffix < common - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qint64 oldEnd = before.size() - suffix;
    const qint64 shift = after.size() - before.size();
    QList<ByteRange> moved;
    for (const ByteRange& range : ranges) {
        // A range ending at or before prefix lies wholly in the unchanged start and keeps its
        // positions.
        if (range.end <= prefix) {
            moved.append(range);
        } else if (range.start >= oldEnd) {
            moved.append({range.start + shift, range.end + shift});
        } else {
            // The part in the changed stretch is gone; what stands on either side of it stays.
            if (range.start < prefix)
                moved.append({range.start, prefix});
            if (range.end > oldEnd)
                moved.append({oldEnd + shift, range.end + shift});
        }
    }
    return moved;
}
