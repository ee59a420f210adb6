#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The text of an INI file kept line by line, so that a write changes only the lines of the keys
// it sets and adds those that are missing: comments (";" or "#" first on a line), blank lines,
// other sections and keys, their order, spacing and line ends stay as the user left them.
// Values are in the form QSettings reads and writes (app/ini_value.h); a key is its section and
// name, "General" standing for no section, as there.
class IniText {
  public:
    IniText() = default;

    // The lines of `bytes`. Nothing, with `problem` saying where and why, when a line is none of
    // a section, a key, a comment or a blank, or is not text in UTF-8.
    static std::optional<IniText> parse(QByteArrayView bytes, QString* problem = nullptr);

    // The value of the key as written (its last line when there are several); nothing when absent.
    std::optional<QByteArray> value(const QString& section, const QString& key) const;
    std::optional<QString> text(const QString& section, const QString& key) const;
    std::optional<QByteArray> bytes(const QString& section, const QString& key) const;

    // Writes `value` into the key's line, or adds the key at the end of its section, or the
    // section at the end of the file.
    void setValue(const QString& section, const QString& key, const QByteArray& value);
    // The same with a value that holds `text` or `bytes`; a line that already holds it is left
    // as it is.
    void setText(const QString& section, const QString& key, const QString& text);
    void setBytes(const QString& section, const QString& key, const QByteArray& bytes);

    QByteArray toBytes() const;

  private:
    struct Line {
        enum class Kind { Other, Section, Key };
        QByteArray text; // without its end
        QByteArray end;  // "\n", "\r\n", "\r", or nothing on a last line without one
        Kind kind = Kind::Other;
        QString name; // a section's, or a key's with its section before a "/"
        qsizetype valueFrom = 0;
        qsizetype valueTo = 0;
    };

    const Line* keyLine(const QString& section, const QString& key) const;
    void insert(qsizetype at, Line line);

    QByteArray byteOrderMark_;
    QByteArray lineEnd_ = "\n"; // for added lines: the file's first
    QList<Line> lines_;
};
