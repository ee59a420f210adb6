/*
 * Main window of the viewer: a scroll area holding a PictureView, a status label, and File and
 * View menus. openFile loads the one Picture and shows frame 0. A single-shot timer then steps the
 * animation, and each showFrame restarts it with the current frame's delay, so pausing just stops
 * the timer. Fit to Window and Actual Size are exclusive checked actions, and the Fit action holds
 * the mode. Viewport resizes come through an event filter and trigger a queued refit. refit draws
 * SVG again at the new size and updates the zoom percentage.
 */
#include "viewer_window.h"

#include "picture_view.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>

namespace {

const QString programName = QStringLiteral("GIF Viewer");

} // namespace

ViewerWindow::ViewerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm_GifView"));
    setWindowTitle(programName);
    setAcceptDrops(true);

    view_ = new PictureView;
    view_->setObjectName(QStringLiteral("pic_Picture"));
    area_ = new QScrollArea(this);
    area_->setWidget(view_);
    // The view fills the viewport when fitted. The minimum size set in setFitToWindow makes it
    // larger at actual size, so it scrolls.
    area_->setWidgetResizable(true);
    area_->setAlignment(Qt::AlignCenter);
    // The viewport is watched, not the view, because the viewport is the space the picture is
    // fitted into.
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);
    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);

    // Frames may each have their own delay, so the timer is started anew for every frame instead
    // of repeating.
    animation_.setSingleShot(true);
    connect(&animation_, &QTimer::timeout, this, &ViewerWindow::nextFrame);
    connect(view_, &PictureView::doubleClicked, this, [this] { setFitToWindow(!fitToWindow()); });

    buildMenus();
    view_->setMessage(QStringLiteral("No picture is open.\nChoose File, Open (Ctrl+O), or drop "
                                     "a picture here."));
    resize(480, 360);
}

void ViewerWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open..."), this, &ViewerWindow::chooseFile);
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    auto* sizes = new QActionGroup(this);
    fit_ = viewMenu->addAction(QStringLiteral("&Fit to Window"), this,
                               [this] { setFitToWindow(true); });
    fit_->setShortcut(QKeySequence(QStringLiteral("F")));
    actualSize_ = viewMenu->addAction(QStringLiteral("&Actual Size (1:1)"), this,
                                      [this] { setFitToWindow(false); });
    actualSize_->setShortcut(QKeySequence(QStringLiteral("1")));
    for (QAction* action : {fit_, actualSize_}) {
        action->setCheckable(true);
        sizes->addAction(action);
    }
    fit_->setChecked(true);
    viewMenu->addSeparator();
    pause_ = viewMenu->addAction(QStringLiteral("&Pause Animation"));
    pause_->setShortcut(QKeySequence(Qt::Key_Space));
    pause_->setCheckable(true);
    pause_->setEnabled(false);
    connect(pause_, &QAction::toggled, this, &ViewerWindow::setPaused);
}

bool ViewerWindow::openFile(const QString& path) {
    // Stopped so no tick shows a frame while loading. A failed load also loses the previous
    // picture.
    animation_.stop();
    frame_ = 0;
    if (!picture_.load(path)) {
        showFailure(QStringLiteral("Cannot show \"%1\": %2.")
                        .arg(QDir::toNativeSeparators(path), picture_.error()));
        return false;
    }
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + programName);
    view_->setMessage(QString());
    // Unchecking may call setPaused(false) and start the timer; showFrame below restarts it
    // anyway.
    pause_->setChecked(false);
    pause_->setEnabled(picture_.frameCount() > 1);
    showFrame();
    return true;
}

void ViewerWindow::chooseFile() {
    // Opens in the current picture's folder, or in the working folder when none is open.
    const QString folder =
        picture_.path().isEmpty() ? QDir::currentPath() : QFileInfo(picture_.path()).path();
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Picture"), folder,
        QStringLiteral("Pictures (*.gif *.png *.jpg *.jpeg *.bmp *.svg *.svgz);;All Files (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void ViewerWindow::showFailure(const QString& message) {
    setWindowTitle(programName);
    pause_->setEnabled(false);
    view_->setImage(QImage());
    view_->setMessage(message);
    status_->setText(message);
}

void ViewerWindow::showFrame() {
    if (picture_.isNull())
        return;
    if (picture_.scalable() && fitToWindow())
        view_->setImage(
            picture_.render(PictureView::fittedSize(picture_.size(), area_->viewport()->size())));
    else
        view_->setImage(picture_.frame(frame_));
    // Reading on may find that the file holds fewer frames than it said.
    frame_ = std::min(frame_, picture_.frameCount() - 1);
    updateStatus();
    if (picture_.frameCount() > 1 && !pause_->isChecked())
        animation_.start(picture_.delay(frame_));
}

void ViewerWindow::refit() {
    if (picture_.isNull())
        return;
    // Only SVG is redrawn on resize; the view scales raster frames when it paints.
    if (picture_.scalable() && fitToWindow())
        view_->setImage(
            picture_.render(PictureView::fittedSize(picture_.size(), area_->viewport()->size())));
    updateStatus();
}

void ViewerWindow::sizeToPicture() {
    if (picture_.isNull())
        return;
    // Taken from the parts, as the window may not be laid out yet.
    const int frame = 2 * area_->frameWidth();
    const QSize chrome(frame,
                       frame + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    QSize wanted = picture_.size() + chrome;
    if (const QScreen* screen = this->screen())
        wanted = wanted.boundedTo(screen->availableSize() * 3 / 4);
    resize(wanted.expandedTo(QSize(320, 240)));
}

void ViewerWindow::nextFrame() {
    if (picture_.frameCount() < 2)
        return;
    // Wraps to frame 0 after the last. showFrame clamps frame_ if the count shrinks.
    frame_ = (frame_ + 1) % picture_.frameCount();
    showFrame();
}

void ViewerWindow::setPaused(bool paused) {
    if (paused)
        animation_.stop();
    else if (picture_.frameCount() > 1)
        animation_.start(picture_.delay(frame_));
}

void ViewerWindow::setFitToWindow(bool fit) {
    (fit ? fit_ : actualSize_)->setChecked(true);
    view_->setFitted(fit);
    // At its own size the picture may be larger than the window and is scrolled.
    view_->setMinimumSize(fit || picture_.isNull() ? QSize() : view_->sizeHint());
    showFrame();
}

bool ViewerWindow::fitToWindow() const {
    return fit_->isChecked();
}

void ViewerWindow::updateStatus() {
    const QSize shown = view_->pictureRect().size();
    // For example, a 2000-pixel-wide picture shown 800 wide reads 40%.
    const int percent =
        picture_.size().width() > 0 ? qRound(100.0 * shown.width() / picture_.size().width()) : 0;
    QString text = QStringLiteral("%1 x %2 pixels, %3")
                       .arg(picture_.size().width())
                       .arg(picture_.size().height())
                       .arg(QString::fromLatin1(picture_.format().toUpper()));
    if (picture_.frameCount() > 1)
        text += QStringLiteral(", frame %1 of %2").arg(frame_ + 1).arg(picture_.frameCount());
    status_->setText(text + QStringLiteral(", %1%").arg(percent));
}

void ViewerWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only the first URL is used, and only when it is a local file. Otherwise the drag is refused
    // and no drop follows.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void ViewerWindow::dropEvent(QDropEvent* event) {
    openFile(event->mimeData()->urls().first().toLocalFile());
    event->acceptProposedAction();
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    // A fitted picture follows the window's size.
    if (watched == area_->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &ViewerWindow::refit, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}
