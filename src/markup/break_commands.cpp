#include "markup/break_commands.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/picture_button.h"
#include "app/platform.h"
#include "app/text_control.h"
#include "markup/paragraph_dialog.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>

#include <memory>

Edit newLineEdit(const QString& head, const QString& rest, const QString& lineEnd) {
    return insertAtCaret(head, QStringLiteral("<br>") + lineEnd, rest);
}

Edit newParagraphEdit(const QString& head, const QString& rest, const QString& alignment,
                      bool wordWrap, const QString& lineEnd) {
    if (alignment.isEmpty()) {
        const QString tag = wordWrap ? QStringLiteral("<p>") : QStringLiteral("<p wrap=off>");
        return insertAtCaret(head, tag + lineEnd, rest);
    }
    const QString open = QStringLiteral("<p align=\"") + alignment + QLatin1Char('"') +
                         (wordWrap ? QString() : QStringLiteral(" wrap=off ")) + QLatin1Char('>') +
                         lineEnd;
    const QString before = head + open;
    return {before + lineEnd + QStringLiteral("</p>") + rest, static_cast<int>(before.size())};
}

QString ruleInsertion(RuleMode mode, const QString& width, const QString& height,
                      const QString& imageName, const QString& lineEnd) {
    switch (mode) {
    case RuleMode::Standard:
        break;
    case RuleMode::Special: {
        QString rule = QStringLiteral("<HR");
        if (!width.isEmpty())
            rule += QStringLiteral(" WIDTH=") + width;
        if (!height.isEmpty())
            rule += QStringLiteral(" SIZE=") + height;
        return rule + QLatin1Char('>') + lineEnd;
    }
    case RuleMode::Image:
        return QStringLiteral("<img src=\"") + imageName + QStringLiteral("\" align=center><br>") +
               lineEnd;
    }
    return QStringLiteral("<hr>") + lineEnd;
}

QString bareFileName(const QString& path) {
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(slash + 1);
}

Edit insertAtCaret(const QString& head, const QString& inserted, const QString& rest) {
    const QString before = head + inserted;
    return {before + rest, static_cast<int>(before.size())};
}

namespace {

// What the paragraph and rule commands keep for the run.
struct BreakState {
    QPointer<ParagraphDialog> paragraph;
    RuleMode ruleMode = RuleMode::Standard;
    QString RuleImageName;
};

ParagraphDialog* paragraphDialog(MainWindow& window, BreakState& state) {
    if (!state.paragraph || state.paragraph->discarded())
        state.paragraph = new ParagraphDialog(&window);
    return state.paragraph;
}

// The rule mode's menu items carry exactly one tick: the mode in force.
void showRuleMode(MainWindow& window, RuleMode mode) {
    window.action(QStringLiteral("mnuStandardHR"))->setChecked(mode == RuleMode::Standard);
    window.action(QStringLiteral("mnuSpecialHR"))->setChecked(mode == RuleMode::Special);
    window.action(QStringLiteral("mnuHRImage"))->setChecked(mode == RuleMode::Image);
}

void installNewLine(MainWindow& window) {
    Document& doc = window.document();
    auto newLine = [&window, &doc] {
        if (window.helpMessageInstead(
                QStringLiteral("The New Line Button allows you to insert a Carraige-Return "
                               "Line-Feed pair in your HTML Documents.")))
            return;
        const CaretPieces pieces = doc.caretSplit();
        const Edit edit = newLineEdit(pieces.head, pieces.rest, doc.lineEnd());
        doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
    };
    window.bind({QStringLiteral("btn_NewLine"), QStringLiteral("mnuLineBreak")}, newLine);
    QObject::connect(window.text(), &TextControl::ctrlReturnPressed, &window, newLine);
}

void installNewParagraph(MainWindow& window, const std::shared_ptr<BreakState>& state) {
    Document& doc = window.document();
    window.bind({QStringLiteral("btn_NewParagraph"), QStringLiteral("mnuParagraph")},
                [&window, &doc, state] {
                    if (window.helpMessageInstead(
                            QStringLiteral("The New Paragraph Button allows you to skip ahead to "
                                           "a new paragraph in your HTML Documents.")))
                        return;
                    const CaretPieces pieces = doc.caretSplit();
                    const ParagraphDialog* dialog = paragraphDialog(window, *state);
                    const Edit edit =
                        newParagraphEdit(pieces.head, pieces.rest, dialog->alignment(),
                                         dialog->wordWrap(), doc.lineEnd());
                    doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
                });

    auto showParagraphDialog = [&window, state] {
        ParagraphDialog* dialog = paragraphDialog(window, *state);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    };
    window.bind({QStringLiteral("mnuFormatParagraph")}, showParagraphDialog);
    QObject::connect(window.button(QStringLiteral("btn_NewParagraph")),
                     &PictureButton::rightPressed, &window, showParagraphDialog);
}

void installHorizontalRule(MainWindow& window, const std::shared_ptr<BreakState>& state) {
    Document& doc = window.document();
    window.bind({QStringLiteral("btn_HorizontalRule"), QStringLiteral("mnuInsertHR")},
                [&window, &doc, state] {
                    if (window.helpMessageInstead(
                            QStringLiteral("The Horizontal Rule Button allows you to insert a "
                                           "screen-width horizontal rule in your HTML Documents.")))
                        return;
                    QString width;
                    QString height;
                    if (state->ruleMode == RuleMode::Special) {
                        // Both questions are always asked; a cancelled one is an empty answer.
                        width = window.platform().inputBox(QStringLiteral(
                            "Enter width in:\nPixels: raw number\nPercent of width: number%"));
                        height =
                            window.platform().inputBox(QStringLiteral("Enter Height in Pixels"));
                    }
                    // Split after the questions: the caret is where it stands once they are
                    // answered.
                    const CaretPieces pieces = doc.caretSplit();
                    const QString rule = ruleInsertion(state->ruleMode, width, height,
                                                       state->RuleImageName, doc.lineEnd());
                    const Edit edit = insertAtCaret(pieces.head, rule, pieces.rest);
                    doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
                });

    auto chooseMode = [&window, state](RuleMode mode) {
        state->ruleMode = mode;
        showRuleMode(window, mode);
    };
    window.bind({QStringLiteral("mnuStandardHR")},
                [chooseMode] { chooseMode(RuleMode::Standard); });
    window.bind({QStringLiteral("mnuSpecialHR")}, [chooseMode] { chooseMode(RuleMode::Special); });
    window.bind({QStringLiteral("mnuHRImage")}, [&window, state, chooseMode] {
        // The click has flipped the item's tick already; until a file is chosen the tick
        // stays with the mode in force.
        showRuleMode(window, state->ruleMode);
        const QString path = window.platform().openFileName(
            QStringLiteral("Select HR Image"),
            QStringLiteral("GIF 87/89|*.GIF|JPEG|*.JPG|All Files|*.*"));
        state->RuleImageName = bareFileName(path);
        if (path.isEmpty())
            return;
        chooseMode(RuleMode::Image);
    });
    showRuleMode(window, state->ruleMode);

    QMenu* modeMenu = window.popupMenu(QStringLiteral("mnuAdjustHR"));
    QObject::connect(window.button(QStringLiteral("btn_HorizontalRule")),
                     &PictureButton::rightPressed, modeMenu,
                     [modeMenu](const QPoint& globalPos) { modeMenu->popup(globalPos); });
}

} // namespace

void installBreakCommands(MainWindow& window) {
    auto state = std::make_shared<BreakState>();
    installNewLine(window);
    installNewParagraph(window, state);
    installHorizontalRule(window, state);
}
