#pragma once

#include <QString>

// Where the caret goes once an edit is written.
struct Caret {
    enum class Rule {
        AfterInsert, // `step` characters into the inserted text, counted from the edit's start
        FixedStep,   // `step` characters after where the selection started
        Unchanged,   // where the selection started, clamped to the new length
        None,        // at the start of the text
    };
    Rule rule = Rule::None;
    int step = 0;

    static Caret afterInsert(int step) { return {Rule::AfterInsert, step}; }
    static Caret fixedStep(int step) { return {Rule::FixedStep, step}; }
    static Caret unchanged() { return {Rule::Unchanged, 0}; }
    static Caret none() { return {Rule::None, 0}; }
    bool operator==(const Caret&) const = default;
};

// One change of the document: the characters [from, from + length) become `text`, and the
// caret then goes by its rule. Offsets are UTF-16 code units of the text.
struct TextEdit {
    int from = 0;
    int length = 0;
    QString text;
    Caret caret;
    bool operator==(const TextEdit&) const = default;

    // `inserted` at `at`, the caret right after it.
    static TextEdit insertion(int at, const QString& inserted) {
        return {at, 0, inserted, Caret::afterInsert(static_cast<int>(inserted.size()))};
    }
    // A whole new text in place of one `oldLength` long.
    static TextEdit wholeText(int oldLength, const QString& text, Caret caret) {
        return {0, oldLength, text, caret};
    }
};

// Where the caret lands after `edit`, for a selection that started at `selStart`, in a text
// that is now `newLength` long.
int caretAfter(const TextEdit& edit, int selStart, int newLength);
