#include "files/print_module.h"

#include "core/program_modules.h"

LoadedPrintModule loadPrintModule() {
    const ModuleEntry module =
        loadModuleEntry(QStringLiteral(TAGSMITH_PRINT_MODULE), printModuleEntry);
    if (!module.entry)
        return {nullptr, module.error};
    const PrintModule* printing = reinterpret_cast<PrintModuleEntry>(module.entry)();
    if (!printing || !printing->makePrinter || !printing->choosePrinter)
        return {nullptr, module.path + QStringLiteral(": the module offers no printer")};
    return {printing, {}};
}
