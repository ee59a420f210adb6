#pragma once

#include <QDialog>

#include <memory>

class BrowserLink;
class Platform;

namespace Ui {
class NetscapeDdeWindow;
}

// frm_NetscapeDDE ("Netscape DDE Interface"): tells a running browser to show a local file or a
// URL, or to close. Each button sends one command through the link and the window stays as it
// is whatever the browser does. The box that has the focus makes its own button the default,
// so Enter in it presses that button. The close box discards the window with what was typed.
class NetscapeDdeWindow : public QDialog {
    Q_OBJECT
  public:
    NetscapeDdeWindow(Platform& platform, BrowserLink& link, QWidget* parent);
    ~NetscapeDdeWindow() override;

    void openFile();
    void openUrl();
    void closeBrowser();

  signals:
    // The window is on its way out.
    void discarded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape ends the window as the close box does.
    void done(int result) override;

  private:
    std::unique_ptr<Ui::NetscapeDdeWindow> ui;
    Platform& platform_;
    BrowserLink& link_;
};
