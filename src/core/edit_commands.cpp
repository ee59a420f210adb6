/*
 * Builds one document's edit menu commands, and shows a warning box each time the document reports
 * a change refused for size. Both only bind closures to objects the caller must keep alive.
 */
#include "core/edit_commands.h"

#include "core/document.h"
#include "core/platform.h"

// Each run and checked closure holds `doc` by reference, so the document must outlive the returned
// commands.
Commands editCommands(Document& doc) {
    // Each menu triple is an object name, a caption whose & marks the access key, and shortcuts
    // separated by ";".
    return {
        {.id = QStringLiteral("Undo"),
         .menu = {QStringLiteral("mnuUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z")},
         .run = [&doc] { doc.undo(); }},
        // Further keys as other editors have them.
        {.id = QStringLiteral("Cut"),
         .menu = {QStringLiteral("mnuCut"), QStringLiteral("Cu&t"),
                  QStringLiteral("Ctrl+X; Shift+Del")},
         .run = [&doc] { doc.cut(); }},
        {.id = QStringLiteral("Copy"),
         .menu = {QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C")},
         .run = [&doc] { doc.copy(); }},
        {.id = QStringLiteral("Paste"),
         .menu = {QStringLiteral("mnuPaste"), QStringLiteral("&Paste"),
                  QStringLiteral("Ctrl+V; Shift+Ins")},
         .run = [&doc] { doc.paste(); }},
        {.id = QStringLiteral("SelectAll"),
         .menu = {QStringLiteral("mnuSelectAll"), QStringLiteral("Select &All"),
                  QStringLiteral("Ctrl+A")},
         .run = [&doc] { doc.selectAll(); }},
        {.id = QStringLiteral("Entitler"),
         .menu = {QStringLiteral("mnuEntitler"), QStringLiteral("&Entitler 1.0"),
                  QStringLiteral("Shift+F7")},
         .run = [&doc] { doc.setLiveEntityConversion(!doc.liveEntityConversion()); },
         .checked = [&doc] { return doc.liveEntityConversion(); }},
    };
}

void warnOfRefusedChanges(Document& doc, Platform& platform) {
    // The document is also the connection's context, so the slot goes away with it; `platform` is
    // held by reference and must live at least as long.
    QObject::connect(&doc, &Document::tooLarge, &doc, [&platform](qint64 bytes) {
        platform.messageBox(QStringLiteral("The text would grow to %L1 bytes, more than the %L2 "
                                           "a document can hold. Nothing was changed.")
                                .arg(bytes)
                                .arg(MaxTextBytes),
                            {}, Platform::Buttons::Ok, Platform::Icon::Warning);
    });
}
