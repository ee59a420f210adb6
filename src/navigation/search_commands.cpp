#include "app/document.h"
#include "app/main_window.h"
#include "app/platform.h"
#include "app/text_control.h"
#include "navigation/navigation_commands.h"
#include "navigation/text_replace.h"

#include <memory>

namespace {

const QString searchPrompt = QStringLiteral("Enter search string");

// FindText: what Find and Replace asked for, for Find Next to look for again.
struct SearchState {
    QString findText;
};

// Selects the first occurrence of `findText` after the selection; false when there is none.
bool selectNext(Document& doc, const QString& findText) {
    const qsizetype found = doc.text().indexOf(findText, doc.selStart() + doc.selLength());
    if (found < 0)
        return false;
    doc.setSelStart(static_cast<int>(found));
    doc.setSelLength(static_cast<int>(findText.size()));
    return true;
}

void find(Document& doc, Platform& platform, SearchState& state) {
    state.findText = platform.inputBox(searchPrompt);
    if (state.findText.isEmpty())
        return;
    selectNext(doc, state.findText);
}

void findNext(Document& doc, Platform& platform, const SearchState& state) {
    if (state.findText.isEmpty())
        return;
    if (!selectNext(doc, state.findText))
        platform.messageBox(QLatin1Char('"') + state.findText + QStringLiteral("\" not found!"));
}

void replace(Document& doc, Platform& platform, SearchState& state) {
    state.findText = platform.inputBox(searchPrompt);
    const QString replacement = platform.inputBox(QStringLiteral("Enter string to replace ") +
                                                  state.findText + QStringLiteral(" with"));
    if (state.findText.isEmpty())
        return;
    // The search runs over the control's own UTF-8 text, read in place.
    TextControl* control = doc.control();
    const QByteArray text = doc.textBytesInPlace();
    const ByteReplacement result =
        replaceAllBytes(text, control->byteFromUtf16(doc.selStart() + doc.selLength()),
                        state.findText.toUtf8(), replacement.toUtf8());
    if (result.count > 0) {
        doc.writeBackBytes(result.text, std::nullopt, Document::Focus::Keep, false);
        // Undo takes back the last single replacement, as if each had been written on its own.
        doc.setLatestChange(control->utf16FromByte(result.last), state.findText, replacement);
    }
    platform.messageBox(QStringLiteral("Operation complete."));
    state.findText.clear();
}

} // namespace

void installSearchCommands(MainWindow& window) {
    Document& doc = window.document();
    Platform& platform = window.platform();
    auto state = std::make_shared<SearchState>();
    window.bind({QStringLiteral("mnuFind")},
                [&doc, &platform, state] { find(doc, platform, *state); });
    window.bind({QStringLiteral("mnuFindNext")},
                [&doc, &platform, state] { findNext(doc, platform, *state); });
    window.bind({QStringLiteral("mnuSearchReplace")},
                [&doc, &platform, state] { replace(doc, platform, *state); });
}
