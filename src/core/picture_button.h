#pragma once

#include <QToolButton>

struct PredrawnPicture;

// A toolbar button with a picture and no caption. It reports the mouse moving over it and
// presses of either mouse button, which some commands act on instead of the click.
class PictureButton : public QToolButton {
    Q_OBJECT
  public:
    PictureButton(const QString& name, const QString& hint, QWidget* parent);

    const QString& hint() const { return hint_; }
    void setHint(const QString& hint) {
        hint_ = hint;
        describe();
    }
    // What the tooltip and the accessible name say where the button has no hint: the name
    // of its command.
    void setCommandName(const QString& name) {
        commandName_ = name;
        describe();
    }

  signals:
    void hovered(PictureButton* button);
    void leftPressed();
    void rightPressed(const QPoint& globalPos);

  protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void describe();
    // Draws the picture with the palette's text colour for its ink.
    void drawPicture();

    QString hint_;
    QString commandName_;
    // The picture drawn at build time, for the usual palette; null where there is none.
    const PredrawnPicture* predrawn_;
    // The SVG, read when a palette first needs a picture drawn in other colours.
    QByteArray picture_;
    bool pictureRead_ = false;
};
