#pragma once

#include "core/button_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class AnchorDialog;
}

// frm_Anchor: asks for the name of an anchor. OK starts enabled; afterwards it follows the
// box (enabled while it holds text). Esc acts as Cancel.
class AnchorDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit AnchorDialog(QWidget* parent);
    ~AnchorDialog() override;

    QString anchorName() const;
    // Empties the box; with OK disabled the next showing starts afresh.
    void clearName(bool disableOk);

  private:
    std::unique_ptr<Ui::AnchorDialog> ui;
};
