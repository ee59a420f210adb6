/*
 * Declares the Qt implementation of Platform, whose overrides show a dialog or call a Qt service
 * for code that sees only the Platform interface. Dialogs are parented to the widget given at
 * construction, or later through setParent.
 */
#pragma once

#include "core/platform.h"

#include <QPointer>

class HelpWindow;

class QtPlatform : public Platform {
  public:
    explicit QtPlatform(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer messageBox(const QString& text, const QString& title, Buttons buttons, Icon icon,
                      std::optional<Answer> defaultAnswer) override;
    Answer detailedMessageBox(const QString& text, const QString& detail, const QString& title,
                              Buttons buttons, Icon icon,
                              std::optional<Answer> defaultAnswer) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    void beep() override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& startFolder) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& startFolder) override;
    QString openOrNewFileName(const QString& title, const QString& filter,
                              const QString& startFolder) override;
    QString existingDirectory(const QString& title, const QString& startFolder) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    void showHelpTopic(const QString& keyword) override;
    void showHelpContents() override;
    /* reason is an optional out-parameter and may be left null. */
    StartResult startProgram(const QString& program, const QStringList& arguments,
                             QString* reason = nullptr) override;
    QDateTime now() override;
    void exitProgram() override;

  private:
    HelpWindow* helpWindow();

    /* Not owned and not guarded, so setParent must replace it before that widget is destroyed;
       null makes the dialogs top-level windows. */
    QWidget* parent_;
    /* Guarded pointer: it reads null once the help window is destroyed, and helpWindow then builds
       a new one. */
    QPointer<HelpWindow> help_;
};
