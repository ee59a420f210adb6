// Bullets to Images on any text: every "<li>" in any letter case replaced by what the input
// gives ("replacement|text"), one pass from the start, never looking into replaced text.

#include "fuzz_check.h"
#include "markup/list_commands.h"

namespace {

QString replacedByHand(const QString& text, const QString& replacement) {
    QString result;
    qsizetype at = 0;
    while (at < text.size()) {
        // Latin-1 turns every other character into "?", and lowering leaves all but ASCII be.
        if (at + 4 <= text.size() && text.sliced(at, 4).toLatin1().toLower() == "<li>") {
            result += replacement;
            at += 4;
        } else {
            result += text[at++];
        }
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = fuzzBytes(data, size);
    const qsizetype bar = bytes.indexOf('|');
    const QString replacement = bar < 0 ? QStringLiteral("<img>") : fuzzText(bytes.first(bar));
    const QString text = fuzzText(bar < 0 ? bytes : bytes.sliced(bar + 1));
    FUZZ_CHECK(replaceListItemTags(text, replacement) == replacedByHand(text, replacement));

    const TextEdit edit =
        bulletsToImagesEdit(text, QStringLiteral("b.gif"), size % 2 == 0, QStringLiteral("\r\n"));
    FUZZ_CHECK(edit.from == 0 && edit.length == text.size());
    return 0;
}
