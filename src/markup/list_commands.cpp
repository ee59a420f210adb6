/*
 * Builds list edits as free functions over the text and caret: opening a bulleted or numbered
 * list, adding an item, and rewriting every item tag as an image bullet. ListCommands applies them
 * to the shared Document. The bullet type chosen from the menu is kept in the object and decides
 * the opening tag of the next bulleted list. Converting bullets asks for an image url and a wrap
 * choice through the Platform, then replaces the whole text in one edit.
 */
#include "markup/list_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "core/text_helpers.h"

QString bulletedListTag(BulletType type) {
    // Standard, and any value outside the enum, falls through to the plain "<ul>" after the
    // switch.
    switch (type) {
    case BulletType::Standard:
        break;
    case BulletType::Disc:
        return QStringLiteral("<ul type=disc>");
    case BulletType::Square:
        return QStringLiteral("<ul type=square>");
    case BulletType::Circle:
        return QStringLiteral("<ul type=circle>");
    }
    return QStringLiteral("<ul>");
}

TextEdit startListEdit(int caret, const QString& openingTag, const QString& closingTag,
                       const QString& lineEnd) {
    // Inserts the opening tag, a line end, an empty line and the closing tag, with the caret on
    // the empty line. With "<ol>" and "\r\n" the caret lands 6 past the insertion point.
    const QString opening = openingTag + lineEnd;
    return {caret, 0, opening + lineEnd + closingTag,
            Caret::afterInsert(static_cast<int>(opening.size()))};
}

namespace {

// Whether the caret stands at the start of a line (not at the start of the text).
bool atLineStart(QStringView before, QStringView after) {
    // An LF ends a line whether it stands alone or follows a CR.
    if (before.endsWith(u'\n'))
        return true;
    // A text whose lines end in a bare CR.
    return before.endsWith(u'\r') && !after.startsWith(u'\n');
}

// Serves as both the search key and the length that each replacement removes.
const QLatin1StringView listItemTag("<li>");

} // namespace

TextEdit listItemEdit(int caret, QStringView before, QStringView after, const QString& lineEnd) {
    // A line end is prepended only when the caret is mid-line, so the item starts its own line. At
    // offset 0 `before` is empty, so a line end is added there too.
    return TextEdit::insertion(caret, (atLineStart(before, after) ? QString() : lineEnd) +
                                          QStringLiteral("<li>"));
}

QString bulletImage(const QString& url, bool wrapImages) {
    // With wrapping, the image follows a plain break. Otherwise the break clears floats and the
    // image floats left, so the item's text runs beside it.
    if (wrapImages)
        return QStringLiteral("<br><img src=\"") + url + QStringLiteral("\">");
    return QStringLiteral("<br clear=all><img src=\"") + url + QStringLiteral("\" align=left>");
}

QString replaceListItemTags(const QString& text, const QString& replacement) {
    // First count the tags, so the result is allocated once at its final size.
    qsizetype tags = 0;
    for (qsizetype at = indexOfTag(text, listItemTag); at >= 0;
         at = indexOfTag(text, listItemTag, at + listItemTag.size()))
        ++tags;
    if (tags == 0)
        return text;
    // Each replacement changes the length by replacement.size() minus 4. Two tags replaced by a
    // 10-character string grow the text by 12.
    QString result(text.size() + tags * (replacement.size() - listItemTag.size()),
                   Qt::Uninitialized);
    QChar* out = result.data();
    const QChar* in = text.constData();
    qsizetype copied = 0;
    // Both passes search the original text and find the same positions, so the writes fill exactly
    // the allocated size. Tags inside the replacement are never matched. `copied` marks the end of
    // the last tag.
    for (qsizetype at = indexOfTag(text, listItemTag); at >= 0;
         at = indexOfTag(text, listItemTag, at + listItemTag.size())) {
        out = std::copy(in + copied, in + at, out);
        out = std::copy(replacement.cbegin(), replacement.cend(), out);
        copied = at + listItemTag.size();
    }
    // Copies the text after the last tag.
    std::copy(in + copied, in + text.size(), out);
    return result;
}

TextEdit bulletsToImagesEdit(const QString& text, const QString& url, bool wrapImages,
                             const QString& lineEnd) {
    // The edit spans the whole text length and replaces it, and each item tag becomes the image
    // bullet plus a line end.
    return TextEdit::wholeText(static_cast<int>(text.size()),
                               replaceListItemTags(text, bulletImage(url, wrapImages) + lineEnd),
                               Caret::unchanged());
}

ListCommands::ListCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context) {
    setObjectName(QStringLiteral("ListCommands"));
}

Commands ListCommands::commands() {
    // StartList alone fires on press instead of the default trigger.
    Commands rows{
        {.id = QStringLiteral("StartList"),
         .button = {QStringLiteral("btn_StartList"), QStringLiteral("Starts a Bulleted List")},
         .help = HelpMode::message(QStringLiteral("The Start List Button starts an un-ordered "
                                                  "list in your HTML Documents.  Must proceed "
                                                  "the Add List Item Button.")),
         .run = [this] { startList(); },
         .trigger = Command::Trigger::Press},
        {.id = QStringLiteral("StartOrderedList"),
         .button = {QStringLiteral("btn_StartOrderedList"),
                    QStringLiteral("Starts a Numbered List")},
         .help = HelpMode::message(QStringLiteral(
             "The Start Ordered List Button starts an ordered, or numbered, list in your HTML "
             "Documents.  Must proceed the Add List Item Button.")),
         .run = [this] { startOrderedList(); }},
        {.id = QStringLiteral("ListItem"),
         .menu = {QStringLiteral("mnuInsertLi"), QStringLiteral("&List Item"),
                  QStringLiteral("Ctrl+L")},
         .button = {QStringLiteral("btn_Bullets"), QStringLiteral("Inserts a List Item")},
         .help = HelpMode::message(QStringLiteral("The Add List Item Button allows you to add a "
                                                  "\"bullet\" in your HTML Documents.  Must be "
                                                  "proceeded by the Start List button.")),
         .run = [this] { listItem(); }},
        {.id = QStringLiteral("BulletsToImages"),
         .button = {QStringLiteral("btn_LIPicture"), QStringLiteral("Converts Bullets to Images")},
         .run = [this] { bulletsToImages(); }},
    };
    // In the order of BulletType.
    const char* const items[][2] = {
        {"mnuStandardLI", "&Standard"},
        {"mnuDiscLI", "&Disc"},
        {"mnuSquareLI", "S&quare"},
        {"mnuCircleLI", "&Circle"},
    };
    // The count of 4 matches both the rows of items and the BulletType values, and the cast relies
    // on their shared order. The id drops the "mnu" prefix, so "mnuDiscLI" becomes "DiscLI".
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<BulletType>(i);
        const QString item = QString::fromLatin1(items[i][0]);
        rows << Command{.id = item.mid(3),
                        .menu = {item, QString::fromLatin1(items[i][1])},
                        .run = [this, type] { setBulletType(type); },
                        .checked = [this, type] { return bulletType_ == type; }};
    }
    return rows;
}

void ListCommands::startList() {
    Document& doc = context_.document;
    doc.apply(startListEdit(doc.selStart(), bulletedListTag(bulletType_), QStringLiteral("</ul>"),
                            doc.lineEnd()),
              Document::Focus::ToText);
}

void ListCommands::setBulletType(BulletType type) {
    bulletType_ = type;
}

void ListCommands::startOrderedList() {
    Document& doc = context_.document;
    doc.apply(startListEdit(doc.selStart(), QStringLiteral("<ol>"), QStringLiteral("</ol>"),
                            doc.lineEnd()),
              Document::Focus::ToText);
}

void ListCommands::listItem() {
    Document& doc = context_.document;
    const int caret = doc.selStart();
    // A line start is told by the character before the caret and the one after it.
    const int before = std::min(caret, 1);
    doc.apply(
        listItemEdit(caret, doc.mid(caret - before, before), doc.mid(caret, 1), doc.lineEnd()),
        Document::Focus::ToText);
}

void ListCommands::bulletsToImages() {
    Document& doc = context_.document;
    // The caret is taken before the input and message boxes so it can be put back after them.
    const int caret = doc.selStart();
    Platform& platform = context_.platform;
    const QString url =
        platform.inputBox(QStringLiteral("Enter the image url to substite for <li>:"),
                          QStringLiteral("Entitler 2.0"));
    // Any answer other than No counts as wrapping.
    const bool wrapImages =
        platform.messageBox(QStringLiteral("Do you want the bullets to wrap images?"), {},
                            Platform::Buttons::YesNo,
                            Platform::Icon::Question) != Platform::Answer::No;
    const QString text = doc.text();
    const TextEdit edit = bulletsToImagesEdit(text, url, wrapImages, doc.lineEnd());
    // A text without list items is left alone rather than rewritten as it was.
    if (edit.text == text) {
        // The caret is restored even when nothing is rewritten.
        doc.setSelStart(caret);
        return;
    }
    // The caret stays where it was before the questions.
    doc.setSelStart(caret);
    doc.apply(edit);
}
