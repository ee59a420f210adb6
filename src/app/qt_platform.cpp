/*
 * Carries out the Platform calls with Qt's widgets: message and input boxes, file and folder
 * pickers, printer setup through the print module, the help window, starting programs detached,
 * the clock and quitting. Each dialog is made with parent_ as its parent, which setParent can
 * change after construction, and runs modally with exec before its result is turned back into
 * Platform's own values. The help window is made on first use and reused after that.
 */
#include "app/qt_platform.h"

#include "app/help_window.h"
#include "files/print_module.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {

// An empty title stands for the program's own title, so callers can pass QString() for the usual
// caption.
QString titleOr(const QString& title) {
    return title.isEmpty() ? Platform::programTitle() : title;
}

} // namespace

// The plain box is the detailed one with an empty detail, so icons, buttons and answers are mapped
// in one place.
Platform::Answer QtPlatform::messageBox(const QString& text, const QString& title, Buttons buttons,
                                        Icon icon, std::optional<Answer> defaultAnswer) {
    return detailedMessageBox(text, QString(), title, buttons, icon, defaultAnswer);
}

Platform::Answer QtPlatform::detailedMessageBox(const QString& text, const QString& detail,
                                                const QString& title, Buttons buttons, Icon icon,
                                                std::optional<Answer> defaultAnswer) {
    QMessageBox box(parent_);
    box.setWindowTitle(titleOr(title));
    // Messages quote markup the user typed; it must show as written, not be rendered.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!detail.isEmpty()) {
        // Shown under the text, not folded away: it says which file, and why.
        box.setInformativeText(detail);
        // The informative label only exists once setInformativeText has made it, so it is looked
        // up here; when no label has that name, the detail keeps whatever format QMessageBox
        // chose.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // With no default answer, QMessageBox picks the default button itself.
    if (defaultAnswer) {
        switch (*defaultAnswer) {
        case Answer::Ok:
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case Answer::Cancel:
            box.setDefaultButton(QMessageBox::Cancel);
            break;
        case Answer::Yes:
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case Answer::No:
            box.setDefaultButton(QMessageBox::No);
            break;
        }
    }
    // Ok and any other result fall to the default branch. There, a YesNo box answers No, so a
    // YesNo box closed without a choice counts as No; every other kind answers Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(titleOr(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // Prompts quote markup the user typed; it must show as written, not be rendered.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // A rejected dialog gives a null QString, the value that stands for Cancel.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // An empty answer given with OK is an answer, told apart from Cancel by not being null.
    const QString answer = dialog.textValue();
    // For example, OK on a cleared field gives "" while Cancel gives QString(); both are empty,
    // and only isNull tells them apart.
    return answer.isNull() ? QStringLiteral("") : answer;
}

void QtPlatform::beep() {
    QApplication::beep();
}

QString QtPlatform::openFileName(const QString& title, const QString& filter,
                                 const QString& startFolder) {
    return QFileDialog::getOpenFileName(parent_, title, startFolder, qtFileFilter(filter));
}

QString QtPlatform::saveFileName(const QString& title, const QString& filter,
                                 const QString& startFolder) {
    return QFileDialog::getSaveFileName(parent_, title, startFolder, qtFileFilter(filter));
}

// Unlike openFileName, the chosen name need not exist: AcceptOpen keeps the open wording while
// AnyFile lets a new name be typed. value(0) gives an empty string when nothing is selected.
QString QtPlatform::openOrNewFileName(const QString& title, const QString& filter,
                                      const QString& startFolder) {
    QFileDialog dialog(parent_, title, startFolder, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString QtPlatform::existingDirectory(const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent_, title, startFolder);
}

bool QtPlatform::printerSetup(QPrinter& printer, const QString& title) {
    // The dialog is the print module's. A printer is made only by the module, so it is loaded by
    // the time one is set up.
    const LoadedPrintModule printing = loadPrintModule();
    // A print module that failed to load leaves module null, which answers false, just as a
    // cancelled dialog does.
    return printing.module && printing.module->choosePrinter(printer, parent_, title);
}

// Made only on first use, so a run that never opens help never builds the window.
HelpWindow* QtPlatform::helpWindow() {
    if (!help_)
        help_ = new HelpWindow(parent_);
    return help_;
}

void QtPlatform::showHelpTopic(const QString& keyword) {
    helpWindow()->showTopic(keyword);
}

void QtPlatform::showHelpContents() {
    helpWindow()->showContents();
}

Platform::StartResult QtPlatform::startProgram(const QString& program, const QStringList& arguments,
                                               QString* reason) {
    return startDetachedProgram(program, arguments, reason);
}

// Local time, not UTC.
QDateTime QtPlatform::now() {
    return QDateTime::currentDateTime();
}

// exit only asks the event loop to return 0; code after this call still runs until control gets
// back to the loop.
void QtPlatform::exitProgram() {
    QCoreApplication::exit(0);
}
