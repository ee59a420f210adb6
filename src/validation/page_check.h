#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One problem of a page: its kind, where it is (line and column from 1, counted as the
// editor's status area counts them: characters, a tab to the next tab stop, a character outside
// the basic plane as one, CR LF, LF or a lone CR ending a line) and what is wrong.
struct Problem {
    enum class Kind { Error, Warning, Information };
    Kind kind = Kind::Error;
    int line = 1;
    int column = 1;
    QString message;
    bool operator==(const Problem&) const = default;
};

struct PageCheck {
    QList<Problem> problems; // in the order they were found, at most maxProblems
    int errors = 0;          // counted whole, even past the problems listed
    int warnings = 0;
    static constexpr int maxProblems = 10000;
};

// Checks a page by the HTML5 rules. `utf8` is the page's text as the editor holds it (a byte
// that is not UTF-8 is taken as the checker takes it). Runs the HTML library in this process:
// only the checking process (--check) calls it.
PageCheck checkPage(QByteArrayView utf8);

struct TidiedPage {
    PageCheck check;
    // The cleaned and indented page in UTF-8 with LF line ends, and no line end after its last
    // line; empty when the page has errors.
    QByteArray text;
};

// Checks the page and, when it has no errors, cleans and indents it.
TidiedPage tidyPage(QByteArrayView utf8);

// "error", "warning", "information".
QString kindName(Problem::Kind kind);
