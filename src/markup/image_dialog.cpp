#include "markup/image_dialog.h"

#include "ui_image_dialog.h"

#include <QKeyEvent>

ImageDialog::ImageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::ImageDialog>()) {
    ui->setupUi(this);
    ui->Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    connect(ui->txt_Resource, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui->Command1->setEnabled(!text.isEmpty()); });
    connect(ui->Command1, &QPushButton::clicked, this, &ImageDialog::okPressed);
    connect(ui->Command2, &QPushButton::clicked, this, &ImageDialog::cancelPressed);
    ui->txt_Resource->installEventFilter(this);
}

ImageDialog::~ImageDialog() = default;

QString ImageDialog::resource() const {
    return ui->txt_Resource->text();
}

QString ImageDialog::alignment() const {
    if (ui->opt_Left->isChecked())
        return QStringLiteral("left");
    if (ui->opt_Center->isChecked())
        return QStringLiteral("center");
    if (ui->opt_Right->isChecked())
        return QStringLiteral("right");
    return {};
}

void ImageDialog::reject() {
    ui->Command2->click();
}

bool ImageDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->txt_Resource && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Plain Enter only: Ctrl+Enter means nothing here.
        if (enter && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (ui->Command1->isEnabled())
                ui->Command1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
