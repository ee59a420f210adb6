#pragma once

#include <QLabel>

// The one-line hint panel at the bottom of the main window.
class HintPanel : public QLabel {
    Q_OBJECT
  public:
    explicit HintPanel(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

  signals:
    // Every write of the caption, so a repeated hint can be seen not to be written again.
    void captionWritten(const QString& caption);
};
