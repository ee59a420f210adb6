#include "markup/style_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "core/text_helpers.h"

TextEdit styleEdit(int selStart, const QString& selection, const QString& open,
                   const QString& close) {
    if (!selection.isEmpty())
        return {selStart, static_cast<int>(selection.size()), open + selection + close,
                Caret::fixedStep(4)};
    return {selStart, 0, open + close, Caret::afterInsert(static_cast<int>(open.size()))};
}

TextEdit headingEdit(int caret, int level) {
    const QString n = QString::number(level);
    return {caret, 0, QStringLiteral("<h%1></h%1>").arg(n), Caret::afterInsert(4)};
}

TextEdit fontSizeEdit(int selStart, const QString& selection, double size) {
    const QString open = QStringLiteral("<FONT SIZE=") + markupNumber(size) + QStringLiteral(">");
    return {selStart, static_cast<int>(selection.size()),
            open + selection + QStringLiteral("</FONT>"),
            Caret::afterInsert(static_cast<int>(open.size()))};
}

namespace {

struct Style {
    const char* button;
    const char* menuItem;
    const char* open;
    const char* close;
    const char* helpKeyword;
};

const Style styles[] = {
    {"btn_Bold", "mnuBold", "<b>", "</b>", "bold"},
    {"btn_Italics", "mnuItalic", "<i>", "</i>", "italics"},
    {"btn_Underline", "mnuUnderline", "<u>", "</u>", "formatting"},
    {"btn_Typewriter", "mnuTypewrit", "<tt>", "</tt>", "formatting"},
    {"btn_Preformat", "mnuPreFormat", "<pre>", "</pre>", "formatting"},
    {"btn_Emphasis", "mnuEmphasis", "<em>", "</em>", "formatting"},
    {"btn_Strong", "mnuStrong", "<strong>", "</strong>", "formatting"},
};

} // namespace

StyleCommands::StyleCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context) {
    setObjectName(QStringLiteral("StyleCommands"));
}

Commands StyleCommands::commands() {
    Commands rows;
    for (const Style& style : styles) {
        const QString open = QString::fromLatin1(style.open);
        const QString close = QString::fromLatin1(style.close);
        rows << Command{QString::fromLatin1(style.menuItem).mid(3),
                        {QString::fromLatin1(style.button), QString::fromLatin1(style.menuItem)},
                        HelpMode::topic(QString::fromLatin1(style.helpKeyword)),
                        [this, open, close] { wrapInStyle(open, close); }};
    }
    for (int level = 1; level <= 6; ++level) {
        const QString item = QStringLiteral("mnuH%1").arg(level);
        rows << Command{item.mid(3), {item}, {}, [this, level] { heading(level); }};
    }
    rows << Command{QStringLiteral("FontSize"), {QStringLiteral("mnuFontSize")}, {}, [this] {
                        changeFontSize();
                    }};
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
    if (size == 0)
        return;
    Document& doc = context_.document;
    doc.apply(fontSizeEdit(doc.selStart(), doc.selText(), size));
}
