#pragma once

#include "core/program_modules.h"
#include "validation/page_check.h"

#include <QString>

// What the checker module (validation/tidy/, a shared library of its own, the only code that
// calls libtidy) offers: the check and the tidy-up, run in the calling process. Only the
// checking process (--check, --tidy-up) loads it, so the window never loads the library.
// checkPage() and tidyPage() of page_check.h are defined there; a test of them links the module.
struct PageChecker {
    PageCheck (*check)(QByteArrayView utf8) = nullptr;
    TidiedPage (*tidy)(QByteArrayView utf8) = nullptr;
};

// The entry point's type and its name in the module.
using PageCheckerEntry = ModuleTableEntry<PageChecker>;
inline constexpr char pageCheckerEntry[] = "tagsmith_page_checker";

using LoadedChecker = LoadedModule<PageChecker>;

// Loads the checker module from the program's module folders (core/program_modules.h).
LoadedChecker loadPageChecker();
