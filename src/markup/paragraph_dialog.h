#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class ParagraphDialog;
}

// frm_Paragraph: the form New Paragraph gives its tag. The choices act as soon as they are
// made; OK and Cancel only put the dialog away. The title-bar close box throws the dialog
// away, so the next use starts again from the initial choices.
class ParagraphDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ParagraphDialog(QWidget* parent);
    ~ParagraphDialog() override;

    // The alignment word of the chosen option; empty for "Standard".
    QString alignment() const;
    bool wordWrap() const;

  signals:
    // The close box was used; the dialog is on its way out.
    void discarding();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::ParagraphDialog> ui;
};
