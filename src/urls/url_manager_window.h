#pragma once

#include "urls/url_file.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class UrlManagerWindow;
}

// The URL manager: two parallel lists, URLs above and their aliases below, with its own File and
// URL menus. Entry k is row k of both lists, and the two selections move together. Close only
// hides it; the close box discards it with its list.
class UrlManagerWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit UrlManagerWindow(QWidget* parent);
    ~UrlManagerWindow() override;

    QList<UrlEntry> entries() const;
    int count() const;
    UrlEntry entry(int index) const;
    // The entry selected in both lists, or -1 when either has none.
    int selectedIndex() const;
    void selectIndex(int index);

    void clear();
    void append(const QList<UrlEntry>& entries);
    void replace(int index, const UrlEntry& entry);
    void remove(int index);
    bool clearBeforeLoad() const;

  signals:
    void openRequested();
    void saveRequested();
    void addNewRequested();
    void editRequested();
    void removeRequested();
    void useRequested();
    // The close box: the window is on its way out.
    void discarded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::UrlManagerWindow> ui;
};
