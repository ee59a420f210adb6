#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

class Platform;

// frm_Preferences ("Properties"): holds the preferences for the whole run. Commands read its
// controls at the moment they need a value; it is only hidden, never destroyed, so Cancel keeps
// whatever the user changed. The controls are public members named as in the dialog
// (laid out in preferences_dialog.ui).
class PreferencesDialog : public QDialog {
    Q_OBJECT
  public:
    PreferencesDialog(Platform& platform, QWidget* parent = nullptr);

    // The number the autosave field holds; text that is not a number counts as 0.
    double autoSaveInterval() const;
    // The external viewer's path, or empty while the internal viewer is chosen.
    QString imageViewerPath() const;

    QTabWidget* tab_Preferences;
    QLineEdit* txt_AutoSave;
    QLineEdit* txt_WorkingDir;
    QPushButton* btn_BrowseDir;
    QCheckBox* chk_Backup;
    QCheckBox* chk_PreviewSave;
    QCheckBox* chk_Multitasking;
    QLineEdit* txt_BrowserPath;
    QPushButton* Command3;
    QRadioButton* opt_InternalGIF;
    QRadioButton* opt_ExternalGIF;
    QLineEdit* txt_ExternalViewer;
    QPushButton* Command4;
    QLineEdit* txt_Delimiter;
    QPushButton* Command1;
    QPushButton* Command2;

  signals:
    // OK was pressed; the receiver applies the preferences and hides the dialog.
    void confirmed();

  private:
    void browseWorkingDirectory();
    void browseProgram(QLineEdit* field, const QString& title);

    Platform& platform_;
};
