#pragma once

#include "dialogs/character_commands.h"

#include <QDialog>

#include <memory>

namespace Ui {
class CharacterDialog;
}

// frm_TextStyles: a heading or font size, centring and character effects to wrap the selection
// in at once. "No Heading" takes a heading choice back. Esc acts as Cancel.
class CharacterDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CharacterDialog(QWidget* parent);
    ~CharacterDialog() override;

    CharacterFormat format() const;

  signals:
    void okPressed();
    void cancelPressed();

  public slots:
    void reject() override;

  private:
    std::unique_ptr<Ui::CharacterDialog> ui;
};
