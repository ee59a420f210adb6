#pragma once

#include <QObject>

class Document;
class TextControl;

// Whether the text wraps at the window's edge. It wraps unless the user turns it off, or unless
// a page loaded is too large for it: wrapping lays out every character at the font's widths,
// and on a large page that holds the window up for seconds at a jump through the text, and on a
// long line at every key.
class WordWrap : public QObject {
    Q_OBJECT
  public:
    // Past these, a page is loaded without wrapping.
    static constexpr qint64 largestWrappedText = 16 << 20;
    static constexpr qint64 longestWrappedLine = 64 << 10;

    WordWrap(TextControl* text, Document* document, QObject* parent = nullptr);

    bool isOn() const;
    // Wrap is off because the page loaded last is too large, not because the user chose so.
    bool offForSize() const { return offForSize_; }

    // After a page is loaded: wrapped as the user last chose, unless it is too large for that.
    void pageLoaded();
    // The user's choice, for this page and the pages loaded after it.
    void toggle();
    // Whether the user wants pages wrapped (a page too large for it aside), and the choice
    // kept from an earlier run.
    bool wanted() const { return wanted_; }
    void setWanted(bool on);
    // After any change, or before a large write (a file imported) of `bytes`: a page grown too
    // large stops wrapping, unless the user has chosen to wrap it. Before is better: the
    // control does not keep wrapping data for every line it takes in.
    void textChanged();
    void aboutToGrow(qint64 bytes);

  signals:
    // On, off, or the reason changed.
    void changed();

  private:
    void set(bool on, bool offForSize);

    TextControl* text_;
    bool wanted_ = true;
    bool choseForPage_ = false;
    bool offForSize_ = false;
};
