/*
 * Implements the URL Builder, a dialog that holds one URL, its alias and an Add or Edit mode, all
 * read back by its caller after OK. The mode is kept as the text of a label in the form, "edit" or
 * "add", so mode() reads it from there. Cancel and any close the window system asks for only hide
 * the dialog, so the fields keep what was typed.
 */
#include "urls/url_builder_dialog.h"

#include "ui_url_builder_dialog.h"

#include <QCloseEvent>

UrlBuilderDialog::UrlBuilderDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::UrlBuilderDialog>()) {
    ui->setupUi(this);
    setOkButton(ui->btn_OK);
    connect(ui->Command1, &QPushButton::clicked, this, &QWidget::hide);
    setCancelButton(ui->Command1);
}

UrlBuilderDialog::~UrlBuilderDialog() = default;

UrlBuilderDialog::Mode UrlBuilderDialog::mode() const {
    // Any label text other than "edit" counts as Add.
    return ui->lbl_LoadMode->text() == QLatin1String("edit") ? Mode::Edit : Mode::Add;
}

void UrlBuilderDialog::setMode(Mode mode) {
    ui->lbl_LoadMode->setText(mode == Mode::Edit ? QStringLiteral("edit") : QStringLiteral("add"));
}

UrlEntry UrlBuilderDialog::entry() const {
    return {ui->txt_URL->text(), ui->txt_Alias->text()};
}

void UrlBuilderDialog::setEntry(const UrlEntry& entry) {
    ui->txt_URL->setText(entry.url);
    ui->txt_Alias->setText(entry.alias);
}

void UrlBuilderDialog::closeEvent(QCloseEvent* event) {
    // There is no close box; a close the window system asks for anyway is a Cancel.
    event->ignore();
    hide();
}
