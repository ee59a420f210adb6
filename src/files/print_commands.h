#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "files/print_dialog.h"

#include <QObject>

#include <memory>

class DocumentFiles;
class Printer;
struct PrintPass;

// File, Print and btn_Print: frm_Print, the printer set up through the platform's dialog, and
// the printout. The printer and the number of copies are those last chosen in Setup: one copy on
// the system's default printer until then.
class PrintCommands : public QObject {
    Q_OBJECT
  public:
    PrintCommands(CommandContext context, const DocumentFiles& documents,
                  QObject* parent = nullptr);
    ~PrintCommands() override;

    Commands commands();

    void showPrintDialog();
    // Setup: the printer dialog, opened with one copy.
    void setup();
    // OK: prints every copy of the document as it stands now.
    void print();

    // The printer, made at the first use, with the print module (files/print_module.h); null
    // while the module cannot be loaded.
    Printer* printer();
    // A printout is being made.
    bool printing() const { return printing_; }
    // frm_Print, created by the first use; null before.
    PrintDialog* dialog() const { return printDialog_.current(); }

  signals:
    // A printout starts (true) or ends (false). Between its pages the window repaints and timers
    // run, but it takes no input.
    void printingChanged(bool printing);

  private:
    // Each copy: the bracket faults said, then the copy printed. The reason when the printout
    // could not be made, otherwise the empty string.
    QString printCopies(const PrintPass& pass);
    void reportFailure(const QString& reason);
    // The printer, or null after saying why the print module could not be loaded.
    Printer* printerOrReport();

    CommandContext context_;
    const DocumentFiles& documents_;
    dialogs::Lazy<PrintDialog> printDialog_;
    std::unique_ptr<Printer> printer_;
    // Why the print module could not be loaded; empty once loaded.
    QString moduleError_;
    bool printing_ = false;
};
