/*
 * Helpers for small modeless dialogs: showing and raising a window, enabling an OK button only
 * while a line edit holds text, and making Return or Enter in the field click OK. EnterAsOk is an
 * event filter whose parent is the field, so it lives exactly as long as the field.
 */
#include "core/dialog_kit.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace dialogs {

namespace {

class EnterAsOk : public QObject {
  public:
    EnterAsOk(QLineEdit* field, QAbstractButton* ok, Qt::KeyboardModifiers ignored)
        : QObject(field), ok_(ok), ignored_(ignored) {
        field->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A key other than Return or Enter, or a key held with an ignored modifier, passes through
        // to the field.
        if (!enter || (key->modifiers() & ignored_))
            return QObject::eventFilter(watched, event);
        // A disabled OK means the dialog has nothing to act on yet: the key does nothing.
        if (ok_->isEnabled())
            ok_->click();
        // The key is consumed even while OK is disabled, so the field never sees it.
        return true;
    }

  private:
    QAbstractButton* ok_;
    Qt::KeyboardModifiers ignored_;
};

} // namespace

void showModeless(QWidget& window) {
    window.show();
    bringToFront(window);
}

void bringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
}

void enableWhileFilled(QLineEdit* field, QAbstractButton* ok) {
    // Reacts only to changes of the text: until the text first changes, OK keeps whatever enabled
    // state it already had. Using ok as the context removes the connection when ok is destroyed.
    QObject::connect(field, &QLineEdit::textChanged, ok,
                     [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
}

void enterActsAsOk(QLineEdit* field, QAbstractButton* ok, Qt::KeyboardModifiers ignored) {
    // The filter is parented to the field, which deletes it.
    new EnterAsOk(field, ok, ignored);
}

} // namespace dialogs
