#pragma once

#include "core/button_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class TableDialog;
}

// frm_TableConfig: the caption and border of a new table. The width box shows only while the
// border is ticked; Enter and Ctrl+Enter in the caption box act as OK, Esc as Cancel.
class TableDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit TableDialog(QWidget* parent);
    ~TableDialog() override;

    QString caption() const;
    bool border() const;
    QString borderWidth() const;

  private:
    std::unique_ptr<Ui::TableDialog> ui;
};
