#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;

// The right end of the bottom line: where the caret is, which file this is and whether it has
// changed, how the file is stored, and notices about a large page. The hint line beside it
// stays the hint panel's.
class StatusArea : public QWidget {
    Q_OBJECT
  public:
    explicit StatusArea(QWidget* parent = nullptr);

    void setPosition(int line, int column);
    // An empty name is an untitled document.
    void setFile(const QString& name, bool modified);
    void setEncoding(const QString& encoding);
    // The line end as it is typed: "\r\n", "\n" or "\r".
    void setLineEnd(const QString& lineEnd);
    // A notice about the page from `source` (colouring, wrapping ...); an empty text removes it.
    void setNotice(const QString& source, const QString& text);

    QString positionText() const;
    QString fileText() const;
    QString encodingText() const;
    QString lineEndText() const;
    QString noticeText() const;

  private:
    QLabel* addField(const char* name);

    QLabel* notice_;
    QLabel* position_;
    QLabel* file_;
    QLabel* encoding_;
    QLabel* lineEnd_;
    QMap<QString, QString> notices_;
};
