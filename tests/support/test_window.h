#pragma once

#include "app/main_window.h"
#include "core/document.h"
#include "core/picture_button.h"
#include "core/text_control.h"
#include "scripted_platform.h"
#include "settings_sandbox.h"
#include "validation/validation_commands.h"

#include <QAction>
#include <QString>
#include <QTest>

// A main window driven by a scripted platform, with shortcuts to what tests touch most.
struct TestWindow {
    TestWindow() = default;
    // A second run on the store another window used.
    explicit TestWindow(const QString& settingsFolder) : sandbox(settingsFolder) {}

    SettingsSandbox sandbox; // first: the window reads the settings when it loads
    ScriptedPlatform platform;
    MainWindow window{platform};
#ifdef TAGSMITH_PROGRAM
    // The checker is the program itself, which a test is not: the editor built beside it.
    const bool checkerSet = [this] {
        window.validation().setChecker(QStringLiteral(TAGSMITH_PROGRAM));
        return true;
    }();
#endif

    Document& doc() {
        return window.document();
    }
    TextControl* text1() {
        return window.text();
    }

    // Puts the text in, places the selection and marks the document clean.
    void setText(const QString& text, int selStart = 0, int selLength = 0) {
        doc().writeBack(text, selStart);
        doc().setSelLength(selLength);
        doc().setDocumentDirty(false);
    }
    // Shown and active with the keyboard in the text, as the user finds the window.
    void showActive() {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        text1()->setFocus();
    }
    void trigger(const char* name) {
        window.action(QString::fromLatin1(name))->trigger();
    }
    // Clicks the button or chooses the menu item of that name, as the user would.
    void run(const QString& name) {
        if (name.startsWith(QLatin1String("btn_")))
            QTest::mouseClick(window.button(name), Qt::LeftButton);
        else
            window.action(name)->trigger();
    }
};
