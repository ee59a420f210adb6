/*
 * Wraps the generated image form in a ButtonDialog and exposes the typed source and the chosen
 * alignment as plain strings, from which the link commands build an image tag.
 */
#include "markup/image_dialog.h"

#include "core/dialog_kit.h"
#include "ui_image_dialog.h"

ImageDialog::ImageDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::ImageDialog>()) {
    ui->setupUi(this);
    ui->Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    dialogs::enableWhileFilled(ui->txt_Resource, ui->Command1);
    // Plain Enter only: Ctrl+Enter means nothing here.
    dialogs::enterActsAsOk(ui->txt_Resource, ui->Command1, Qt::ControlModifier | Qt::AltModifier);
    setOkButton(ui->Command1);
    setCancelButton(ui->Command2);
}

ImageDialog::~ImageDialog() = default;

QString ImageDialog::resource() const {
    return ui->txt_Resource->text();
}

QString ImageDialog::alignment() const {
    // The first checked option wins, in the order left, center, right. When none is checked the
    // empty result makes imageTag write no align attribute.
    if (ui->opt_Left->isChecked())
        return QStringLiteral("left");
    if (ui->opt_Center->isChecked())
        return QStringLiteral("center");
    if (ui->opt_Right->isChecked())
        return QStringLiteral("right");
    return {};
}
