#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringView>

// The families the desktop's font aliases stood for, kept from one start to the next in the
// user's cache folder, so that a start names them directly (see DesktopFonts) instead of having
// Qt search for them. A start reads them before its first window is made. Some seconds after
// the window shows, it asks fontconfig again; where the answer differs (fonts installed or
// removed, the configuration changed), the file is rewritten and the fonts change at once. A
// start that knew nothing, the first one, keeps what it found at its end, when asking costs
// little: its fonts were found through the aliases.
class FontFamilyCache : public QObject {
    Q_OBJECT
  public:
    // `cacheBase` is the user's cache folder; the file goes into its folder "Tagsmith".
    explicit FontFamilyCache(QString cacheBase, QObject* parent = nullptr);

    // Reads what an earlier start found, names those families and gives the windows the font.
    void nameKnownFamilies();
    // Asks fontconfig again `delayMs` from now (see check()).
    void checkAfter(int delayMs);
    // Asks fontconfig what the aliases stand for now. Where that differs from the file, the file
    // is rewritten; where it differs from the families named at this start, they change.
    void check();
    // At the end of a start that found the families through the aliases and has not checked:
    // keeps what it found for the next start.
    void keepFoundIfUnknown();

    QString path() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHash<QString, QString> read() const;
    void write(const QHash<QString, QString>& families) const;
    // Asks fontconfig what the aliases stand for now and rewrites the file where that differs.
    QHash<QString, QString> findAndKeep();
    // The windows' font: the desktop's, naming the known family. Set only where it names one
    // (or has done before), so that an application font is never set for nothing.
    void applyWindowFont();

    QString base_;
    QHash<QString, QString> stored_; // what the file says
    bool knewAtStart_ = false;
    bool checked_ = false;
    bool windowFontSet_ = false;
    bool themeChangePending_ = false;
};

// The file's text: a first line "locale", a tab and the locale's name (fontconfig's answer
// depends on the language), then a line per alias: the alias, a tab and its family. Text for
// another locale, or lines that do not have that shape, give nothing.
QHash<QString, QString> parseFontFamilies(QStringView text, QStringView locale);
QByteArray formatFontFamilies(const QHash<QString, QString>& families, QStringView locale);
