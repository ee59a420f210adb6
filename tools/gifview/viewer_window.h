#pragma once

#include "picture.h"

#include <QMainWindow>
#include <QTimer>

class PictureView;
class QAction;
class QLabel;
class QScrollArea;

// The viewer's window: one picture, fitted into the window or at its own size (1:1), animated
// when it has several frames. A file that cannot be shown says why in place of the picture.
class ViewerWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit ViewerWindow(QWidget* parent = nullptr);

    // Shows the picture in `path`; false when it cannot be shown (the window says why).
    bool openFile(const QString& path);
    // The open dialog; a chosen file is shown.
    void chooseFile();

    // The window's size made to hold the picture at its own size, as far as the screen allows.
    void sizeToPicture();

    void setFitToWindow(bool fit);
    bool fitToWindow() const;

    const Picture& picture() const { return picture_; }
    int currentFrame() const { return frame_; }
    // Moves the animation on by one frame, as its timer does.
    void nextFrame();
    bool animating() const { return animation_.isActive(); }
    PictureView* view() const { return view_; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void showFrame();
    // The picture follows a change of the window's size.
    void refit();
    void showFailure(const QString& message);
    void updateStatus();
    void setPaused(bool paused);

    Picture picture_;
    int frame_ = 0;
    QTimer animation_;
    QScrollArea* area_;
    PictureView* view_;
    QLabel* status_;
    QAction* fit_;
    QAction* actualSize_;
    QAction* pause_;
};
