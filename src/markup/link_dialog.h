#pragma once

#include "core/button_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class LinkDialog;
}

// frm_Link: asks for the target of a link. OK is enabled while the box holds text; Enter
// and Ctrl+Enter in the box act as OK, Esc as Cancel.
class LinkDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit LinkDialog(QWidget* parent);
    ~LinkDialog() override;

    QString resource() const;

  private:
    std::unique_ptr<Ui::LinkDialog> ui;
};
