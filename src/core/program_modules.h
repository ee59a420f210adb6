#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

// The program's modules: shared libraries that hold what only some runs need (the browser's
// DevTools link, the HTML checker, printing), so that starting the window does not load and bind
// the libraries they use. A module is looked for in the running program's own folder (the build
// tree keeps the modules beside the program), then in the program's library folder once
// installed, found from the program's place. Never in the current folder or a path the
// environment names: what a module runs is what the program was built with.

struct ModuleEntry {
    // The module's entry point; null when the module could not be loaded.
    QFunctionPointer entry = nullptr;
    // The file loaded, or the one that failed.
    QString path;
    // Why it could not be loaded: the file and the system's reason. Empty when loaded.
    QString error;
};

// The folders a module is looked for in, in order.
QStringList moduleFolders();

// Loads `fileName` from the first folder of moduleFolders() that holds it and finds its
// `entry` symbol. A module loaded once stays loaded for the rest of the run.
ModuleEntry loadModuleEntry(const QString& fileName, const char* entry);

// A module that offers a table of functions: its entry point returns the table.
template <class Table> using ModuleTableEntry = const Table* (*)();

// A module's table as loaded: the table, or null and why not.
template <class Table> struct LoadedModule {
    const Table* module = nullptr;
    // Why it could not be loaded: the module's file and the system's reason, or what its table
    // lacks.
    QString error;
};

// Loads `fileName` and asks its `entry` point for its table. A table that `offersAll` finds
// lacking (a function left null) is refused, the reason being the module's file and `lacking`.
template <class Table>
LoadedModule<Table> loadModuleTable(const QString& fileName, const char* entry,
                                    bool (*offersAll)(const Table&), const QString& lacking) {
    const ModuleEntry module = loadModuleEntry(fileName, entry);
    if (!module.entry)
        return {nullptr, module.error};
    const Table* table = reinterpret_cast<ModuleTableEntry<Table>>(module.entry)();
    if (!table || !offersAll(*table))
        return {nullptr, module.path + QStringLiteral(": ") + lacking};
    return {table, {}};
}

// Names the folders to look in instead of the program's (a test, a folder without modules);
// an empty list puts the program's own back. Set from code only.
void setModuleFoldersForTest(const QStringList& folders);
