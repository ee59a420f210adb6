/*
 * Parses INI bytes into Line records that keep each line's exact text and line end. Section and
 * key lines are marked with their QSettings-style path, and a key line also holds the byte range
 * of its value. Lookups search from the last line back, so the last of duplicate keys wins.
 * setValue() edits that range in place or inserts new lines with the file's first line end.
 * toBytes() joins the texts and ends again, with any byte order mark first.
 */
#include "app/ini_text.h"

#include "app/ini_value.h"

#include <QStringList>

namespace {

// The UTF-8 byte order mark. It is set aside so it can be written back, never counted as part of
// the first line.
const QByteArray byteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    // Blanks around keys and values. A line end is never among them, since lines are split first.
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// A key's path as QSettings compares them: its parts between single slashes.
QString keyPath(const QString& section, const QString& key) {
    const QString joined = section + u'/' + key;
    // Empty parts are dropped: section "a/" with key "b" joins to "a//b" and gives "a/b", and
    // section "" with key "x" gives "x".
    return joined.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// The section a header names: "General" is the keys outside any section, "%General" a section
// of that name.
QString sectionName(QByteArrayView written) {
    const QByteArrayView name = written.trimmed();
    // Case-insensitive, so "[GENERAL]" is also the keys outside any section, returned as the empty
    // name.
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return {};
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1));
    // Percent escapes are undone and the result is cut to a path, so "[a%20b]" gives "a b".
    return keyPath(iniNameText(name), {});
}

QByteArray sectionHeader(const QString& section) {
    // The reverse of sectionName(): a section really named "general", in any case, is written with
    // "%", because a bare "[General]" would mean no section.
    if (section.compare(QLatin1StringView("general"), Qt::CaseInsensitive) == 0)
        return "[%" + section.toLatin1() + ']';
    return '[' + iniName(section) + ']';
}

} // namespace

std::optional<IniText> IniText::parse(QByteArrayView bytes, QString* problem) {
    IniText ini;
    // The mark is taken off before lines are split, so the first line's text holds no extra bytes.
    if (bytes.startsWith(byteOrderMark)) {
        ini.byteOrderMark_ = byteOrderMark;
        bytes = bytes.sliced(byteOrderMark.size());
    }
    // Every parse failure goes through here. It sets the reason when the caller asked for one and
    // gives nothing.
    const auto refuse = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    bool endSeen = false;
    QString section;
    qsizetype at = 0;
    for (int number = 1; at < bytes.size(); ++number) {
        qsizetype stop = at;
        // A line ends at "\n" or "\r", and a "\r\n" pair counts as one end of two bytes. For
        // "a\r\nb" the first line is "a" with end "\r\n" and the second is "b" with no end.
        while (stop < bytes.size() && bytes[stop] != '\n' && bytes[stop] != '\r')
            ++stop;
        qsizetype next = stop;
        if (next < bytes.size())
            next +=
                bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        Line line;
        line.text = bytes.sliced(at, stop - at).toByteArray();
        line.end = bytes.sliced(stop, next - stop).toByteArray();
        at = next;
        // The first end seen becomes the end used for added lines. A file with no line end at all
        // keeps "\n".
        if (!endSeen && !line.end.isEmpty()) {
            ini.lineEnd_ = line.end;
            endSeen = true;
        }
        const QByteArrayView text = line.text;
        // A NUL byte passes the UTF-8 check, so it is refused separately.
        if (!text.isValidUtf8() || text.contains('\0'))
            return refuse(QStringLiteral("line %1 is not text in UTF-8").arg(number));

        qsizetype first = 0;
        while (first < text.size() && isBlank(text[first]))
            ++first;
        // Blank and comment lines are kept as Other lines, with nothing to look up.
        if (first == text.size() || text[first] == ';' || text[first] == '#') {
            ini.lines_.append(line);
            continue;
        }
        if (text[first] == '[') {
            // Text after the "]" is ignored, so "[a] x" names section "a". Every later key belongs
            // to that section until the next header.
            const qsizetype close = text.indexOf(']', first);
            if (close < 0)
                return refuse(
                    QStringLiteral("line %1: the section name has no closing \"]\"").arg(number));
            section = sectionName(text.sliced(first + 1, close - first - 1));
            line.kind = Line::Kind::Section;
            line.name = section;
            ini.lines_.append(line);
            continue;
        }
        // A key: the first "=" outside quotes ends it; a ";" outside quotes starts a comment.
        qsizetype equals = -1;
        qsizetype end = text.size();
        bool inQuotes = false;
        // A backslash skips the character after it, so an escaped quote neither opens nor closes
        // quoting.
        for (qsizetype i = first; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == '=' && !inQuotes && equals < 0) {
                equals = i;
            } else if (c == ';' && !inQuotes) {
                end = i;
                break;
            }
        }
        if (inQuotes)
            return refuse(QStringLiteral("line %1: a quotation mark is not closed").arg(number));
        if (equals < 0)
            return refuse(
                QStringLiteral("line %1 is not a section, a key or a comment").arg(number));
        // Blanks before "=" are not part of the key, so "  width = 5" gives the key "width".
        qsizetype keyEnd = equals;
        while (keyEnd > first && isBlank(text[keyEnd - 1]))
            --keyEnd;
        if (keyEnd == first)
            return refuse(QStringLiteral("line %1 has no key before \"=\"").arg(number));
        line.kind = Line::Kind::Key;
        // The name includes the section: "width" under "[View]" is stored as "View/width".
        line.name = keyPath(section, iniNameText(text.sliced(first, keyEnd - first)));
        // The range leaves out blanks on both sides. For "width =  5  ; c" it covers just "5".
        line.valueFrom = equals + 1;
        while (line.valueFrom < end && isBlank(text[line.valueFrom]))
            ++line.valueFrom;
        line.valueTo = end;
        while (line.valueTo > line.valueFrom && isBlank(text[line.valueTo - 1]))
            --line.valueTo;
        ini.lines_.append(line);
    }
    return ini;
}

const IniText::Line* IniText::keyLine(const QString& section, const QString& key) const {
    const QString path = keyPath(section, key);
    // Searched from the last line back, so a key written twice is read and written on its later
    // line.
    for (auto line = lines_.crbegin(); line != lines_.crend(); ++line) {
        if (line->kind == Line::Kind::Key && line->name == path)
            return &*line;
    }
    return nullptr;
}

std::optional<QByteArray> IniText::value(const QString& section, const QString& key) const {
    const Line* line = keyLine(section, key);
    if (!line)
        return std::nullopt;
    // The raw bytes between valueFrom and valueTo, still escaped and quoted as written.
    return line->text.sliced(line->valueFrom, line->valueTo - line->valueFrom);
}

std::optional<QString> IniText::text(const QString& section, const QString& key) const {
    const std::optional<QByteArray> stored = value(section, key);
    return stored ? iniText(*stored) : std::nullopt;
}

std::optional<QByteArray> IniText::bytes(const QString& section, const QString& key) const {
    const std::optional<QByteArray> stored = value(section, key);
    return stored ? iniBytes(*stored) : std::nullopt;
}

void IniText::setText(const QString& section, const QString& key, const QString& text) {
    // Compared by what the value holds, not by its bytes, so a line that is written differently
    // but reads the same is left untouched.
    if (this->text(section, key) != text)
        setValue(section, key, iniTextValue(text));
}

void IniText::setBytes(const QString& section, const QString& key, const QByteArray& bytes) {
    if (this->bytes(section, key) != bytes)
        setValue(section, key, iniBytesValue(bytes));
}

void IniText::insert(qsizetype at, Line line) {
    // A previous last line without an end gets the file's line end, so the new line does not join
    // it.
    if (at > 0 && lines_[at - 1].end.isEmpty())
        lines_[at - 1].end = lineEnd_;
    line.end = lineEnd_;
    lines_.insert(at, std::move(line));
}

void IniText::setValue(const QString& section, const QString& key, const QByteArray& value) {
    if (const Line* found = keyLine(section, key)) {
        // The pointer is turned back into an index to get a writable line. Only the value's bytes
        // are replaced, so the key's spelling, its spacing and any comment stay.
        Line& line = lines_[found - lines_.constData()];
        line.text.replace(line.valueFrom, line.valueTo - line.valueFrom, value);
        // valueFrom stays where it was; valueTo moves with the new length.
        line.valueTo = line.valueFrom + value.size();
        return;
    }
    Line added;
    added.kind = Line::Kind::Key;
    added.name = keyPath(section, key);
    added.text = iniName(key) + '=';
    added.valueFrom = added.text.size();
    added.text += value;
    added.valueTo = added.text.size();

    // The name a Section line stores: "View" both for section "View" and for "View/".
    const QString name = keyPath(section, {});
    qsizetype header = -1;
    // When there are several headers with that name, the last one is used.
    for (qsizetype i = lines_.size() - 1; i >= 0 && header < 0; --i) {
        if (lines_[i].kind == Line::Kind::Section && lines_[i].name == name)
            header = i;
    }
    if (header >= 0) {
        // After the section's last key, before the blank lines and comments that lead into the
        // next section.
        qsizetype after = header;
        // Scanning stops at the next header, so blank and comment lines after the last key stay
        // below the new line. With no keys yet, the line goes right under the header.
        for (qsizetype i = header + 1; i < lines_.size(); ++i) {
            if (lines_[i].kind == Line::Kind::Section)
                break;
            if (lines_[i].kind == Line::Kind::Key)
                after = i;
        }
        insert(after + 1, std::move(added));
        return;
    }
    // A blank line separates the new section from the text before it, unless the file is empty or
    // already ends in a blank line.
    if (!lines_.isEmpty() && !lines_.last().text.trimmed().isEmpty())
        insert(lines_.size(), Line{});
    Line heading;
    heading.kind = Line::Kind::Section;
    heading.name = name;
    heading.text = sectionHeader(section);
    insert(lines_.size(), std::move(heading));
    insert(lines_.size(), std::move(added));
}

QByteArray IniText::toBytes() const {
    // Each line is joined with its own end, so a parsed file that was not changed comes back byte
    // for byte.
    QByteArray out = byteOrderMark_;
    for (const Line& line : lines_)
        out += line.text + line.end;
    return out;
}
