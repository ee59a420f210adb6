/*
 * Holds the tools as a plain list of file lines and signals Place, Add and Save to its owner,
 * which does the work. setTools replaces the list, tools() reads it back in order for saving, and
 * chosenTool gives the line to place.
 */
#include "dialogs/user_tools_dialog.h"

#include "ui_user_tools_dialog.h"

UserToolsDialog::UserToolsDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::UserToolsDialog>()) {
    ui->setupUi(this);
    // Enter reaches Place as the default button; a double click on an entry places it too.
    connect(ui->lst_Tools, &QListWidget::itemDoubleClicked, this, &UserToolsDialog::placePressed);
    connect(ui->btn_Place, &QPushButton::clicked, this, &UserToolsDialog::placePressed);
    // Only Cancel is set as the dialog's standard button; the other buttons are handled by the
    // owner through their signals.
    setCancelButton(ui->btn_Cancel);
    connect(ui->btn_Save, &QPushButton::clicked, this, &UserToolsDialog::savePressed);
    connect(ui->btn_Add, &QPushButton::clicked, this, &UserToolsDialog::addPressed);
}

UserToolsDialog::~UserToolsDialog() = default;

void UserToolsDialog::setTools(const QStringList& lines) {
    ui->lst_Tools->clear();
    // Replaces the whole list, so a reload drops any added lines that were never saved.
    ui->lst_Tools->addItems(lines);
}

QStringList UserToolsDialog::tools() const {
    QStringList lines;
    for (int i = 0; i < ui->lst_Tools->count(); ++i)
        lines << ui->lst_Tools->item(i)->text();
    return lines;
}

void UserToolsDialog::addTool(const QString& line) {
    ui->lst_Tools->addItem(line);
}

std::optional<QString> UserToolsDialog::chosenTool() const {
    const QListWidgetItem* item = ui->lst_Tools->currentItem();
    // A current item can remain after its selection is cleared, so both must hold before a line is
    // placed.
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->text();
}
