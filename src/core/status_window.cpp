#include "core/status_window.h"

#include "ui_status_window.h"

#include <QCoreApplication>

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

StatusWindowReporter::~StatusWindowReporter() {
    delete window_;
}

void StatusWindowReporter::showStatus(const QString& message) {
    if (!window_)
        window_ = new StatusWindow(&owner_);
    window_->setMessage(message);
    window_->show();
    window_->raise();
    window_->activateWindow();
    // The window paints before the work that follows holds the event loop up.
    QCoreApplication::processEvents();
}

void StatusWindowReporter::hideStatus() {
    delete window_;
}
