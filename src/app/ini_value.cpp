/*
 * Converts between the value and name forms that QSettings writes in INI files and plain text or
 * bytes. Reading runs unescape(), which undoes backslash escapes and quotes and splits on unquoted
 * commas; textOf() or the "@ByteArray(" check then decides what the value holds. Writing runs
 * escaped(), which adds escapes and quotes where reading needs them. iniName() and iniNameText()
 * do the same for key and section names, with "%" escapes and a backslash standing for "/".
 */
#include "app/ini_value.h"

#include <QStringList>

namespace {

// Eleven characters long; the sliced(11) calls below take off exactly this prefix.
const QLatin1StringView byteArrayMark("@ByteArray(");

bool isBlank(char c) {
    // Inside a value, only space and tab are blanks.
    return c == ' ' || c == '\t';
}

// Takes char16_t so that one helper serves both raw bytes and QString characters. Gives -1 for
// anything that is not a hex digit.
int hexDigit(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The character a one-letter escape stands for, or 0 when it is no such escape.
char simpleEscape(char c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

// A value's text with the escapes undone and the quotes taken off; unquoted commas split it
// into a list. Blanks next to an unquoted item go; those an escape or quotes made stay.
struct Unescaped {
    QString text;
    QStringList items;
    bool isList = false;
};

Unescaped unescape(QByteArrayView raw) {
    Unescaped out;
    QString& current = out.text;
    qsizetype i = 0;
    // Trailing blanks are dropped only back to this mark. For `a\t  ` the text becomes "a" and a
    // tab, keep is 2, and the two spaces after it go.
    qsizetype keep = 0; // the blanks before this were written on purpose
    bool inQuotes = false;
    // Set once any quote appears in the current item, and a quoted item keeps all its blanks.
    bool quoted = false;
    const auto skipBlanks = [&] {
        while (i < raw.size() && isBlank(raw[i]))
            ++i;
        keep = current.size();
    };
    const auto dropBlanks = [&] {
        if (quoted)
            return;
        while (current.size() > keep && (current.back() == u' ' || current.back() == u'\t'))
            current.chop(1);
    };
    const auto finish = [&] {
        if (out.isList)
            out.items.append(current);
        return out;
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        // A backslash at the very end ends the value with nothing added.
        if (c == '\\') {
            if (++i >= raw.size())
                return finish();
            const char e = raw[i++];
            if (const char plain = simpleEscape(e)) {
                current += QLatin1Char(plain);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                // A "\x" with no digit after it is dropped and reading goes on.
                if (e == 'x' && (i >= raw.size() || hexDigit(uchar(raw[i])) < 0)) {
                    if (i >= raw.size())
                        return finish();
                    keep = current.size();
                    continue;
                }
                char16_t code = e == 'x' ? 0 : char16_t(e - '0');
                for (;;) {
                    if (i >= raw.size()) {
                        // At the end of the value, the code gathered so far is still added.
                        current += QChar(code);
                        return finish();
                    }
                    const int digit = hexDigit(uchar(raw[i]));
                    if (digit < 0 || digit >= base)
                        break;
                    code = char16_t(code * base + digit);
                    ++i;
                }
                current += QChar(code);
            }
            // Any other escaped character is dropped with its backslash.
            keep = current.size();
        } else if (c == '"') {
            // The quotes themselves are not kept. Closing one skips the blanks after it and marks
            // everything before as written on purpose.
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            // Each unquoted comma closes an item, so "a , b" gives the items "a" and "b".
            dropBlanks();
            out.isList = true;
            out.items.append(current);
            current.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            // Plain runs are copied up to the next backslash, quote or comma and decoded as UTF-8
            // together, so multi-byte characters stay whole.
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
                ++j;
            current += QString::fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    dropBlanks();
    return finish();
}

// What one item of text holds, as QSettings tells a text from values of other kinds.
std::optional<QString> textOf(const QString& item) {
    // Only an item starting with "@" can be a value of another kind.
    if (item.startsWith(u'@')) {
        if (item.endsWith(u')')) {
            if (item.startsWith(byteArrayMark))
                return QString::fromUtf8(item.sliced(11).chopped(1).toLatin1());
            if (item.startsWith(QLatin1StringView("@String(")))
                return item.sliced(8).chopped(1);
            // "@Invalid()" and the typed forms listed below hold no text. Any other item with a
            // single "@" is returned whole.
            if (item == QLatin1StringView("@Invalid()"))
                return std::nullopt;
            for (const char* other : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
                if (item.startsWith(QLatin1StringView(other)))
                    return std::nullopt;
            }
        }
        // A doubled "@" marks a text starting with "@", so "@@mail" gives "@mail".
        if (item.startsWith(QLatin1StringView("@@")))
            return item.sliced(1);
    }
    return item;
}

// `text` escaped for a value line. Without UTF-8 (bytes) every character from 0x7F up is
// escaped too. A hex escape runs on while hex digits follow, so a digit after one is escaped.
QByteArray escaped(const QString& text, bool utf8) {
    QByteArray out;
    QString plain; // characters written as they are, in UTF-8
    bool quotes = false;
    bool escapeHexNext = false;
    const auto flush = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    const auto escape = [&](QByteArrayView sequence) {
        flush();
        out += sequence;
    };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // Any ";", "," or "=" makes the whole value quoted, so that none of them is read as a
        // comment, a list separator or the key's end.
        if (c == ';' || c == ',' || c == '=')
            quotes = true;
        // A hex digit after a hex escape is escaped too, or the reader would take it into the
        // earlier code. Character 0x01 followed by "a" is written "\x1\x61".
        if (escapeHexNext && hexDigit(c) >= 0) {
            escape("\\x" + QByteArray::number(c, 16));
            continue;
        }
        escapeHexNext = false;
        switch (c) {
        case 0:
            // NUL is written "\0", and any hex digit after it is escaped as well.
            escape("\\0");
            escapeHexNext = true;
            break;
        case '\a':
            escape("\\a");
            break;
        case '\b':
            escape("\\b");
            break;
        case '\f':
            escape("\\f");
            break;
        case '\n':
            escape("\\n");
            break;
        case '\r':
            escape("\\r");
            break;
        case '\t':
            escape("\\t");
            break;
        case '\v':
            escape("\\v");
            break;
        case '"':
            escape("\\\"");
            break;
        case '\\':
            escape("\\\\");
            break;
        default:
            // Control characters always get a hex escape. Characters from 0x7F up get one only
            // when writing bytes, so byte 0xFF is written "\xff".
            if (c <= 0x1F || (c >= 0x7F && !utf8)) {
                escape("\\x" + QByteArray::number(c, 16));
                escapeHexNext = true;
            } else {
                plain += qc;
            }
        }
    }
    flush();
    // Reading drops leading and trailing spaces, so they force quotes too: " a" is written with
    // quotes around it.
    if (quotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

} // namespace

std::optional<QString> iniText(QByteArrayView value) {
    const Unescaped read = unescape(value);
    // A single value is text unless textOf() finds another kind in it.
    if (!read.isList)
        return textOf(read.text);
    QStringList items;
    for (const QString& item : read.items) {
        // An item of another kind makes the whole a list of values, which is no text.
        if (item.startsWith(u'@') && !item.startsWith(QLatin1StringView("@@")))
            return std::nullopt;
        // Each "@@" item loses one "@", and the items are joined again with commas, so "x, @@y"
        // reads as "x,@y".
        items.append(item.startsWith(u'@') ? item.sliced(1) : item);
    }
    return items.join(u',');
}

std::optional<QByteArray> iniBytes(QByteArrayView value) {
    const Unescaped read = unescape(value);
    // Only a single "@ByteArray(...)" value gives bytes; a list or plain text gives nothing.
    if (read.isList || !read.text.startsWith(byteArrayMark) || !read.text.endsWith(u')'))
        return std::nullopt;
    // Latin-1 turns each character back into one byte.
    return read.text.sliced(11).chopped(1).toLatin1();
}

QByteArray iniTextValue(const QString& text) {
    // A text holding NUL is wrapped in "@String(...)". A text starting with "@" gets a second "@",
    // which textOf() takes off again.
    if (text.contains(QChar(0)))
        return escaped(QStringLiteral("@String(") + text + u')', true);
    if (text.startsWith(u'@'))
        return escaped(u'@' + text, true);
    return escaped(text, true);
}

QByteArray iniBytesValue(const QByteArray& bytes) {
    // Latin-1 makes each byte one character, and writing without UTF-8 turns bytes from 0x7F up
    // into hex escapes.
    return escaped(byteArrayMark + QString::fromLatin1(bytes) + u')', false);
}

QByteArray iniName(QStringView name) {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        // A "/" in a name is written as a backslash, which iniNameText() turns back into "/".
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += digits[c / 16];
            out += digits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += digits[(c >> shift) & 0xF];
        }
    }
    return out;
}

QString iniNameText(QByteArrayView name) {
    const QString written = QString::fromUtf8(name);
    QString out;
    for (qsizetype i = 0; i < written.size();) {
        const QChar c = written[i];
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        // A "%" at the very end stays as it is.
        if (c != u'%' || i + 1 == written.size()) {
            out += c;
            ++i;
            continue;
        }
        const bool wide = written[i + 1] == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype count = wide ? 4 : 2;
        bool ok = false;
        // The digits must fit inside the name and be valid hex. Otherwise the "%" is kept and
        // reading goes on after it, so "%zz" stays "%zz".
        const ushort code = first + count <= written.size()
                                ? QStringView(written).sliced(first, count).toUShort(&ok, 16)
                                : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + count;
    }
    return out;
}
