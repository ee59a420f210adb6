#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QRadioButton;

namespace Ui {
class TemplateDialog;
}

// frm_Template: the prompt of Fill In Template, a question with a field to answer in or a choice
// among up to seven options. It stays modeless, so the document can be edited while it waits.
class TemplateDialog : public QDialog {
    Q_OBJECT
  public:
    // The options a choice shows at most; further items are left out.
    static constexpr int OptionCount = 7;

    explicit TemplateDialog(QWidget* parent);
    ~TemplateDialog() override;

    // QueryActivate: asks `prompt`, with the answer field emptied.
    void queryActivate(const QString& prompt);
    // Asks for one of `choices`, none of them picked yet.
    void queryChoice(const QStringList& choices);
    // QueryActive: a question waits for its answer.
    bool queryActive() const { return queryActive_; }

  signals:
    // OK: the typed answer, or the option picked (the first one when none was).
    void answered(const QString& response);
    // The prompt was closed without an answer (its close box or Escape).
    void closedUnanswered();

  public slots:
    void reject() override;

  private:
    void ok();
    // Back to a question's controls, no option picked.
    void resetChoice();

    std::unique_ptr<Ui::TemplateDialog> ui;
    QList<QRadioButton*> opt_Options;
    QButtonGroup options_;
    QStringList choices_; // the items the options show, while a choice is asked
    bool queryActive_ = false;
};
