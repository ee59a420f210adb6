// The code page and the document file format on any bytes: every byte comes back as it was,
// whichever way the text is cut into pieces, and what a page cannot hold comes back from its
// character references.

#include "core/text_encoding.h"
#include "files/document_file.h"
#include "files/document_stream.h"
#include "fuzz_check.h"

#include <QList>
#include <QRegularExpression>

namespace {

bool isLineEnd(const QString& end) {
    return end == u"\r\n" || end == u"\n" || end == u"\r";
}

void checkCodePage(QByteArrayView bytes) {
    const QString text = fromWindows1252(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only 0x80..0x9F differ from Latin-1.
        if (b < 0x80 || b > 0x9F)
            FUZZ_CHECK(text[i].unicode() == b);
    }
    FUZZ_CHECK(toWindows1252(text) == bytes);

    if (!bytes.isValidUtf8())
        FUZZ_CHECK(decodeText(bytes.toByteArray()) == text);
}

// Any text: a character the code page has no byte for is written as a reference.
void checkReferences(QByteArrayView bytes) {
    if (!bytes.isValidUtf8())
        return;
    // A "&" already in the text would read as a reference of its own on the way back.
    const QString text = fromUtf8Exactly(bytes).replace(u'&', u'+');
    const QString written = fromWindows1252(toWindows1252(text));
    static const QRegularExpression reference(QStringLiteral("&#([0-9]+);"));
    QString back;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& match : reference.globalMatch(written)) {
        back += QStringView(written).sliced(at, match.capturedStart() - at);
        back += QChar::fromUcs4(match.capturedView(1).toUInt());
        at = match.capturedEnd();
    }
    back += QStringView(written).sliced(at);
    FUZZ_CHECK(back == text);

    // A file's own bytes are UTF-8 exactly when they are valid UTF-8, less one mark.
    const QByteArrayView withoutMark =
        bytes.startsWith(utf8ByteOrderMark) ? bytes.sliced(utf8ByteOrderMark.size()) : bytes;
    FUZZ_CHECK(decodeText(bytes.toByteArray()).toUtf8() == withoutMark);
}

void checkDocument(QByteArrayView bytes, std::size_t cut) {
    const QByteArray file = bytes.toByteArray();
    const DecodedBytes decoded = decodeDocumentBytes(file);
    const FileFormat& format = decoded.format;
    FUZZ_CHECK(decoded.text.isValidUtf8());
    FUZZ_CHECK(isLineEnd(format.lineEnd));
    FUZZ_CHECK(format.finalLineEnd.isEmpty() || isLineEnd(format.finalLineEnd));

    // Saved in pieces, cut anywhere, even inside a character.
    const qsizetype n = decoded.text.size();
    const qsizetype a = n == 0 ? 0 : static_cast<qsizetype>(cut % (n + 1));
    const qsizetype b = a + (n - a) / 2;
    const QList<QByteArray> pieces{decoded.text.first(a), decoded.text.sliced(a, b - a),
                                   decoded.text.sliced(b)};
    FUZZ_CHECK(encodeDocumentPieces(pieces, format).join() == file);
    FUZZ_CHECK(encodeDocumentPieces({decoded.text}, format).join() == file);

    // The same through the text as characters, and once more from what was written.
    const DecodedDocument document = decodeDocument(file);
    FUZZ_CHECK(document.text == fromUtf8Exactly(decoded.text));
    FUZZ_CHECK(document.format.encoding == format.encoding);
    FUZZ_CHECK(document.format.byteOrderMark == format.byteOrderMark);
    FUZZ_CHECK(document.format.lineEnd == format.lineEnd);
    FUZZ_CHECK(document.format.finalLineEnd == format.finalLineEnd);
    FUZZ_CHECK(encodeDocument(document.text, document.format) == file);
}

// Read in three pieces cut anywhere, a file is taken for UTF-8 exactly when it is read whole as
// UTF-8, and then gives the same text and format.
void checkStream(QByteArrayView bytes, std::size_t cut) {
    const DecodedBytes whole = decodeDocumentBytes(bytes.toByteArray());
    const qsizetype n = bytes.size();
    const qsizetype a = n == 0 ? 0 : static_cast<qsizetype>(cut % (n + 1));
    const qsizetype b = a + (n - a) / 3;
    QByteArray text;
    Utf8DocumentStream stream([&text](QByteArrayView part) { text.append(part); });
    for (QByteArrayView piece : {bytes.first(a), bytes.sliced(a, b - a), bytes.sliced(b)})
        stream.add(piece);
    FileFormat format;
    const bool utf8 = stream.finish(format);
    FUZZ_CHECK(utf8 == (whole.format.encoding == FileFormat::Encoding::Utf8));
    if (!utf8)
        return;
    FUZZ_CHECK(text == whole.text);
    FUZZ_CHECK(format.byteOrderMark == whole.format.byteOrderMark);
    FUZZ_CHECK(format.lineEnd == whole.format.lineEnd);
    FUZZ_CHECK(format.finalLineEnd == whole.format.finalLineEnd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = fuzzBytes(data, size);
    checkCodePage(bytes);
    checkReferences(bytes);
    checkDocument(bytes, size > 0 ? data[0] : 0);
    checkStream(bytes, size > 1 ? data[1] : 0);
    return 0;
}
