#pragma once

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;

// What the program's small dialogs have in common: they are created on first use and then only
// hidden and shown again, they are modeless, and their fields drive their OK buttons.
namespace dialogs {

// Holds a dialog that is created on first use and shown again afterwards, so its fields keep
// their contents for the run. A dialog that destroys itself is made afresh by the next use.
template <class D> class Lazy {
  public:
    explicit Lazy(std::function<D*()> create) : create_(std::move(create)) {}

    D& get() {
        if (!dialog_)
            dialog_ = create_();
        return *dialog_;
    }
    // The dialog if it exists, otherwise null.
    D* current() const { return dialog_; }
    // Forgets the dialog, which has gone or is on its way out.
    void release() { dialog_ = nullptr; }

  private:
    std::function<D*()> create_;
    QPointer<D> dialog_;
};

// Shows a window without making it modal and brings it to the front with the focus.
void showModeless(QWidget& window);
// Brings a shown window to the front with the focus: the main window, once a dialog is done.
void bringToFront(QWidget& window);

// OK is enabled exactly while the field holds text.
void enableWhileFilled(QLineEdit* field, QAbstractButton* ok);

// Return and Enter in the field press OK while it is enabled, and do nothing while it is not.
// Keys held with one of `ignored` reach the field as usual.
void enterActsAsOk(QLineEdit* field, QAbstractButton* ok,
                   Qt::KeyboardModifiers ignored = Qt::NoModifier);

} // namespace dialogs
