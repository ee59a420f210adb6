#pragma once

#include <QString>
#include <QWidget>

class MainWindow;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

// The page skeleton with a title, and with the title again as a level-1 heading when asked.
QString titledSkeleton(const QString& title, bool heading, const QString& lineEnd);
// The page skeleton without a title.
QString untitledSkeleton(const QString& lineEnd);

// frm_Title ("Title of Page"), shown by File, New: both buttons replace the whole document by a
// new page skeleton. Created once, then only hidden, so a later New shows the last title again.
class TitleDialog : public QWidget {
    Q_OBJECT
  public:
    explicit TitleDialog(MainWindow& window);

    void showDialog();
    void ok();
    void none();

    QLineEdit* txt_Title;
    QCheckBox* chk_Heading;
    QFrame* Panel3D1;
    QPushButton* btn_OK;
    QPushButton* btn_None;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void writeSkeleton(const QString& skeleton);

    MainWindow& window_;
};
