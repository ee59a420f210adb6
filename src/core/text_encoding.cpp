/*
 * Converts between bytes and text. decodeText reads valid UTF-8, dropping one leading byte order
 * mark, and reads anything else as Windows-1252. toWindows1252 writes text back, turning each
 * character the code page lacks into a decimal reference such as "&#12345;".
 */
#include "core/text_encoding.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 to 0xFF are their own character. Other characters are looked up
// among the 32 table entries, where the entry's index plus 0x80 is the byte. A result of -1 means
// there is no byte.
int windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (cp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString fromWindows1252(QByteArrayView bytes) {
    // Every byte becomes exactly one UTF-16 unit, so the text is as long as the bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF becomes one reference rather than
    // two.
    for (const char32_t c : text.toUcs4()) {
        const int b = windows1252Byte(c);
        if (b >= 0)
            bytes.append(static_cast<char>(b));
        else
            bytes.append("&#" + QByteArray::number(static_cast<uint>(c)) + ';');
    }
    return bytes;
}

QString decodeText(const QByteArray& bytes) {
    // Windows-1252 gives every byte a character, so this fallback never fails.
    if (!QByteArrayView(bytes).isValidUtf8())
        return fromWindows1252(bytes);
    QByteArrayView text(bytes);
    if (text.startsWith(utf8ByteOrderMark))
        text = text.sliced(3);
    // QString::fromUtf8 would drop a second mark too, which is a character of the text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(text);
}
