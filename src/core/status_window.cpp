#include "core/status_window.h"

#include "ui_status_window.h"

#include <QCoreApplication>
#include <QStyle>

StatusWindow::StatusWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::StatusWindow>()) {
    ui->setupUi(this);
    setFixedSize(206, 101);
    // The label fills the fixed window inside the margins a layout would keep. Placed once, not
    // by a layout: a layout asks the word-wrapped label for its preferred and smallest sizes at
    // every message, each a trial layout of the text.
    const auto margin = [this](QStyle::PixelMetric metric) {
        return style()->pixelMetric(metric, nullptr, this);
    };
    ui->lbl_Status->setGeometry(rect().adjusted(
        margin(QStyle::PM_LayoutLeftMargin), margin(QStyle::PM_LayoutTopMargin),
        -margin(QStyle::PM_LayoutRightMargin), -margin(QStyle::PM_LayoutBottomMargin)));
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
