#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// Draws one image, centred: fitted (shrunk to fit the widget where it is larger, its
// proportions kept) or at its own size; or, in place of the image, a line of text.
class PictureView : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    // Shown in place of a picture; an empty text shows the picture again.
    void setMessage(const QString& message);
    const QString& message() const { return message_; }
    const QImage& image() const { return image_; }
    // The size the picture is shown at when it is fitted into `space`: its own size where that
    // fits, otherwise shrunk with its proportions kept.
    static QSize fittedSize(QSize picture, QSize space);
    void setFitted(bool fitted);
    bool fitted() const { return fitted_; }
    // Where the picture stands in the widget.
    QRect pictureRect() const;

    QSize sizeHint() const override;

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QImage image_;
    QString message_;
    bool fitted_ = true;
};
