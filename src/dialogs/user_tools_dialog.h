#pragma once

#include "core/button_dialog.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class UserToolsDialog;
}

// frm_UserTools: the working copy of the user's tools, one entry per line of the file, TAB
// included. Enter and a double click on an entry place it, as Place does; Esc acts as Cancel.
class UserToolsDialog : public ButtonDialog {
    Q_OBJECT
  public:
    explicit UserToolsDialog(QWidget* parent);
    ~UserToolsDialog() override;

    void setTools(const QStringList& lines);
    QStringList tools() const;
    void addTool(const QString& line);
    // The chosen entry, if one is.
    std::optional<QString> chosenTool() const;

  signals:
    void placePressed();
    void savePressed();
    void addPressed();

  private:
    std::unique_ptr<Ui::UserToolsDialog> ui;
};
