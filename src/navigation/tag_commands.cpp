#include "app/document.h"
#include "app/main_window.h"
#include "app/platform.h"
#include "app/text_control.h"
#include "navigation/navigation_commands.h"
#include "navigation/tag_scan.h"

namespace {

void selectTagCommand(Document& doc, Platform& platform) {
    const TagSelection found = selectTag(doc.text(), doc.selStart());
    if (found.outcome == TagSelection::Outcome::NoOpenBracket) {
        platform.beep();
        platform.messageBox(QStringLiteral("Open tag character (<) not found."));
        return;
    }
    doc.setSelStart(found.start);
    if (found.outcome == TagSelection::Outcome::NoCloseBracket) {
        platform.beep();
        platform.messageBox(QStringLiteral("Close tag character (>) not found."));
        return;
    }
    doc.setSelLength(found.length);
}

void eraseTagCommand(MainWindow& window) {
    if (window.helpTopicInstead(QStringLiteral("TagErase")))
        return;
    Document& doc = window.document();
    Platform& platform = window.platform();
    const TagErasure result = eraseTag(doc.text(), doc.selStart());
    const Document::Focus focus =
        result.focusText ? Document::Focus::ToText : Document::Focus::Keep;
    switch (result.outcome) {
    case TagErasure::Outcome::Erased:
        doc.writeBack(result.edit.text, result.edit.caret, focus);
        return;
    case TagErasure::Outcome::NoBeginning:
        platform.beep();
        platform.messageBox(QStringLiteral("This tag has no beginning!!!"));
        return;
    case TagErasure::Outcome::NoEnd:
        platform.beep();
        platform.messageBox(QStringLiteral("This tag has no end!!!"));
        return;
    case TagErasure::Outcome::NotInTag:
        platform.beep();
        return;
    case TagErasure::Outcome::NoBracket:
        platform.beep();
        window.text()->setFocus();
        doc.setSelStart(result.edit.caret);
        return;
    }
}

void jumpToAnchorCommand(Document& doc, Platform& platform) {
    const std::optional<int> target = anchorTarget(doc.text(), doc.selStart());
    if (!target) {
        platform.beep();
        return;
    }
    doc.setSelStart(*target);
}

} // namespace

void installTagCommands(MainWindow& window) {
    Document& doc = window.document();
    Platform& platform = window.platform();
    window.bind({QStringLiteral("mnuSelectTag")},
                [&doc, &platform] { selectTagCommand(doc, platform); });
    window.bind({QStringLiteral("btn_EraseTag"), QStringLiteral("mnuEraseTag")},
                [&window] { eraseTagCommand(window); });
    window.bind({QStringLiteral("mnuJumpAnchor")},
                [&doc, &platform] { jumpToAnchorCommand(doc, platform); });
}

void installNavigationCommands(MainWindow& window) {
    installTagCommands(window);
    installSearchCommands(window);
}
