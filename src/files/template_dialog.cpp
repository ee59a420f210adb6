/*
 * Shows a modeless question with a text field, or a choice among radio buttons, and reports the
 * reply by signal. The constructor builds the seven option buttons once inside a hidden box and
 * wires OK to ok(). queryChoice swaps the field for the options and then calls queryActivate,
 * which shows the dialog and sets queryActive_. ok() and reject() both clear queryActive_ and call
 * resetChoice before anything else happens, so a question gets at most one of answered or
 * closedUnanswered.
 */
#include "files/template_dialog.h"

#include "core/dialog_kit.h"
#include "ui_template_dialog.h"

#include <QRadioButton>

TemplateDialog::TemplateDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TemplateDialog>()) {
    ui->setupUi(this);
    // Each button's id in options_ is its index k, so checkedId() in ok() indexes choices_
    // directly, and opt_Options holds the same buttons in the same order.
    for (int k = 0; k < OptionCount; ++k) {
        auto* option = new QRadioButton(ui->Options);
        option->setObjectName(QStringLiteral("opt_Options(%1)").arg(k));
        option->setFixedHeight(16);
        ui->optionsLayout->addWidget(option);
        options_.addButton(option, k);
        opt_Options << option;
    }
    // The options box stays hidden until queryChoice; a plain question shows only the prompt and
    // the field.
    ui->Options->hide();
    connect(ui->Command1, &QPushButton::clicked, this, &TemplateDialog::ok);
}

TemplateDialog::~TemplateDialog() = default;

void TemplateDialog::queryActivate(const QString& prompt) {
    queryActive_ = true;
    ui->lbl_Prompt->setText(prompt);
    ui->txt_UserInput->clear();
    dialogs::showModeless(*this);
    // While a choice is pending, focus is left for queryChoice, which gives it to the first option
    // after this returns.
    if (choices_.isEmpty())
        ui->txt_UserInput->setFocus();
}

void TemplateDialog::queryChoice(const QStringList& choices) {
    // mid keeps at most OptionCount items: ten items give seven options, and the last three are
    // dropped.
    choices_ = choices.mid(0, OptionCount);
    ui->lbl_Prompt->hide();
    ui->txt_UserInput->hide();
    for (int k = 0; k < OptionCount; ++k) {
        const bool shown = k < choices_.size();
        // An ampersand in an item is shown, not taken for a shortcut key.
        opt_Options[k]->setText(
            shown ? QString(choices_[k]).replace(QLatin1Char('&'), QLatin1String("&&"))
                  : QString());
        opt_Options[k]->setVisible(shown);
    }
    ui->Options->show();
    // The prompt is empty because its label is hidden; the call still clears the field, sets
    // queryActive_ and shows the dialog.
    queryActivate(QString());
    opt_Options[0]->setFocus();
}

void TemplateDialog::ok() {
    // OK with no question waiting emits nothing.
    if (!queryActive_)
        return;
    queryActive_ = false;
    QString response = ui->txt_UserInput->text();
    if (!choices_.isEmpty())
        response = choices_.value(std::max(options_.checkedId(), 0));
    // The reset comes before the emit, so a slot that asks the next question from answered finds
    // the dialog already back in its question state.
    resetChoice();
    emit answered(response);
}

void TemplateDialog::reject() {
    // Kept before clearing, so closing a dialog whose question was already answered emits nothing.
    const bool waiting = queryActive_;
    queryActive_ = false;
    resetChoice();
    QDialog::reject();
    if (waiting)
        emit closedUnanswered();
}

void TemplateDialog::resetChoice() {
    if (choices_.isEmpty())
        return;
    choices_.clear();
    // No option stays picked for the next choice, which may show fewer of them.
    options_.setExclusive(false);
    for (QRadioButton* option : opt_Options)
        option->setChecked(false);
    options_.setExclusive(true);
    ui->Options->hide();
    ui->lbl_Prompt->show();
    ui->txt_UserInput->show();
}
