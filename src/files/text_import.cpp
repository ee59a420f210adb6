/*
 * Turns an imported text file into HTML. importedFileUtf8 first brings the bytes to UTF-8.
 * writeHtml then walks the lines, or for the database methods the fields of each line, and sends
 * markup to an Html writer. The same writeHtml drives two writers: one with no sink that only adds
 * up byte counts for importedHtmlSize, and one with a sink that gathers pieces for
 * writeImportedHtml. Because both run the same code, the counted size matches the bytes the sink
 * receives.
 */
#include "files/text_import.h"

#include "core/text_encoding.h"

QByteArray importedFileUtf8(const QByteArray& bytes) {
    // The validity check comes first, so bytes that start with a byte order mark but are not valid
    // UTF-8 are decoded as Windows-1252 with the mark kept as text.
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
        // CR LF is one line end: stop steps onto the LF, so p moves past both. "a\r\nb" gives "a"
        // and "b", "a\n" gives only "a", and "\n\n" gives two empty lines.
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
    // Every delimiter ends a field, empty ones included: with "," the line "a,,b" gives "a", ""
    // and "b", and "a," gives "a" and "".
    for (qsizetype at = line.indexOf(delimiter); at >= 0; at = line.indexOf(delimiter, start)) {
        field(line.sliced(start, at - start));
        start = at + delimiter.size();
    }
    field(line.sliced(start));
}

// Where the HTML goes: counted only, or gathered into pieces for a sink. A piece is flushed
// before an addition that would take it past the piece size, and an addition larger than that
// goes to the sink as it stands, so every piece is a run of whole additions.
class Html {
  public:
    static constexpr qsizetype pieceSize = 1 << 20;

    Html(QByteArrayView lineEnd, const std::function<void(QByteArrayView)>* sink)
        : lineEnd(lineEnd), sink_(sink) {
        // Only a writer with a sink ever holds bytes, so only it reserves room for a piece.
        if (sink_)
            piece_.reserve(pieceSize);
    }

    Html& operator<<(QByteArrayView bytes) {
        // Bytes are counted whether or not there is a sink, so the counting pass and the writing
        // pass reach the same total.
        size_ += bytes.size();
        if (!sink_)
            return *this;
        // pieceSize is 1,048,576. If the piece holds 1,000,000 bytes, an addition of 100,000 would
        // pass that, so the piece is sent first.
        if (piece_.size() + bytes.size() > pieceSize)
            flush();
        // A 2 MB addition goes to the sink whole, after the piece is flushed above, and the piece
        // stays empty.
        if (bytes.size() > pieceSize)
            (*sink_)(bytes);
        else
            piece_.append(bytes);
        return *this;
    }
    void link(QByteArrayView target) {
        *this << "<A HREF=\"" << target << "\">" << target << "</A><BR>" << lineEnd;
    }
    void flush() {
        if (sink_ && !piece_.isEmpty())
            (*sink_)(piece_);
        piece_.resize(0);
    }
    qint64 size() const { return size_; }

    const QByteArrayView lineEnd;

  private:
    const std::function<void(QByteArrayView)>* sink_;
    QByteArray piece_;
    qint64 size_ = 0;
};

void writeHtml(Html& html, QByteArrayView text, const ImportFormat& format) {
    const ImportMethod method = format.method;
    const char* wrapper = nullptr;
    switch (method) {
    case ImportMethod::Database:
    case ImportMethod::UrlDatabase:
        forEachLine(text, [&](QByteArrayView line) {
            forEachField(line, format.fieldEnd, [&](QByteArrayView field) {
                if (method == ImportMethod::UrlDatabase)
                    html.link(field);
                else
                    html << field << "<br>" << html.lineEnd;
            });
        });
        // The database methods write no wrapper and return before the per-line switch.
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
            // The bullet is written as given and then a space: with "*", the line "x" becomes "*
            // x".
            html << format.bullet << " " << line << html.lineEnd;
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
            // Plain text and pre-formatted lines take this branch; for the latter the <pre>
            // wrapper does the work.
            html << line << html.lineEnd;
            break;
        }
    });
    if (wrapper)
        html << "</" << wrapper << ">" << html.lineEnd;
}

} // namespace

ImportFormat ImportFormat::of(ImportMethod method, const QString& delimiter, const QString& bullet,
                              const QString& lineEnd) {
    // Half of a surrogate pair would never match.
    const bool oneCharacter = delimiter.size() == 1 && !delimiter[0].isSurrogate();
    return {method, oneCharacter ? delimiter.toUtf8() : QByteArray(), bullet.toUtf8(),
            lineEnd.toUtf8()};
}

qint64 importedHtmlSize(QByteArrayView text, const ImportFormat& format) {
    Html counted(format.lineEnd, nullptr);
    writeHtml(counted, text, format);
    return counted.size();
}

void writeImportedHtml(QByteArrayView text, const ImportFormat& format,
                       const std::function<void(QByteArrayView)>& sink) {
    Html html(format.lineEnd, &sink);
    writeHtml(html, text, format);
    // The last, partly filled piece goes to the sink here.
    html.flush();
}
