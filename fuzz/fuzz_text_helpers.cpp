// The line splitter, the tag search and the number reader on any text. The input is
// "tag|from|text": a tag to look for (lower-cased ASCII, "<" put before a first letter), the
// offset to look from, and the text, which is also the typed answer for the number reader.

#include "core/text_helpers.h"
#include "fuzz_check.h"

#include <QList>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

void checkSplitLines(const QString& text) {
    const QList<QStringView> lines = splitLines(text);
    const qsizetype n = text.size();
    FUZZ_CHECK(n > 0 || lines.isEmpty());
    // The lines and single line ends between them make up the text, a final line end aside.
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        FUZZ_CHECK(line.data() == text.constData() + at && at + line.size() <= n);
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        at += line.size();
        if (at == n) {
            FUZZ_CHECK(i == lines.size() - 1);
            break;
        }
        at += text.sliced(at).startsWith(u"\r\n") ? 2 : 1;
        FUZZ_CHECK(at <= n && (at < n || i == lines.size() - 1));
    }
    FUZZ_CHECK(at == n);
}

// The tag's characters, ASCII letter case ignored, from `from` on, one offset after another.
qsizetype tagByHand(QStringView text, const QByteArray& tag, qsizetype from) {
    for (qsizetype at = from; at + tag.size() <= text.size(); ++at) {
        bool same = true;
        for (qsizetype i = 0; i < tag.size() && same; ++i) {
            const char16_t c = text[at + i].unicode();
            same = (c < 0x80 && std::tolower(c) == tag[i]);
        }
        if (same)
            return at;
    }
    return -1;
}

void checkIndexOfTag(const QString& text, const QByteArray& tag, qsizetype from) {
    const QLatin1StringView lowerTag(tag);
    const qsizetype found = indexOfTag(text, lowerTag, from);
    FUZZ_CHECK(found == (tag.isEmpty() ? -1 : tagByHand(text, tag, from)));
    FUZZ_CHECK(hasTagAt(text, found, lowerTag) == (found >= 0));

    // The same in UTF-8, with offsets in bytes, where the text has a UTF-8 form.
    const QByteArray utf8 = text.toUtf8();
    if (fromUtf8Exactly(utf8) != text)
        return;
    const qsizetype fromByte =
        from <= text.size() ? text.first(from).toUtf8().size() : utf8.size() + (from - text.size());
    const qsizetype foundByte = indexOfTag(utf8, lowerTag, fromByte);
    FUZZ_CHECK(foundByte == (found < 0 ? -1 : text.first(found).toUtf8().size()));
}

// Blanks, an optional sign, digits and a fraction after a point, read by the C library.
double numberByHand(const QString& answer) {
    qsizetype i = 0;
    while (i < answer.size() && (answer[i] == u' ' || answer[i] == u'\t'))
        ++i;
    std::string number;
    if (i < answer.size() && (answer[i] == u'-' || answer[i] == u'+'))
        number += static_cast<char>(answer[i++].unicode());
    bool digits = false;
    auto takeDigits = [&] {
        for (; i < answer.size() && answer[i] >= u'0' && answer[i] <= u'9'; ++i) {
            number += static_cast<char>(answer[i].unicode());
            digits = true;
        }
    };
    takeDigits();
    if (i < answer.size() && answer[i] == u'.') {
        number += '.';
        ++i;
        takeDigits();
    }
    return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = fuzzBytes(data, size);
    const qsizetype first = bytes.indexOf('|');
    const qsizetype second = first < 0 ? -1 : bytes.indexOf('|', first + 1);
    QByteArray tag = QByteArray("<li>");
    qsizetype from = 0;
    QByteArrayView rest = bytes;
    if (second >= 0) {
        tag.clear();
        for (const char c : bytes.first(first)) {
            const auto ascii = static_cast<char>(std::tolower(c & 0x7F));
            if (tag.isEmpty() && std::isalpha(ascii))
                tag += '<';
            tag += ascii;
        }
        from = bytes.sliced(first + 1, second - first - 1).toLongLong() & 0xFFFF;
        rest = bytes.sliced(second + 1);
    }
    const QString text = fuzzText(rest);

    checkSplitLines(text);
    checkIndexOfTag(text, tag, std::min<qsizetype>(from, text.size() + 2));
    const double number = leadingNumber(text);
    const double expected = numberByHand(text);
    FUZZ_CHECK(number == expected || (std::isnan(number) && std::isnan(expected)));
    return 0;
}
