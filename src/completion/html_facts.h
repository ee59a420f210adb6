#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What the completion knows of HTML, as the shipped facts file holds it: the elements with
// their own attributes, the void elements, the attributes every element takes, those written
// without a value, the keyword values of attributes with a fixed set, and the named character
// references.
struct HtmlFacts {
    struct Reference {
        QString name;       // as written after "&", with its ";" where it has one
        QString characters; // what it stands for
    };

    QString source;                         // where the facts come from, and of which date
    QStringList elements;                   // in the file's order (alphabetical)
    QHash<QString, QStringList> attributes; // an element's own attributes
    QSet<QString> voidElements;
    QStringList globalAttributes; // the event handlers among them
    QSet<QString> booleanAttributes;
    // Keywords by "element attribute"; "* attribute" for those of every element.
    QHash<QString, QStringList> keywords;
    QList<Reference> references; // the whole table, names with and without ";"

    bool isVoid(const QString& element) const { return voidElements.contains(element); }
    // The keywords of `attribute` on `element` (both lower case); empty when it has no fixed set.
    QStringList keywordsOf(const QString& element, const QString& attribute) const;
};

struct HtmlFactsRead {
    enum class Outcome { Read, Malformed };
    Outcome outcome = Outcome::Read;
    HtmlFacts facts;
    int line = 0; // the first line that could not be read, from 1, when Malformed
};

// Reads the facts file's text: a line per fact, "#" lines are comments (see
// scripts/make_html_facts.py for the forms).
HtmlFactsRead parseHtmlFacts(const QString& text);
