#pragma once

#include "core/program_modules.h"

#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The printer the printouts go to, as the print module makes it. Every call goes through this
// table of virtual functions, so the program that holds one never links Qt Print Support.
class Printer {
  public:
    virtual ~Printer() = default;

    // The printer itself, for the platform's printer dialog.
    virtual QPrinter& qPrinter() = 0;
    // What a QPainter draws the printout on.
    virtual QPagedPaintDevice& device() = 0;
    // The job's name, and the name a printout to a file is offered under.
    virtual void setDocName(const QString& name) = 0;
    virtual int copyCount() const = 0;
    virtual void setCopyCount(int copies) = 0;
    // The printout goes to a PDF file rather than to a printer.
    virtual bool printsToFile() const = 0;
    virtual QString outputFileName() const = 0;
    virtual QString printerName() const = 0;
    // The printer reported an error since the job began.
    virtual bool failed() const = 0;
    virtual bool newPage() = 0;
};

// What the print module (files/printing/, a shared library of its own, the only code that uses
// Qt Print Support) offers: the printer and its dialog. The window loads it at the first Setup
// or OK of frm_Print, so a start neither loads nor binds Qt Print Support and the print
// system's libraries behind it.
struct PrintModule {
    // A printer on the system's default, at high resolution, with margins of 15 mm.
    Printer* (*makePrinter)() = nullptr;
    // The system's printer dialog over `parent`: the user chooses the printer (or a file to print
    // to) and the number of copies, which `printer` takes on only when accepted.
    bool (*choosePrinter)(QPrinter& printer, QWidget* parent, const QString& title) = nullptr;
};

// The entry point's type and its name in the module.
using PrintModuleEntry = ModuleTableEntry<PrintModule>;
inline constexpr char printModuleEntry[] = "tagsmith_print_module";

using LoadedPrintModule = LoadedModule<PrintModule>;

// Loads the print module from the program's module folders (core/program_modules.h).
LoadedPrintModule loadPrintModule();
