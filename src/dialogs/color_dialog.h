#pragma once

#include "core/button_dialog.h"

#include <memory>

struct PageColors;
class QLabel;
class QScrollBar;

namespace Ui {
class ColorDialog;
}

// ColorForm: four colours of a page mixed from red, green and blue scroll bars and shown on the
// sample labels, and an optional background image. Esc acts as Cancel.
class ColorDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit ColorDialog(QWidget* parent);
    ~ColorDialog() override;

    PageColors colors() const;

  signals:
    void acceptPressed();

  private:
    // The scroll bars of one colour, red first.
    struct Mixer {
        QScrollBar* bars[3];
        QColor color() const;
    };
    Mixer mixer(const char* name) const;

    std::unique_ptr<Ui::ColorDialog> ui;
};
