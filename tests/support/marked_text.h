#pragma once

#include <QString>

// A text written with marks: "|" is the caret and "^" the expected place, both taken out.
struct MarkedText {
    QString text;
    int caret = -1;
    int mark = -1;

    explicit MarkedText(const QString& marked) {
        for (const QChar c : marked) {
            if (c == u'|')
                caret = static_cast<int>(text.size());
            else if (c == u'^')
                mark = static_cast<int>(text.size());
            else
                text.append(c);
        }
    }
};
