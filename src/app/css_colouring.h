#pragma once

#include <QObject>

#include <utility>

class Document;
class HtmlColouring;
class TextControl;

// Colours the style sheets inside <style> elements on the lines on screen, over the page's HTML
// colouring, whose lexer leaves them plain; only while that colouring is active. The colours are
// painted again a moment after each change, scroll or resize, so a large page costs no more
// than the lines on screen (and a look back for a sheet that starts above them).
class CssColouring : public QObject {
    Q_OBJECT
  public:
    // How far above the first line on screen a sheet's <style> tag is looked for.
    static constexpr qint64 lookBack = 256 * 1024;

    CssColouring(TextControl& text, Document& document, HtmlColouring& html,
                 QObject* parent = nullptr);

    // Colours that read well on the palette's base colour.
    void applyPalette();
    // Paints the lines on screen now, or takes the colours away when colouring is off.
    void paintVisible();

  private:
    void schedule();

    TextControl& text_;
    Document& document_;
    HtmlColouring& html_;
    bool scheduled_ = false;
    // What was painted last, and whether the text changed since: painting changes the view,
    // which asks for another paint, and that one must find nothing to do.
    bool painted_ = false;
    bool edited_ = true;
    std::pair<qint64, qint64> paintedBytes_;
    // Where the last look back for a sheet began, for the first line on screen then: still true
    // while no change is made above that line, so typing on screen does not look back again.
    qint64 lookedBackFrom_ = -1;
    qint64 scanStart_ = 0;
};
