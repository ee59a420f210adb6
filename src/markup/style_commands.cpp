/*
 * Turns the inline style table, the six heading levels and a font-size prompt into command rows.
 * Each row's run lambda reads the selection start and text from the shared document, builds a
 * TextEdit with one of the free edit builders and applies it. The builders only compute the
 * replaced range, the new text and where the caret lands, so they can be called without a
 * document.
 */
#include "markup/style_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "core/text_helpers.h"

// A selection is replaced by open, selection and close, with the caret at a fixed step of 4 for
// every tag length, "<strong>" included. With no selection nothing is replaced; the pair is
// inserted and the caret goes after the opening tag: "<b>" gives 3, between the tags.
TextEdit styleEdit(int selStart, const QString& selection, const QString& open,
                   const QString& close) {
    if (!selection.isEmpty())
        return {selStart, static_cast<int>(selection.size()), open + selection + close,
                Caret::fixedStep(4)};
    return {selStart, 0, open + close, Caret::afterInsert(static_cast<int>(open.size()))};
}

// The replaced length is 0, so a selection follows the pair. Every level from 1 to 6 gives a
// four-character opening tag such as "<h3>", so afterInsert(4) lands between the tags.
TextEdit headingEdit(int caret, int level) {
    const QString n = QString::number(level);
    return {caret, 0, QStringLiteral("<h%1></h%1>").arg(n), Caret::afterInsert(4)};
}

// Always wraps, even an empty selection; the caret lands open.size() characters after selStart.
TextEdit fontSizeEdit(int selStart, const QString& selection, double size) {
    const QString open = QStringLiteral("<FONT SIZE=") + markupNumber(size) + QStringLiteral(">");
    return {selStart, static_cast<int>(selection.size()),
            open + selection + QStringLiteral("</FONT>"),
            Caret::afterInsert(static_cast<int>(open.size()))};
}

namespace {

// One styled command's text: its id, menu item, caption and shortcut, its button and hint, its
// help keyword, and the tag pair it inserts.
struct Style {
    const char* id;
    const char* menuItem;
    const char* caption;
    const char* shortcut;
    const char* button;
    const char* hint;
    const char* helpKeyword;
    const char* open;
    const char* close;
};

// clang-format off
const Style styles[] = {
    {"Bold", "mnuBold", "&Bold", "Ctrl+B",
     "btn_Bold", "(Ctrl+B)  Enables Bold Type", "bold", "<b>", "</b>"},
    {"Italic", "mnuItalic", "&Italic", "Ctrl+I",
     "btn_Italics", "(Ctrl+I)  Enables Italic Type", "italics", "<i>", "</i>"},
    {"Underline", "mnuUnderline", "&Underline", "Ctrl+U",
     "btn_Underline", "(Ctrl+U)  Enables Underlined Type", "formatting", "<u>", "</u>"},
    {"Typewrit", "mnuTypewrit", "&Typewriter", "Ctrl+M",
     "btn_Typewriter", "(Ctrl+M)  Enables Monospaced Type", "formatting", "<tt>", "</tt>"},
    {"PreFormat", "mnuPreFormat", "&Preformat", "",
     "btn_Preformat", "(Ctrl+P)  Marks Preformatted Text", "formatting", "<pre>", "</pre>"},
    {"Emphasis", "mnuEmphasis", "&Emphasized", "Ctrl+E",
     "btn_Emphasis", "(Ctrl+E)  Enables Emphasized Type", "formatting", "<em>", "</em>"},
    {"Strong", "mnuStrong", "St&rong", "",
     "btn_Strong", "Enables Strongly Emphasized Type", "formatting", "<strong>", "</strong>"},
};
// clang-format on

} // namespace

StyleCommands::StyleCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context) {
    setObjectName(QStringLiteral("StyleCommands"));
}

Commands StyleCommands::commands() {
    Commands rows;
    // Each lambda holds its own QString copies of the tag pair, made once here when the rows are
    // built.
    for (const Style& style : styles) {
        const QString open = QString::fromLatin1(style.open);
        const QString close = QString::fromLatin1(style.close);
        rows << Command{
            .id = QString::fromLatin1(style.id),
            .menu = {QString::fromLatin1(style.menuItem), QString::fromLatin1(style.caption),
                     QString::fromLatin1(style.shortcut)},
            .button = {QString::fromLatin1(style.button), QString::fromLatin1(style.hint)},
            .help = HelpMode::topic(QString::fromLatin1(style.helpKeyword)),
            .run = [this, open, close] { wrapInStyle(open, close); }};
    }
    // Heading rows have only a menu entry, whose caption is the bare digit, with no shortcut,
    // button or help.
    for (int level = 1; level <= 6; ++level) {
        rows << Command{.id = QStringLiteral("H%1").arg(level),
                        .menu = {QStringLiteral("mnuH%1").arg(level), QString::number(level)},
                        .run = [this, level] { heading(level); }};
    }
    rows << Command{.id = QStringLiteral("FontSize"),
                    .menu = {QStringLiteral("mnuFontSize"), QStringLiteral("Change &Font Size"),
                             QStringLiteral("F4")},
                    .run = [this] { changeFontSize(); }};
    return rows;
}

void StyleCommands::wrapInStyle(const QString& open, const QString& close) {
    Document& doc = context_.document;
    doc.apply(styleEdit(doc.selStart(), doc.selText(), open, close));
}

void StyleCommands::heading(int level) {
    Document& doc = context_.document;
    doc.apply(headingEdit(doc.selStart(), level));
}

void StyleCommands::changeFontSize() {
    const QString answer =
        context_.platform.inputBox(QStringLiteral("Enter Font Size for Selection or press Cancel"));
    const double size = leadingNumber(answer);
    // Any answer that leadingNumber reads as 0 ends the command without an edit.
    if (size == 0)
        return;
    Document& doc = context_.document;
    doc.apply(fontSizeEdit(doc.selStart(), doc.selText(), size));
}
