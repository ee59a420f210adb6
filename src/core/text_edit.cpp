/*
 * Works out the caret offset that a TextEdit's caret rule asks for.
 */
#include "core/text_edit.h"

#include <algorithm>

int caretAfter(const TextEdit& edit, int selStart, int newLength) {
    switch (edit.caret.rule) {
    case Caret::Rule::AfterInsert:
        return edit.from + edit.caret.step;
    case Caret::Rule::FixedStep:
        return selStart + edit.caret.step;
    case Caret::Rule::Unchanged:
        // A selection that started at 50, in a text now 30 long, puts the caret at 30.
        return std::min(selStart, newLength);
    case Caret::Rule::None:
        break;
    }
    return 0;
}
