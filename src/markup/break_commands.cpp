#include "markup/break_commands.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/text_control.h"

Edit newLineEdit(const QString& head, const QString& rest, const QString& lineEnd) {
    const QString inserted = head + QStringLiteral("<br>") + lineEnd;
    return {inserted + rest, static_cast<int>(inserted.size())};
}

void installBreakCommands(MainWindow& window) {
    Document& doc = window.document();
    auto newLine = [&window, &doc] {
        if (window.helpMessageInstead(
                QStringLiteral("The New Line Button allows you to insert a Carraige-Return "
                               "Line-Feed pair in your HTML Documents.")))
            return;
        const CaretPieces pieces = doc.caretSplit();
        const Edit edit = newLineEdit(pieces.head, pieces.rest, doc.lineEnd());
        doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
    };
    window.bind({QStringLiteral("btn_NewLine"), QStringLiteral("mnuLineBreak")}, newLine);
    QObject::connect(window.text(), &TextControl::ctrlReturnPressed, &window, newLine);
}
