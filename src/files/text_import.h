#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// How a text file is turned into HTML, one way per import method.
enum class ImportMethod {
    Database,      // each field a line with <br>
    UrlDatabase,   // each field a link to itself
    ImageList,     // each line after a bullet the user gives
    PreFormat,     // the lines inside <pre>
    OrderedList,   // each line an <li> of an <ol>
    UnorderedList, // each line an <li> of a <ul>
    UrlList,       // each line a link to itself
    LineBreaks,    // each line with <br>
    PlainText,     // the lines as they are
};

// A text file's bytes as UTF-8: as they are when they are UTF-8 (a byte order mark dropped),
// otherwise read as Windows-1252.
QByteArray importedFileUtf8(const QByteArray& bytes);

// How the HTML is written for a text file: the method and its settings, in UTF-8. The
// database methods split each line into fields at `fieldEnd` (empty: the line is one field).
struct ImportFormat {
    ImportMethod method;
    QByteArray fieldEnd;
    QByteArray bullet;
    QByteArray lineEnd;

    // Only a single character can end a field; any other delimiter setting leaves each line
    // one field.
    static ImportFormat of(ImportMethod method, const QString& delimiter, const QString& bullet,
                           const QString& lineEnd);
};

// The size in bytes of the HTML for a text file's UTF-8 `text`, without building it.
qint64 importedHtmlSize(QByteArrayView text, const ImportFormat& format);

// Writes the HTML for a text file's UTF-8 `text` to `sink`, in pieces of about a megabyte, so
// that a large file's HTML is never held whole beside the file and the page. A line ends at
// CR LF, LF or a lone CR, and every line counts, empty ones too. The text goes in as it
// stands, nothing escaped. No piece splits a character or a line end.
void writeImportedHtml(QByteArrayView text, const ImportFormat& format,
                       const std::function<void(QByteArrayView)>& sink);
