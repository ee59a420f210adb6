#pragma once

#include "core/button_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class FormDialog;
}

// frm_FormConfig: the action URL and method of a new form. OK is enabled while the URL box
// holds text, and Enter in the box acts as OK only then; Esc acts as Cancel.
class FormDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit FormDialog(QWidget* parent);
    ~FormDialog() override;

    QString action() const;
    // "get", "post", or empty while neither has been chosen.
    QString method() const;

  private:
    std::unique_ptr<Ui::FormDialog> ui;
};
