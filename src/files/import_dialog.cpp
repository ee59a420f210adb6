/*
 * The frm_Import dialog, built from its generated form. OK and Cancel are registered with
 * ButtonDialog, Cancel and any close from the window system only hide it, and Enter in the file
 * box acts as OK. The owner reads the file name and method back on OK and sets the name after
 * Browse.
 */
#include "files/import_dialog.h"

#include "core/dialog_kit.h"

#include "ui_import_dialog.h"

#include <QCloseEvent>

ImportDialog::ImportDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::ImportDialog>()) {
    ui->setupUi(this);
    setOkButton(ui->btn_OK);
    // Cancel hides rather than closes, so the fields keep their values for the next showing.
    connect(ui->btn_Cancel, &QPushButton::clicked, this, &QWidget::hide);
    setCancelButton(ui->btn_Cancel);
    connect(ui->btn_Browse, &QPushButton::clicked, this, &ImportDialog::browsePressed);
    dialogs::enterActsAsOk(ui->txt_File, ui->btn_OK);
}

ImportDialog::~ImportDialog() = default;

QString ImportDialog::fileName() const {
    return ui->txt_File->text();
}

void ImportDialog::setFileName(const QString& path) {
    ui->txt_File->setText(path);
}

ImportMethod ImportDialog::method() const {
    // The radio buttons are checked in this order and the first checked one wins. When none of
    // these eight is checked, the result is LineBreaks.
    const std::pair<QRadioButton*, ImportMethod> options[] = {
        {ui->opt_Database, ImportMethod::Database},
        {ui->opt_URLDatabase, ImportMethod::UrlDatabase},
        {ui->opt_ImageList, ImportMethod::ImageList},
        {ui->opt_PreFormat, ImportMethod::PreFormat},
        {ui->opt_OrderedList, ImportMethod::OrderedList},
        {ui->opt_UnOrderedList, ImportMethod::UnorderedList},
        {ui->opt_URLList, ImportMethod::UrlList},
        {ui->opt_PlainText, ImportMethod::PlainText},
    };
    for (const auto& [option, method] : options) {
        if (option->isChecked())
            return method;
    }
    return ImportMethod::LineBreaks;
}

void ImportDialog::closeEvent(QCloseEvent* event) {
    // There is no close box; a close the window system asks for anyway is a Cancel.
    event->ignore();
    // Ignoring the event keeps the widget alive, and hide gives the same result as Cancel.
    hide();
}
