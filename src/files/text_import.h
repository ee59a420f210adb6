#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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

// The HTML, in UTF-8, for a text file's UTF-8 `text`. A line ends at CR LF, LF or a lone CR, and
// every line counts, empty ones too. The database methods split each line into fields at
// `delimiter`, which only a single character can be: any other setting leaves each line one
// field. The text goes in as it stands, nothing escaped. Built in UTF-8 throughout, so a large
// file is never held as UTF-16 beside its bytes.
QByteArray importedHtml(QByteArrayView text, ImportMethod method, const QString& delimiter,
                        const QString& bullet, const QString& lineEnd);
