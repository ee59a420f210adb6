/*
 * Parses the line-based HTML facts text into an HtmlFacts table and answers keyword lookups from
 * it. The first word of each line that is neither empty nor a comment picks the field the rest of
 * the words fill, while a "source" line is kept whole. Parsing stops at the first line it cannot
 * use, reports that line counted from 1, and still returns the facts gathered before it.
 */
#include "completion/html_facts.h"

#include "core/text_helpers.h"

#include <optional>

QStringList HtmlFacts::keywordsOf(const QString& element, const QString& attribute) const {
    // An element's own keywords take precedence: keywordsOf("input", "type") tries "input type",
    // then "* type", and value() gives an empty list when neither exists.
    const auto own = keywords.constFind(element + QLatin1Char(' ') + attribute);
    if (own != keywords.cend())
        return *own;
    return keywords.value(QStringLiteral("* ") + attribute);
}

namespace {

// A code point written in hexadecimal, or none.
std::optional<char32_t> codePoint(const QString& hex) {
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    // Zero, values beyond Unicode and surrogates are refused, so fromUcs4 below only gets a valid
    // scalar value.
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return char32_t(value);
}

} // namespace

HtmlFactsRead parseHtmlFacts(const QString& text) {
    HtmlFactsRead read;
    HtmlFacts& facts = read.facts;
    const QList<QStringView> lines = splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).toString();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("source "))) {
            // Everything after "source " is kept, spaces included.
            facts.source = line.mid(7);
            continue;
        }
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString kind = words.takeFirst();
        bool ok = true;
        // The words after the name are that element's own attributes, possibly none.
        if (kind == QLatin1String("element") && !words.isEmpty()) {
            const QString name = words.takeFirst();
            facts.elements << name;
            facts.attributes.insert(name, words);
        } else if (kind == QLatin1String("void")) {
            for (const QString& name : words)
                facts.voidElements.insert(name);
        } else if (kind == QLatin1String("global")) {
            facts.globalAttributes << words;
        } else if (kind == QLatin1String("boolean")) {
            for (const QString& name : words)
                facts.booleanAttributes.insert(name);
        } else if (kind == QLatin1String("keywords") && words.size() >= 3) {
            // Example: "keywords input type text checkbox" stores the list [text, checkbox] under
            // "input type".
            const QString key = words.at(0) + QLatin1Char(' ') + words.at(1);
            facts.keywords.insert(key, words.mid(2));
        } else if (kind == QLatin1String("entity") && words.size() >= 2) {
            // The first word is the name; each following word is one hexadecimal code point, so a
            // reference may stand for several characters.
            HtmlFacts::Reference reference{words.takeFirst(), {}};
            for (const QString& hex : words) {
                const std::optional<char32_t> point = codePoint(hex);
                if (!point) {
                    ok = false;
                    break;
                }
                reference.characters += QString::fromUcs4(&*point, 1);
            }
            facts.references << reference;
        } else {
            // Unknown kinds, and element, keywords or entity lines with too few words, are
            // malformed.
            ok = false;
        }
        if (!ok) {
            read.outcome = HtmlFactsRead::Outcome::Malformed;
            read.line = i + 1;
            return read;
        }
    }
    return read;
}
