#pragma once

#include "core/text_edit.h"

#include <QString>

// A text as an edit leaves it, with the caret where the edit's rule puts it.
struct Applied {
    QString text;
    int caret = 0;
};

inline Applied applied(const QString& text, int selStart, const TextEdit& edit) {
    QString after = text;
    after.replace(edit.from, edit.length, edit.text);
    return {after, caretAfter(edit, selStart, static_cast<int>(after.size()))};
}
