#pragma once

#include "files/text_import.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ImportDialog;
}

// frm_Import: the file to import and how. It has no close box and is only hidden, so the file
// name, the method and the tab in front stay for the run.
class ImportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ImportDialog(QWidget* parent);
    ~ImportDialog() override;

    QString fileName() const;
    void setFileName(const QString& path);
    ImportMethod method() const;

  signals:
    void okPressed();
    void browsePressed();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::ImportDialog> ui;
};
