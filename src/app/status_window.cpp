#include "app/status_window.h"

#include <QLabel>
#include <QVBoxLayout>

StatusWindow::StatusWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_Status"));
    setWindowTitle(QStringLiteral("Status"));
    setFixedSize(206, 101);
    lbl_Status = new QLabel(this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Status->setAlignment(Qt::AlignCenter);
    lbl_Status->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Status);
}

void StatusWindow::setMessage(const QString& message) {
    lbl_Status->setText(message);
}

QString StatusWindow::message() const {
    return lbl_Status->text();
}
