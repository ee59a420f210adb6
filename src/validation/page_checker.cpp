#include "validation/page_checker.h"

#include "core/program_modules.h"

LoadedChecker loadPageChecker() {
    const ModuleEntry module =
        loadModuleEntry(QStringLiteral(TAGSMITH_TIDY_MODULE), pageCheckerEntry);
    if (!module.entry)
        return {nullptr, module.error};
    const PageChecker* checker = reinterpret_cast<PageCheckerEntry>(module.entry)();
    if (!checker || !checker->check || !checker->tidy)
        return {nullptr, module.path + QStringLiteral(": the module offers no checker")};
    return {checker, {}};
}
