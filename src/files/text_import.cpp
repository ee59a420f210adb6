#include "files/text_import.h"

#include "core/text_encoding.h"

#include <cstring>

QByteArray importedFileUtf8(const QByteArray& bytes) {
    if (!QByteArrayView(bytes).isValidUtf8())
        return fromWindows1252(bytes).toUtf8();
    if (QByteArrayView(bytes).startsWith(utf8ByteOrderMark))
        return bytes.sliced(utf8ByteOrderMark.size());
    return bytes;
}

namespace {

// Calls `line` with each line of `text`; a final line end starts no further line.
template <class F> void forEachLine(QByteArrayView text, F line) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* stop = p;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        line(QByteArrayView(p, stop - p));
        if (stop + 1 < end && stop[0] == '\r' && stop[1] == '\n')
            ++stop;
        p = stop + 1;
    }
}

// Calls `field` with each field of `line` split at `delimiter` (none: the whole line).
template <class F> void forEachField(QByteArrayView line, QByteArrayView delimiter, F field) {
    if (delimiter.isEmpty())
        return field(line);
    qsizetype start = 0;
    for (qsizetype at = line.indexOf(delimiter); at >= 0; at = line.indexOf(delimiter, start)) {
        field(line.sliced(start, at - start));
        start = at + delimiter.size();
    }
    field(line.sliced(start));
}

// Where the HTML goes: a first pass with `out` null only counts the bytes, so the second
// writes them into a buffer of the right size at once, without growing it piece by piece.
struct Html {
    char* out = nullptr;
    qsizetype size = 0;
    QByteArrayView lineEnd;

    Html& operator<<(QByteArrayView bytes) {
        if (out)
            std::memcpy(out + size, bytes.data(), bytes.size());
        size += bytes.size();
        return *this;
    }
    void link(QByteArrayView target) {
        *this << "<A HREF=\"" << target << "\">" << target << "</A><BR>" << lineEnd;
    }
};

} // namespace

namespace {

void writeHtml(Html& html, QByteArrayView text, ImportMethod method, QByteArrayView fieldEnd,
               QByteArrayView bullet) {
    const char* wrapper = nullptr;
    switch (method) {
    case ImportMethod::Database:
    case ImportMethod::UrlDatabase:
        forEachLine(text, [&](QByteArrayView line) {
            forEachField(line, fieldEnd, [&](QByteArrayView field) {
                if (method == ImportMethod::UrlDatabase)
                    html.link(field);
                else
                    html << field << "<br>" << html.lineEnd;
            });
        });
        return;
    case ImportMethod::PreFormat:
        wrapper = "pre";
        break;
    case ImportMethod::OrderedList:
        wrapper = "ol";
        break;
    case ImportMethod::UnorderedList:
        wrapper = "ul";
        break;
    default:
        break;
    }
    if (wrapper)
        html << "<" << wrapper << ">" << html.lineEnd;
    forEachLine(text, [&](QByteArrayView line) {
        switch (method) {
        case ImportMethod::ImageList:
            html << bullet << " " << line << html.lineEnd;
            break;
        case ImportMethod::OrderedList:
        case ImportMethod::UnorderedList:
            html << "<li>" << line << html.lineEnd;
            break;
        case ImportMethod::UrlList:
            html.link(line);
            break;
        case ImportMethod::LineBreaks:
            html << line << "<br>" << html.lineEnd;
            break;
        default:
            html << line << html.lineEnd;
            break;
        }
    });
    if (wrapper)
        html << "</" << wrapper << ">" << html.lineEnd;
}

} // namespace

QByteArray importedHtml(QByteArrayView text, ImportMethod method, const QString& delimiter,
                        const QString& bullet, const QString& lineEnd) {
    // Only one whole character can end a field; half of a surrogate pair never matches.
    const QByteArray fieldEnd =
        delimiter.size() == 1 && !delimiter[0].isSurrogate() ? delimiter.toUtf8() : QByteArray();
    const QByteArray bulletUtf8 = bullet.toUtf8();
    const QByteArray lineEndUtf8 = lineEnd.toUtf8();
    Html counted{nullptr, 0, lineEndUtf8};
    writeHtml(counted, text, method, fieldEnd, bulletUtf8);
    QByteArray out(counted.size, Qt::Uninitialized);
    Html written{out.data(), 0, lineEndUtf8};
    writeHtml(written, text, method, fieldEnd, bulletUtf8);
    return out;
}
