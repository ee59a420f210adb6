#pragma once

#include <QWidget>

class QTextBrowser;

// The program's own help: pages shipped inside the program, by keyword or as contents.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showTopic(const QString& keyword);
    void showContents();

    // The resource page of a keyword, or empty when there is none.
    static QString topicPage(const QString& keyword);
    QString shownText() const;

  private:
    void present();
    QTextBrowser* browser_;
};
