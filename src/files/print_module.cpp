/*
 * Loads the print module by its entry name, accepting its table only when both function pointers
 * are set.
 */
#include "files/print_module.h"

LoadedPrintModule loadPrintModule() {
    return loadModuleTable<PrintModule>(
        QStringLiteral(TAGSMITH_PRINT_MODULE), printModuleEntry,
        [](const PrintModule& printing) {
            return printing.makePrinter != nullptr && printing.choosePrinter != nullptr;
        },
        QStringLiteral("the module offers no printer"));
}
