#pragma once

#include "core/button_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class ImageDialog;
}

// frm_Image: asks for an image source and an optional alignment. OK is enabled while the box
// holds text; Enter in the box acts as OK, Esc as Cancel.
class ImageDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit ImageDialog(QWidget* parent);
    ~ImageDialog() override;

    QString resource() const;
    // "left", "center", "right", or empty when no option is on.
    QString alignment() const;

  private:
    std::unique_ptr<Ui::ImageDialog> ui;
};
