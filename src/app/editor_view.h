#pragma once

#include "core/command.h"

#include <QObject>

class CssColouring;
class Document;
class DocumentFiles;
class HintPanel;
class HtmlColouring;
class StatusArea;
class TextControl;

// What the window shows around the text beyond the bars: colouring, the line-number margin
// and wrap markers, zoom, and the status area at the right end of the hint line.
class EditorView : public QObject {
    Q_OBJECT
  public:
    EditorView(TextControl& text, Document& document, DocumentFiles& files, HintPanel& hintLine,
               QObject* parent = nullptr);

    Commands commands();

    HtmlColouring& colouring() { return *colouring_; }
    StatusArea& statusArea() { return *status_; }

    void zoomIn();
    void zoomOut();
    void resetZoom();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showPosition();
    void showFile();
    void applyPalette();
    void applyViewColours();

    TextControl& text_;
    Document& document_;
    DocumentFiles& files_;
    HtmlColouring* colouring_;
    CssColouring* css_;
    StatusArea* status_;
};
