#pragma once

#include "app/setting_rows.h"
#include "core/command_context.h"

#include <QDialog>

#include <memory>

class Platform;
class QAbstractButton;
class QLineEdit;

namespace Ui {
class frm_Preferences;
}

// frm_Preferences ("Properties"): holds the preferences for the whole run. It is only hidden,
// never destroyed, so Cancel keeps whatever the user changed; every change of a control is
// reported, so the values the commands read follow the controls. Laid out in
// preferences_dialog.ui.
class PreferencesDialog : public QDialog {
    Q_OBJECT
  public:
    PreferencesDialog(Platform& platform, QWidget* parent = nullptr);
    ~PreferencesDialog() override;

    // Puts the value of every setting the dialog shows into its control, as they are read at
    // start-up.
    void load(const Preferences& values);
    // Takes what the controls hold into `values`: every setting the dialog shows, or only those
    // that follow their controls `when` the rows say. The others stay as they are.
    void store(Preferences& values) const;
    void store(Preferences& values, SettingRow::Follows when) const;
    // Puts the values in effect back into the controls of the settings whose rows ask for it,
    // as the dialog is opened.
    void putBack(const Preferences& values);

  signals:
    // OK was pressed; the receiver applies the preferences and hides the dialog.
    void confirmed();
    // A control changed.
    void edited();

  private:
    void browseWorkingDirectory();
    void browseProgram(QLineEdit* field, const QString& title);

    // A setting the dialog shows, with its controls found by their names.
    struct Bound {
        const SettingRow* row;
        QWidget* control;
        QAbstractButton* choice;
    };
    void bindSettings();

    std::unique_ptr<Ui::frm_Preferences> ui;
    QList<Bound> bound_;
    Platform& platform_;
};
