/*
 * Builds a test window with a button bar and a `TextControl`, and registers the edit commands for
 * the document built on that control. `place` then puts each command into one menu and one bar, so
 * tests can set text and run any command by its id. `place` does its work only once, and the id
 * bytes it keeps must live as long as the placed layout.
 */
#include "feature_harness.h"

#include "core/edit_commands.h"

#include <QFrame>
#include <QVBoxLayout>

#include <vector>

namespace {

const char* const barName = "HarnessBar";

} // namespace

// `document` is built from `text`, so `text` must come before it in the class's member order.
FeatureHarness::FeatureHarness() : text(new TextControl(&window)), document(text) {
    window.setObjectName(QStringLiteral("frm_Harness"));
    auto* bar = new QFrame(&window);
    bar->setObjectName(QString::fromLatin1(barName));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(bar);
    layout->addWidget(text, 1);
    window.resize(541, 325);
    registry.add(editCommands(document));
    warnOfRefusedChanges(document, platform);
}

FeatureHarness::~FeatureHarness() = default;

// Clearing the dirty flag last makes each test start from an unmodified document.
void FeatureHarness::setText(const QString& value, int selStart, int selLength) {
    document.writeBack(value, selStart);
    document.setSelLength(selLength);
    document.setDocumentDirty(false);
}

QAction* FeatureHarness::action(const QString& name) {
    return placed<QAction>(name, "menu item");
}

PictureButton* FeatureHarness::button(const QString& name) {
    return placed<PictureButton>(name, "button");
}

// Ids starting with "btn_" are clicked as buttons; every other id is triggered as a menu action.
void FeatureHarness::run(const QString& name) {
    if (name.startsWith(QLatin1String("btn_")))
        QTest::mouseClick(button(name), Qt::LeftButton);
    else
        action(name)->trigger();
}

// Every row's item in one menu and every button in one bar, in the order the rows came.
void FeatureHarness::place() {
    // Later calls return at once, so `ids_` is filled only once and the pointers taken from it
    // below stay valid.
    if (placed_)
        return;
    placed_ = true;
    for (const Command& row : registry.commands())
        ids_ << row.id.toUtf8();
    std::vector<surface::Entry> layout{surface::menu("mnuHarness", "Commands")};
    const Commands& rows = registry.commands();
    for (int i = 0; i < rows.size(); ++i) {
        // Rows without a menu name get no menu item, and rows without a button name get no button,
        // which skips no column.
        if (!rows[i].menu.name.isEmpty())
            layout.push_back(surface::item(ids_[i].constData()));
    }
    layout.push_back(surface::end());
    layout.push_back(surface::bar(barName, 24));
    int column = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].button.name.isEmpty())
            layout.push_back(surface::button(ids_[i].constData(), column++, 0));
    }
    layout.push_back(surface::end());
    registry.place(layout);
    // The keys of the items work wherever the focus is in the window, as from the menu bar.
    for (QAction* item : window.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        window.addAction(item);
}
