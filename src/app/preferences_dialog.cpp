#include "app/preferences_dialog.h"

#include "app/settings.h"
#include "core/platform.h"
#include "core/text_helpers.h"
#include "ui_preferences_dialog.h"

namespace {

const QString programFilter = QStringLiteral("EXE Files|*.exe|COM Files|*.com|All Files|*.*");

} // namespace

PreferencesDialog::PreferencesDialog(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::frm_Preferences>()), platform_(platform) {
    ui->setupUi(this);
    // Always set and never shown: files are read without blocking the window.
    ui->chk_Multitasking->setChecked(true);
    ui->chk_Multitasking->hide();
    ui->tab_Preferences->setCurrentIndex(3);
    setFixedSize(sizeHint().expandedTo(QSize(376, 128)));

    connect(ui->Command1, &QPushButton::clicked, this, &PreferencesDialog::confirmed);
    connect(ui->Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btn_BrowseDir, &QPushButton::clicked, this,
            &PreferencesDialog::browseWorkingDirectory);
    connect(ui->Command3, &QPushButton::clicked, this,
            [this] { browseProgram(ui->txt_BrowserPath, QStringLiteral("Select Browser")); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        browseProgram(ui->txt_ExternalViewer, QStringLiteral("Select External Image Viewer"));
    });
    for (QLineEdit* field : {ui->txt_AutoSave, ui->txt_WorkingDir, ui->txt_BrowserPath,
                             ui->txt_ExternalViewer, ui->txt_Delimiter})
        connect(field, &QLineEdit::textChanged, this, &PreferencesDialog::edited);
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(ui->chk_Backup),
                                 static_cast<QAbstractButton*>(ui->chk_PreviewSave),
                                 static_cast<QAbstractButton*>(ui->opt_InternalGIF),
                                 static_cast<QAbstractButton*>(ui->opt_ExternalGIF)})
        connect(box, &QAbstractButton::toggled, this, &PreferencesDialog::edited);
}

PreferencesDialog::~PreferencesDialog() = default;

Preferences PreferencesDialog::values() const {
    Preferences values;
    values.browserPath = ui->txt_BrowserPath->text();
    values.workingDirectory = ui->txt_WorkingDir->text();
    values.autoSaveInterval = leadingNumber(ui->txt_AutoSave->text());
    values.saveBeforePreview = ui->chk_PreviewSave->isChecked();
    values.backupCopies = ui->chk_Backup->isChecked();
    values.delimiter = ui->txt_Delimiter->text();
    values.imageViewerPath =
        ui->opt_InternalGIF->isChecked() ? QString() : ui->txt_ExternalViewer->text();
    return values;
}

void PreferencesDialog::load(const StoredSettings& values) {
    ui->txt_BrowserPath->setText(values.browserPath);
    if (values.autoSaveInterval > 0)
        ui->txt_AutoSave->setText(storedNumber(values.autoSaveInterval));
    ui->chk_PreviewSave->setChecked(values.saveBeforePreview);
    ui->chk_Backup->setChecked(values.backupCopies);
    ui->txt_Delimiter->setText(values.delimiter);
    if (!values.imageViewerPath.isEmpty()) {
        ui->opt_ExternalGIF->setChecked(true);
        ui->txt_ExternalViewer->setText(values.imageViewerPath);
    }
}

void PreferencesDialog::setBrowserPath(const QString& path) {
    ui->txt_BrowserPath->setText(path);
}

void PreferencesDialog::browseWorkingDirectory() {
    const QString folder = platform_.existingDirectory(QStringLiteral("Select Working Directory"),
                                                       ui->txt_WorkingDir->text());
    if (!folder.isEmpty())
        ui->txt_WorkingDir->setText(folder);
}

void PreferencesDialog::browseProgram(QLineEdit* field, const QString& title) {
    const QString program = platform_.openFileName(title, programFilter);
    if (!program.isEmpty())
        field->setText(program);
}
