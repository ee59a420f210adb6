/*
 * Loads the checker module and accepts its table only when both the check and the tidy-up
 * functions are set.
 */
#include "validation/page_checker.h"

LoadedChecker loadPageChecker() {
    return loadModuleTable<PageChecker>(
        QStringLiteral(TAGSMITH_TIDY_MODULE), pageCheckerEntry,
        [](const PageChecker& checker) {
            return checker.check != nullptr && checker.tidy != nullptr;
        },
        QStringLiteral("the module offers no checker"));
}
