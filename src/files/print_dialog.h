#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class PrintDialog;
}

// frm_Print: prints the document with or without its tags. It has no close box; Cancel (or
// Escape) puts it away, and it keeps its option for the run.
class PrintDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PrintDialog(QWidget* parent);
    ~PrintDialog() override;

    // "Print Tags": the text as it is; clear, the text with its tags left out.
    bool printTags() const;

  signals:
    void printRequested();
    void setupRequested();

  private:
    std::unique_ptr<Ui::PrintDialog> ui;
};
