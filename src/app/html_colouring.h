#pragma once

#include <QObject>
#include <QString>

class Document;
class TextControl;

// Colours the page as HTML (the text control's colouring) while the View toggle is on and the
// page is not larger than sizeLimit(). A larger page is opened without colouring, so the control
// keeps no style byte beside each character; notice() then says so.
class HtmlColouring : public QObject {
    Q_OBJECT
  public:
    // Beyond this many bytes of text, a page opens without colouring.
    static constexpr qint64 sizeLimit = 32LL * 1024 * 1024;

    HtmlColouring(TextControl& text, Document& document, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Whether the page is coloured now.
    bool active() const;
    // The status area's note when colouring is on but the page is too large; empty otherwise.
    const QString& notice() const { return notice_; }

    // The page is about to be `bytes` long, read in or mostly written anew: a large one loses
    // its colouring first, so the style bytes are never made for it.
    void beforeLargeText(qint64 bytes);
    // After a change of the text: a page small enough again gets its colouring back.
    void textChanged();
    // Colours that read well on the palette's base colour.
    void applyPalette();

  signals:
    void noticeChanged(const QString& notice);

  private:
    void setNotice(const QString& notice);
    void update(bool tooLarge);

    TextControl& text_;
    Document& document_;
    bool enabled_ = true;
    QString notice_;
};
