#pragma once

#include "core/command_context.h"
#include "core/command_registry.h"
#include "core/document.h"
#include "core/picture_button.h"
#include "core/status_window.h"
#include "core/text_control.h"
#include "scripted_platform.h"

#include <QAction>
#include <QByteArrayList>
#include <QString>
#include <QTest>
#include <QWidget>

#include <utility>

// One or more features on a bare widget, as the main window runs them but without it: the text
// control, the document, the scripted platform, the status window and a command registry that
// gives every row its menu item (in one menu) and its button (in one bar). The edit commands
// (Undo, the clipboard, Select All, the Entitler) are always there, as in the window. A test of a
// feature builds and links that feature's layer and the core, nothing of the window.
class FeatureHarness {
  public:
    FeatureHarness();
    ~FeatureHarness();

    // Makes a feature with the context (and any further arguments it takes before its parent)
    // and takes its rows in. Features are added before the first command runs.
    template <typename Feature, typename... Args> Feature& add(Args&&... args) {
        auto* feature = new Feature(context, std::forward<Args>(args)..., &window);
        registry.addFeature(*feature);
        return *feature;
    }

    Document& doc() { return document; }
    TextControl* text1() { return text; }

    // Puts the text in, places the selection and marks the document clean.
    void setText(const QString& text, int selStart = 0, int selLength = 0);
    // The menu item or the button of that name; placing the rows first if not yet done.
    QAction* action(const QString& name);
    PictureButton* button(const QString& name);
    void trigger(const char* name) { action(QString::fromLatin1(name))->trigger(); }
    // Clicks the button or chooses the menu item of that name, as the user would.
    void run(const QString& name);
    // The status window while a command shows it.
    StatusWindow* statusWindow() const { return status.window(); }

    QWidget window;
    ScriptedPlatform platform;
    Preferences preferences;
    RecentDocuments recent;
    // While on, commands with a help mode give their help instead of running.
    bool helpMode = false;

  private:
    void place();
    // The placed object of that name and type; a name that is not there ends the test run.
    template <typename T> T* placed(const QString& name, const char* what) {
        place();
        auto* found = window.findChild<T*>(name);
        if (!found)
            qFatal("no %s %s", what, qPrintable(name));
        return found;
    }

    StatusWindowReporter status{window};
    TextControl* text;
    Document document;

  public:
    // Declared after what it names, so a feature made from it finds everything built.
    CommandContext context{document, platform, preferences, recent, status, window};
    CommandRegistry registry{window, platform, [this] { return helpMode; }};

  private:
    QByteArrayList ids_; // the layout names them by pointer
    bool placed_ = false;
};

// A harness with these features, each made with the context alone.
template <typename... Features> struct HarnessWith : FeatureHarness {
    HarnessWith() { (add<Features>(), ...); }
};
