#pragma once

// Only the text control's own files include this header: the rest of the program knows the
// editing widget only through TextControl.

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

class TextControl;

// The editing widget inside a TextControl, filling it. It draws the text and takes the mouse
// over it; the control hands it the keys, the input method and the focus changes it receives.
// Every event it handles is one batch of the control, so that a user action is one edit.
class TextSurface : public QsciScintilla {
    Q_OBJECT
  public:
    explicit TextSurface(TextControl& owner);

    // Handles an event the control received on the widget's behalf.
    bool deliver(QEvent* e) { return event(e); }
    QVariant answerInputMethod(Qt::InputMethodQuery query) const { return inputMethodQuery(query); }

    QsciLexerHTML& htmlLexer() { return *html_; }

  protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  private:
    TextControl& owner_;
    QsciLexerHTML* html_;
};
