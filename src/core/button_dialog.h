#pragma once

#include <QDialog>
#include <QPointer>

class QAbstractButton;

// A dialog whose OK and Cancel are buttons of its form: a click of either is said by a signal
// for the commands behind the dialog, and Esc and the close box press Cancel, so leaving the
// dialog any way runs what Cancel runs.
class ButtonDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;

    // Cancel hides the dialog and brings `window` back to the front with the focus, as the
    // program's small dialogs do when the user changes their mind.
    void cancelReturnsTo(QWidget& window);

  signals:
    void okPressed();
    void cancelPressed();

  public slots:
    void reject() override;

  protected:
    void setOkButton(QAbstractButton* ok);
    void setCancelButton(QAbstractButton* cancel);

  private:
    QPointer<QAbstractButton> cancel_;
};
