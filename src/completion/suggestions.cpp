/*
 * Builds the rows of the suggestion list for a tag context and turns a chosen row into the edit
 * that replaces what was typed. Each Suggestion carries the row shown, the text inserted, the
 * caret offset within that text and whether the text follows the typed letter case. suggestionsFor
 * picks the source by the context's place: element names; open elements and then all elements for
 * an end tag; attributes not yet written; an attribute's keywords; or references ending in ";".
 * HtmlAssist::onChosen applies what acceptedEdit returns.
 */
#include "completion/suggestions.h"

#include <QSet>

namespace {

Suggestion name(const QString& name, const QString& text, int caret) {
    // Names follow the typed letter case; keywords and references are built with false and go in
    // exactly as listed.
    return {name, text, caret, true};
}

QList<Suggestion> attributeRows(const TagContext& context, const HtmlFacts& facts) {
    const QString element = QString::fromLatin1(context.element);
    // Seeded with the attributes already written, then grown with each one offered, so an
    // attribute in both lists appears once, in the element's own order first.
    QSet<QString> taken;
    for (const QByteArray& written : context.written)
        taken.insert(QString::fromLatin1(written));
    QList<Suggestion> rows;
    const QStringList own = facts.attributes.value(element);
    for (const QStringList* list : {&own, &facts.globalAttributes}) {
        for (const QString& attribute : *list) {
            if (taken.contains(attribute))
                continue;
            taken.insert(attribute);
            // A name ending in "-" and a boolean attribute go in bare; any other gets ="" with the
            // caret between the quotes, e.g. "class" becomes class="" with caret 7.
            if (attribute.endsWith(QLatin1Char('-')) || facts.booleanAttributes.contains(attribute))
                rows << name(attribute, attribute, int(attribute.size()));
            else
                rows << name(attribute, attribute + QLatin1String("=\"\""),
                             int(attribute.size()) + 2);
        }
    }
    return rows;
}

} // namespace

QString shownCharacters(const QString& characters) {
    QString shown;
    for (const char32_t c : characters.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Invisible characters show as code points of at least four upper-case hex digits, a tab
        // as "U+0009"; the characters are separated by spaces.
        const bool invisible = QChar::isSpace(c) || category == QChar::Other_Control ||
                               category == QChar::Other_Format ||
                               category == QChar::Mark_NonSpacing ||
                               category == QChar::Mark_Enclosing;
        if (!shown.isEmpty())
            shown += QLatin1Char(' ');
        if (invisible)
            shown += QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

QList<Suggestion> suggestionsFor(const TagContext& context, const HtmlFacts& facts,
                                 const QList<QByteArray>& openElements) {
    QList<Suggestion> rows;
    switch (context.place) {
    case TagContext::Place::ElementName:
        for (const QString& element : facts.elements)
            rows << name(element, element, int(element.size()));
        break;
    case TagContext::Place::EndTagName: {
        QSet<QString> offered;
        QStringList names;
        // Open elements come first, so the innermost leads in its written case; `offered` drops
        // later duplicates in any case, so an open "DIV" hides the plain "div".
        for (const QByteArray& open : openElements)
            names << QString::fromLatin1(open);
        names << facts.elements;
        for (const QString& element : names) {
            if (offered.contains(element.toLower()))
                continue;
            offered.insert(element.toLower());
            // Example: "div" inserts "div>" with the caret at 4, after the ">".
            rows << name(element, element + QLatin1Char('>'), int(element.size()) + 1);
        }
        break;
    }
    case TagContext::Place::AttributeName:
        rows = attributeRows(context, facts);
        break;
    case TagContext::Place::AttributeValue:
        for (const QString& keyword : facts.keywordsOf(QString::fromLatin1(context.element),
                                                       QString::fromLatin1(context.attribute)))
            rows << Suggestion{keyword, keyword, int(keyword.size()), false};
        break;
    case TagContext::Place::Reference:
        for (const HtmlFacts::Reference& reference : facts.references) {
            if (!reference.name.endsWith(QLatin1Char(';')))
                continue; // the old forms without ";" are the same characters
            // The row is the name, two spaces, then the characters it stands for.
            rows << Suggestion{reference.name + QLatin1String("  ") +
                                   shownCharacters(reference.characters),
                               reference.name, int(reference.name.size()), false};
        }
        break;
    default:
        break;
    }
    return rows;
}

Utf8Edit acceptedEdit(const Suggestion& chosen, qint64 wordStart, qint64 caret,
                      const QString& typed, char next) {
    QString text = chosen.text;
    int step = chosen.caret;
    // Typed text that is all upper case and has a letter upper-cases the whole insertion: "TA"
    // with "table" gives "TABLE".
    if (chosen.keepsCase && typed.size() > 0 && typed == typed.toUpper() &&
        typed != typed.toLower())
        text = text.toUpper();
    // When a ">" already follows the caret and the caret would land at the end, that ">" is
    // reused: "div>" becomes "div" with step 4, past the existing ">".
    if (text.endsWith(QLatin1Char('>')) && next == '>' && step == text.size()) {
        text.chop(1);
        step = int(text.size()) + 1; // past the ">" that is there
    }
    // The edit replaces [wordStart, caret), the part already typed.
    return {wordStart, caret - wordStart, text.toUtf8(), Caret::afterInsert(step)};
}
