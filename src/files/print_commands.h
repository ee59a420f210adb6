#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "files/print_dialog.h"

#include <QObject>

#include <memory>

class QPrinter;
struct PrintPass;

// File, Print and btn_Print: frm_Print, the printer set up through the platform's dialog, and
// the printout. The printer and the number of copies are those last chosen in Setup: one copy on
// the system's default printer until then.
class PrintCommands : public QObject {
    Q_OBJECT
  public:
    explicit PrintCommands(CommandContext context, QObject* parent = nullptr);
    ~PrintCommands() override;

    Commands commands();

    void showPrintDialog();
    // Setup: the printer dialog, opened with one copy.
    void setup();
    // OK: prints every copy of the document as it stands now.
    void print();

    QPrinter& printer();
    // frm_Print, created by the first use; null before.
    PrintDialog* dialog() const { return frm_Print.current(); }

  private:
    // Each copy: the bracket faults said, then the copy printed. False, with the reason shown,
    // when the printout could not be made.
    bool printCopies(const PrintPass& pass);
    void reportFailure(const QString& reason);

    CommandContext context_;
    dialogs::Lazy<PrintDialog> frm_Print;
    std::unique_ptr<QPrinter> printer_;
};
