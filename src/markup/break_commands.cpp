/*
 * Builds the line-break, paragraph and horizontal-rule insertions as free functions that return a
 * TextEdit or a string. BreakCommands binds them to menu and button commands that read the caret
 * and line end from the shared Document. The paragraph dialog is created only when first needed,
 * and New Paragraph reads its alignment and word-wrap settings from it. Its close box releases it,
 * so a later use builds a new one. The rule mode and the chosen image name stay in the object
 * between calls and decide which rule horizontalRule writes.
 */
#include "markup/break_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "markup/paragraph_dialog.h"

#include <algorithm>

TextEdit newLineEdit(int caret, const QString& lineEnd) {
    return TextEdit::insertion(caret, QStringLiteral("<br>") + lineEnd);
}

TextEdit newParagraphEdit(int caret, const QString& alignment, bool wordWrap,
                          const QString& lineEnd) {
    // Without an alignment only the opening tag is inserted. For example, wordWrap off gives "<p
    // wrap=off>" and a line end at the caret, and nothing is replaced.
    if (alignment.isEmpty()) {
        const QString tag = wordWrap ? QStringLiteral("<p>") : QStringLiteral("<p wrap=off>");
        return TextEdit::insertion(caret, tag + lineEnd);
    }
    // With wordWrap off the attribute is written with a space on both sides, so "center" gives <p
    // align="center" wrap=off > and then the line end.
    const QString open = QStringLiteral("<p align=\"") + alignment + QLatin1Char('"') +
                         (wordWrap ? QString() : QStringLiteral(" wrap=off ")) + QLatin1Char('>') +
                         lineEnd;
    // Length 0 replaces nothing. A second line end and the closing tag follow, and the caret
    // offset is open's length, which is the start of the empty line. With "left" and "\r\n", open
    // is 16 characters plus 2, so the caret lands 18 past the insertion point.
    return {caret, 0, open + lineEnd + QStringLiteral("</p>"),
            Caret::afterInsert(static_cast<int>(open.size()))};
}

QString ruleInsertion(RuleMode mode, const QString& width, const QString& height,
                      const QString& imageName, const QString& lineEnd) {
    // Standard breaks out to the plain "<hr>" after the switch, which also covers any value
    // outside the enum.
    switch (mode) {
    case RuleMode::Standard:
        break;
    case RuleMode::Special: {
        QString rule = QStringLiteral("<HR");
        // Each attribute is written only for a non-empty answer. Width "50%" with an empty height
        // gives "<HR WIDTH=50%>".
        if (!width.isEmpty())
            rule += QStringLiteral(" WIDTH=") + width;
        if (!height.isEmpty())
            rule += QStringLiteral(" SIZE=") + height;
        return rule + QLatin1Char('>') + lineEnd;
    }
    case RuleMode::Image:
        // The image name goes inside the quotes as stored, and a break ends the line after the
        // centred image.
        return QStringLiteral("<img src=\"") + imageName + QStringLiteral("\" align=center><br>") +
               lineEnd;
    }
    return QStringLiteral("<hr>") + lineEnd;
}

QString bareFileName(const QString& path) {
    // lastIndexOf gives -1 when a separator is absent, so with neither present mid(0) returns the
    // whole path. For "C:\img\rule.gif" the backslash at 6 wins and the result is "rule.gif".
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(slash + 1);
}

// The Lazy holder gets a factory that parents the dialog to the main window. The factory runs only
// when paragraphDialog is first asked for.
BreakCommands::BreakCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), paragraph_([this] {
          auto* dialog = new ParagraphDialog(&context_.window);
          // The close box throws the dialog away; the next use starts afresh.
          connect(dialog, &ParagraphDialog::discarding, this, [this] { paragraph_.release(); });
          return dialog;
      }) {
    setObjectName(QStringLiteral("BreakCommands"));
}

// Each row pairs an id with its menu entry, an optional toolbar button with tooltip, help text and
// a run callback bound to this object. The three rule-mode rows also give a checked callback, so
// the menu marks the current mode.
Commands BreakCommands::commands() {
    return {
        {.id = QStringLiteral("NewLine"),
         .menu = {QStringLiteral("mnuLineBreak"), QStringLiteral("Line &Break"),
                  QStringLiteral("Ctrl+Ins")},
         .button = {QStringLiteral("btn_NewLine"),
                    QStringLiteral("(Ctrl+Return)  Inserts a Line Break")},
         .help = HelpMode::message(
             QStringLiteral("The New Line Button allows you to insert a "
                            "Carraige-Return Line-Feed pair in your HTML Documents.")),
         .run = [this] { newLine(); }},
        {.id = QStringLiteral("NewParagraph"),
         .menu = {QStringLiteral("mnuParagraph"), QStringLiteral("&Paragraph Break")},
         .button = {QStringLiteral("btn_NewParagraph"),
                    QStringLiteral("Inserts a Paragraph Break")},
         .help = HelpMode::message(QStringLiteral("The New Paragraph Button allows you to skip "
                                                  "ahead to a new paragraph in your HTML "
                                                  "Documents.")),
         .run = [this] { newParagraph(); }},
        {.id = QStringLiteral("FormatParagraph"),
         .menu = {QStringLiteral("mnuFormatParagraph"), QStringLiteral("&Paragraph...")},
         .run = [this] { showParagraphDialog(); }},
        {.id = QStringLiteral("HorizontalRule"),
         .menu = {QStringLiteral("mnuInsertHR"), QStringLiteral("Insert &Horizontal Rule")},
         .button = {QStringLiteral("btn_HorizontalRule"),
                    QStringLiteral("Inserts a Horizontal Rule")},
         .help = HelpMode::message(QStringLiteral("The Horizontal Rule Button allows you to "
                                                  "insert a screen-width horizontal rule in your "
                                                  "HTML Documents.")),
         .run = [this] { horizontalRule(); }},
        {.id = QStringLiteral("StandardRule"),
         .menu = {QStringLiteral("mnuStandardHR"), QStringLiteral("&Standard (<HR>)")},
         .run = [this] { setRuleMode(RuleMode::Standard); },
         .checked = [this] { return ruleMode_ == RuleMode::Standard; }},
        {.id = QStringLiteral("SpecialRule"),
         .menu = {QStringLiteral("mnuSpecialHR"), QStringLiteral("S&pecial (<HR WIDTH SIZE>)")},
         .run = [this] { setRuleMode(RuleMode::Special); },
         .checked = [this] { return ruleMode_ == RuleMode::Special; }},
        {.id = QStringLiteral("ImageRule"),
         .menu = {QStringLiteral("mnuHRImage"), QStringLiteral("&Image...")},
         .run = [this] { chooseRuleImage(); },
         .checked = [this] { return ruleMode_ == RuleMode::Image; }},
    };
}

ParagraphDialog& BreakCommands::paragraphDialog() {
    return paragraph_.get();
}

void BreakCommands::newLine() {
    Document& doc = context_.document;
    doc.apply(newLineEdit(doc.selStart(), doc.lineEnd()), Document::Focus::ToText);
}

void BreakCommands::newParagraph() {
    Document& doc = context_.document;
    // Going through the holder creates the dialog if needed, so a paragraph can be inserted with
    // the dialog's initial settings even if it was never shown.
    const ParagraphDialog& dialog = paragraphDialog();
    doc.apply(
        newParagraphEdit(doc.selStart(), dialog.alignment(), dialog.wordWrap(), doc.lineEnd()),
        Document::Focus::ToText);
}

void BreakCommands::showParagraphDialog() {
    dialogs::showModeless(paragraphDialog());
}

void BreakCommands::horizontalRule() {
    QString width;
    QString height;
    if (ruleMode_ == RuleMode::Special) {
        // Both questions are always asked; a cancelled one is an empty answer.
        width = context_.platform.inputBox(
            QStringLiteral("Enter width in:\nPixels: raw number\nPercent of width: number%"));
        height = context_.platform.inputBox(QStringLiteral("Enter Height in Pixels"));
    }
    // The caret is read after the questions: it is where it stands once they are answered.
    Document& doc = context_.document;
    // Standard ignores both answers and the image name. Image uses the bare name kept by
    // chooseRuleImage.
    const QString rule = ruleInsertion(ruleMode_, width, height, ruleImageName_, doc.lineEnd());
    doc.apply(TextEdit::insertion(doc.selStart(), rule), Document::Focus::ToText);
}

void BreakCommands::setRuleMode(RuleMode mode) {
    ruleMode_ = mode;
}

void BreakCommands::chooseRuleImage() {
    const QString path =
        context_.platform.openFileName(QStringLiteral("Select HR Image"),
                                       QStringLiteral("GIF 87/89|*.GIF|JPEG|*.JPG|All Files|*.*"));
    // The bare name is stored even when the returned path is empty. The mode switches to Image
    // only for a chosen file, so an empty answer leaves the current mode as it was.
    ruleImageName_ = bareFileName(path);
    if (!path.isEmpty())
        setRuleMode(RuleMode::Image);
}
