#pragma once

#include "core/command_context.h"

#include <QDialog>

#include <memory>

class Platform;
class QLineEdit;
struct StoredSettings;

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

    // What the controls hold. A text in the autosave field that is not a number counts as 0;
    // while the internal viewer is chosen the viewer's path is empty.
    Preferences values() const;
    // Puts stored values into the controls, as they are read at start-up.
    void load(const StoredSettings& values);
    void setBrowserPath(const QString& path);

  signals:
    // OK was pressed; the receiver applies the preferences and hides the dialog.
    void confirmed();
    // A control changed.
    void edited();

  private:
    void browseWorkingDirectory();
    void browseProgram(QLineEdit* field, const QString& title);

    std::unique_ptr<Ui::frm_Preferences> ui;
    Platform& platform_;
};
