#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TitleDialog;
}

// The page skeleton with a title, and with the title again as a level-1 heading when asked.
QString titledSkeleton(const QString& title, bool heading, const QString& lineEnd);
// The page skeleton without a title.
QString untitledSkeleton(const QString& lineEnd);

// frm_Title ("Title of Page"), shown by File, New: both buttons ask for the whole document to
// become a new page skeleton. Created once, then only hidden, so a later New shows the last
// title again.
class TitleDialog : public QWidget {
    Q_OBJECT
  public:
    explicit TitleDialog(QWidget* parent);
    ~TitleDialog() override;

    void showDialog();

  signals:
    // OK: a page with this title, and the title as a heading when `heading` is set.
    void titleChosen(const QString& title, bool heading);
    // None, Thanks: a page without a title.
    void noTitleChosen();

  private:
    std::unique_ptr<Ui::TitleDialog> ui;
};
