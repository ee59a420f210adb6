#pragma once

#include "core/button_dialog.h"
#include "dialogs/character_commands.h"

#include <memory>

namespace Ui {
class CharacterDialog;
}

// frm_TextStyles: a heading or font size, centring and character effects to wrap the selection
// in at once. "No Heading" takes a heading choice back. Esc acts as Cancel.
class CharacterDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit CharacterDialog(QWidget* parent);
    ~CharacterDialog() override;

    CharacterFormat format() const;

  private:
    std::unique_ptr<Ui::CharacterDialog> ui;
};
