/*
 * Shows a fixed-size dialog window that has only a title bar, with a single label, lbl_Status,
 * that holds the current message.
 */
#include "app/status_window.h"

#include "ui_status_window.h"

StatusWindow::StatusWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::StatusWindow>()) {
    ui->setupUi(this);
    setFixedSize(206, 101);
}

StatusWindow::~StatusWindow() = default;

void StatusWindow::setMessage(const QString& message) {
    ui->lbl_Status->setText(message);
}

QString StatusWindow::message() const {
    return ui->lbl_Status->text();
}
