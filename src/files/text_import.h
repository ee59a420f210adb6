#pragma once

#include <QString>
#include <QStringView>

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

// The HTML for a text file's decoded `text`. A line ends at CR LF, LF or a lone CR, and every
// line counts, empty ones too. The database methods split each line into fields at `delimiter`,
// which only a single character can be: any other setting leaves each line one field. The text
// goes in as it stands, nothing escaped.
QString importedText(QStringView text, ImportMethod method, const QString& delimiter,
                     const QString& bullet, const QString& lineEnd);
