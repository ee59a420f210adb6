#pragma once

#include "checking/stickler.h"
#include "core/button_dialog.h"

#include <memory>

namespace Ui {
class EntitlerDialog;
}

// What the user ticked in the Stickler dialog.
struct SticklerChoices {
    bool forbidden = false;
    LetterCase letterCase = LetterCase::Unchanged;
    bool ruleToImage = false;
    bool listItemToImage = false;
    bool formatChecker = false;

    bool anyLocal() const { return forbidden || letterCase != LetterCase::Unchanged; }
};

// Entitler: the Stickler's choices. OK and Cancel (and Esc) only hide it, so the choices stay
// for the next opening; the close box discards it.
class EntitlerDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit EntitlerDialog(QWidget* parent);
    ~EntitlerDialog() override;

    SticklerChoices choices() const;

  signals:
    // The close box: the dialog is on its way out.
    void discarded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::EntitlerDialog> ui;
};
