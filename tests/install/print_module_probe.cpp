// Loads the print module as the window does, from this program's own place, has it make a
// printer, and prints the file it was loaded from. Copied beside an installed or packaged
// editor, it shows whether the editor finds its print module there.
#include "files/print_module.h"

#include <QApplication>
#include <QPagedPaintDevice>

#include <dlfcn.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const LoadedPrintModule printing = loadPrintModule();
    if (!printing.module) {
        std::fprintf(stderr, "%s\n", qPrintable(printing.error));
        return 1;
    }
    const std::unique_ptr<Printer> printer(printing.module->makePrinter());
    if (!printer || printer->device().width() <= 0) {
        std::fprintf(stderr, "the print module made no printer with a page\n");
        return 1;
    }
    Dl_info where{};
    if (!dladdr(reinterpret_cast<void*>(printing.module->makePrinter), &where) ||
        !where.dli_fname) {
        std::fprintf(stderr, "the print module's file is not known\n");
        return 1;
    }
    std::printf("%s\n", where.dli_fname);
    return 0;
}
