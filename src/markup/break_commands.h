#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"

#include <QObject>
#include <QString>

class ParagraphDialog;

// "<br>" and a line end at the caret; the caret goes after them.
TextEdit newLineEdit(int caret, const QString& lineEnd);

// A paragraph tag at the caret. Without an alignment the paragraph is only opened and the
// caret goes to the next line; with one (left, right, center, indent, justify) the paragraph
// is closed as well and the caret waits on the empty line inside it.
TextEdit newParagraphEdit(int caret, const QString& alignment, bool wordWrap,
                          const QString& lineEnd);

enum class RuleMode { Standard, Special, Image };

// The rule New Rule inserts in each mode. Special writes WIDTH and SIZE only for answers
// that are not empty, exactly as typed; Image uses the bare image file name.
QString ruleInsertion(RuleMode mode, const QString& width, const QString& height,
                      const QString& imageName, const QString& lineEnd);

// The file name after the last "\" or "/" of a path.
QString bareFileName(const QString& path);

// New Line, New Paragraph with its dialog, and Horizontal Rule with its modes.
class BreakCommands : public QObject {
    Q_OBJECT
  public:
    explicit BreakCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void newLine();
    void newParagraph();
    void showParagraphDialog();
    void horizontalRule();
    void setRuleMode(RuleMode mode);
    // Asks for the rule's image; the Image mode holds once one is chosen.
    void chooseRuleImage();
    RuleMode ruleMode() const { return ruleMode_; }

  private:
    ParagraphDialog& paragraphDialog();

    CommandContext context_;
    dialogs::Lazy<ParagraphDialog> paragraph_;
    RuleMode ruleMode_ = RuleMode::Standard;
    QString ruleImageName_;
};
