#pragma once

#include <QString>
#include <QStringList>

// A page the checker finds five problems in, with a tab before and inside its third line, a
// character of two UTF-8 bytes and one outside the basic plane; `wide` stands for that one
// (Windows-1252 has no such character, so its tests put a one-column character in its place).
// Line 3 has a warning after the two tabs; line 4, after `wide`, a warning, the error and two
// more warnings, two at one place.
inline QString faultyPage(const QString& lineEnd, const QString& wide) {
    return QStringList{QStringLiteral("<!DOCTYPE html>"),
                       QStringLiteral("<html><head><title>t</title></head><body>"),
                       QStringLiteral("\t<p>\u00e9\t<b>bold"),
                       QStringLiteral("<p>") + wide + QStringLiteral("<foo>x</foo>"),
                       QStringLiteral("</body></html>")}
        .join(lineEnd);
}
