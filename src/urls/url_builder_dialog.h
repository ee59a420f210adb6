#pragma once

#include "core/button_dialog.h"
#include "urls/url_file.h"

#include <memory>

namespace Ui {
class UrlBuilderDialog;
}

// The URL Builder: one URL and its alias, typed for a new entry or to change the selected one.
// It is only ever hidden, so its fields and its mode stay for the run.
class UrlBuilderDialog : public ButtonDialog {
    Q_OBJECT
  public:
    enum class Mode { Add, Edit };

    explicit UrlBuilderDialog(QWidget* parent);
    ~UrlBuilderDialog() override;

    Mode mode() const;
    void setMode(Mode mode);
    UrlEntry entry() const;
    void setEntry(const UrlEntry& entry);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::UrlBuilderDialog> ui;
};
