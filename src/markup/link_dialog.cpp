#include "markup/link_dialog.h"

#include "ui_link_dialog.h"

#include <QKeyEvent>

LinkDialog::LinkDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::LinkDialog>()) {
    ui->setupUi(this);
    ui->Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    ui->Label1_1->setObjectName(QStringLiteral("Label1(1)"));
    connect(ui->txt_Resource, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui->Command1->setEnabled(!text.isEmpty()); });
    connect(ui->Command1, &QPushButton::clicked, this, &LinkDialog::okPressed);
    connect(ui->Command2, &QPushButton::clicked, this, &LinkDialog::cancelPressed);
    ui->txt_Resource->installEventFilter(this);
}

LinkDialog::~LinkDialog() = default;

QString LinkDialog::resource() const {
    return ui->txt_Resource->text();
}

void LinkDialog::reject() {
    ui->Command2->click();
}

bool LinkDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->txt_Resource && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::AltModifier)) {
            // A disabled OK means there is nothing to link to yet: the key does nothing.
            if (ui->Command1->isEnabled())
                ui->Command1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
