#include "app/preferences_dialog.h"

#include "app/platform.h"
#include "app/settings.h"
#include "ui_preferences_dialog.h"

namespace {

const QString programFilter = QStringLiteral("EXE Files|*.exe|COM Files|*.com|All Files|*.*");

} // namespace

PreferencesDialog::PreferencesDialog(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      platform_(platform) {
    Ui::frm_Preferences ui;
    ui.setupUi(this);
    tab_Preferences = ui.tab_Preferences;
    txt_AutoSave = ui.txt_AutoSave;
    txt_WorkingDir = ui.txt_WorkingDir;
    btn_BrowseDir = ui.btn_BrowseDir;
    chk_Backup = ui.chk_Backup;
    chk_PreviewSave = ui.chk_PreviewSave;
    chk_Multitasking = ui.chk_Multitasking;
    txt_BrowserPath = ui.txt_BrowserPath;
    Command3 = ui.Command3;
    opt_InternalGIF = ui.opt_InternalGIF;
    opt_ExternalGIF = ui.opt_ExternalGIF;
    txt_ExternalViewer = ui.txt_ExternalViewer;
    Command4 = ui.Command4;
    txt_Delimiter = ui.txt_Delimiter;
    Command1 = ui.Command1;
    Command2 = ui.Command2;
    // Always set and never shown: files are read without blocking the window.
    chk_Multitasking->setChecked(true);
    chk_Multitasking->hide();
    tab_Preferences->setCurrentIndex(3);
    setFixedSize(sizeHint().expandedTo(QSize(376, 128)));

    connect(Command1, &QPushButton::clicked, this, &PreferencesDialog::confirmed);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_BrowseDir, &QPushButton::clicked, this, &PreferencesDialog::browseWorkingDirectory);
    connect(Command3, &QPushButton::clicked, this,
            [this] { browseProgram(txt_BrowserPath, QStringLiteral("Select Browser")); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        browseProgram(txt_ExternalViewer, QStringLiteral("Select External Image Viewer"));
    });
}

double PreferencesDialog::autoSaveInterval() const {
    return numberValue(txt_AutoSave->text());
}

QString PreferencesDialog::imageViewerPath() const {
    return opt_InternalGIF->isChecked() ? QString() : txt_ExternalViewer->text();
}

void PreferencesDialog::browseWorkingDirectory() {
    const QString folder = platform_.existingDirectory(QStringLiteral("Select Working Directory"),
                                                       txt_WorkingDir->text());
    if (!folder.isEmpty())
        txt_WorkingDir->setText(folder);
}

void PreferencesDialog::browseProgram(QLineEdit* field, const QString& title) {
    const QString program = platform_.openFileName(title, programFilter);
    if (!program.isEmpty())
        field->setText(program);
}
