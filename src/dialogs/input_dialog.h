#pragma once

#include "core/button_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class InputDialog;
}

// frm_InsertInput: the type, name and caption of one form input. Choosing a type enables the
// boxes that type uses; a disabled box keeps its text. Esc acts as Cancel.
class InputDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit InputDialog(QWidget* parent);
    ~InputDialog() override;

    // Empty while no type has been chosen.
    QString type() const;
    QString name() const;
    QString value() const;

  private:
    void typeChosen(const QString& type);

    std::unique_ptr<Ui::InputDialog> ui;
};
