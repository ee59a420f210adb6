// Loads the print module and the SVG module as the window does, from this program's own place:
// has the first make a printer and the second read a picture, and prints the file each was
// loaded from, a line each. Copied beside an installed or packaged editor, it shows whether the
// editor finds its modules there.
#include "core/svg_module.h"
#include "files/print_module.h"

#include <QApplication>
#include <QPagedPaintDevice>

#include <dlfcn.h>

#include <cstdio>
#include <memory>

namespace {

bool printLoadedFrom(void* function, const char* module) {
    Dl_info where{};
    if (!dladdr(function, &where) || !where.dli_fname) {
        std::fprintf(stderr, "the %s module's file is not known\n", module);
        return false;
    }
    std::printf("%s\n", where.dli_fname);
    return true;
}

} // namespace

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
    const LoadedSvgModule svg = loadSvgModule();
    if (!svg.module) {
        std::fprintf(stderr, "%s\n", qPrintable(svg.error));
        return 1;
    }
    const std::unique_ptr<SvgPicture> picture(svg.module->readPicture(
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'><rect width='8' "
        "height='4'/></svg>"));
    if (!picture || !picture->isValid() || picture->defaultSize() != QSize(8, 4)) {
        std::fprintf(stderr, "the SVG module read no picture\n");
        return 1;
    }
    return printLoadedFrom(reinterpret_cast<void*>(printing.module->makePrinter), "print") &&
                   printLoadedFrom(reinterpret_cast<void*>(svg.module->readPicture), "SVG")
               ? 0
               : 1;
}
