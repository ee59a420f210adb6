#pragma once

#include "core/command_context.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

// What the settings file keeps: the preferences, and the recent documents, whose list lives in
// RecentDocuments while the program runs.
struct StoredSettings {
    Preferences preferences;
    QStringList recentDocuments;
};

// One setting, declared once: where the settings file keeps it (nowhere when `key` is empty),
// its first-run value, how its stored text reads into a value (refusing text that is no value
// of it) and back, and the control of the preferences dialog that shows it, if any.
struct SettingRow {
    // When the preferences the commands read take the value of the control.
    enum class Follows { Control, Ok };

    QString section;
    QString key;
    // The objectName of its control in frm_Preferences; empty when the dialog does not show it.
    QString control;
    // A check box or option button that must be on for the control's value to count; while it
    // is off the setting has the empty value.
    QString choice;
    Follows follows = Follows::Control;
    // Opening the dialog puts the value in effect back into the control, so that a text typed
    // and cancelled is not shown as if it were in effect.
    bool putBackOnOpen = false;

    // Sets the first-run value.
    std::function<void(StoredSettings& values)> reset;
    // Takes the stored text into `values`; false, with `values` as they were, when the text is
    // no value of this setting.
    std::function<bool(const QString& text, StoredSettings& values)> read;
    std::function<QString(const StoredSettings& values)> write;

    // Whether `control` is of a kind that can show the value: a text field for any, a check
    // box or option button for a truth, a spin box for a number.
    std::function<bool(const QWidget& control)> fits;
    // Puts the value into the control. A value other than the empty one turns the choice on;
    // the empty one leaves the choice as it is, as an option button cannot be turned off alone.
    std::function<void(const Preferences& values, QWidget& control, QAbstractButton* choice)> show;
    // Takes what the control holds into `values`; false, with `values` as they were, when it
    // holds no value of this setting.
    std::function<bool(const QWidget& control, const QAbstractButton* choice, Preferences& values)>
        take;
    // Turns the value into what `take` gives back once `show` has put it into a control that
    // held nothing else before, without the control: the dialog is only made when first opened.
    // Empty for a setting the dialog does not show.
    std::function<void(Preferences& values)> settle;
};

// Every setting, in the order a new settings file lists them.
const QList<SettingRow>& settingRows();

// The values of a first run: each row's own.
StoredSettings firstRunSettings();

// What the preferences dialog's controls would make of `values` (an interval below zero is
// none): every setting the dialog shows, or only those that follow their controls `when` the
// rows say.
void settleAsShown(Preferences& values);
void settleAsShown(Preferences& values, SettingRow::Follows when);

// The browser used when the settings name none: the desktop's own opener on Linux.
QString defaultBrowserPath();

// Numbers are stored as their shortest decimal text, booleans as "True" or "False".
QString storedNumber(double value);
QString storedBoolean(bool value);
