#pragma once

#include "core/button_dialog.h"
#include "files/text_import.h"

#include <memory>

namespace Ui {
class ImportDialog;
}

// frm_Import: the file to import and how. It has no close box and is only hidden, so the file
// name, the method and the tab in front stay for the run.
class ImportDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit ImportDialog(QWidget* parent);
    ~ImportDialog() override;

    QString fileName() const;
    void setFileName(const QString& path);
    ImportMethod method() const;

  signals:
    void browsePressed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::ImportDialog> ui;
};
