/*
 * Builds the new-input dialog, fills its type list and switches the name and value boxes on or off
 * as the type changes. The getters read the boxes as they stand, enabled or not.
 */
#include "dialogs/input_dialog.h"

#include "ui_input_dialog.h"

InputDialog::InputDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::InputDialog>()) {
    ui->setupUi(this);
    // The labels take indexed names with parentheses, which designer member names cannot hold.
    ui->Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    ui->Label1_1->setObjectName(QStringLiteral("Label1(1)"));
    ui->InputType->addItems({QStringLiteral("checkbox"), QStringLiteral("radio"),
                             QStringLiteral("text"), QStringLiteral("submit"),
                             QStringLiteral("reset"), QStringLiteral("hidden"),
                             QStringLiteral("image"), QStringLiteral("password")});
    // No type starts out chosen, so type() stays empty until the user picks one, and typeChosen
    // has not yet run.
    ui->InputType->setCurrentIndex(-1);
    connect(ui->InputType, &QComboBox::currentTextChanged, this, &InputDialog::typeChosen);
    setOkButton(ui->btn_OK);
    setCancelButton(ui->btn_Cancel);
}

InputDialog::~InputDialog() = default;

QString InputDialog::type() const {
    return ui->InputType->currentText();
}

QString InputDialog::name() const {
    return ui->InputName->text();
}

QString InputDialog::value() const {
    return ui->InputValue->text();
}

void InputDialog::typeChosen(const QString& type) {
    const auto is = [&type](const char* name) { return type == QLatin1String(name); };
    // For example, "submit" disables the name box but enables the value box, while "checkbox"
    // enables the name box and disables the value box.
    ui->InputName->setEnabled(!is("submit") && !is("reset"));
    ui->InputValue->setEnabled(is("text") || is("password") || is("submit"));
}
