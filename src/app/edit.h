#pragma once

#include <QString>

// A command's result: the whole new text and where the caret goes.
struct Edit {
    QString text;
    int caret = 0;
    bool operator==(const Edit&) const = default;
};
