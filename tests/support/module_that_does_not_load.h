#pragma once

#include "core/program_modules.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A module of the program's that does not load, each way it can fail: missing, a file that is
// not a library, or another module's file under its name. The rows name how it fails (`module`:
// empty, "garbage", or the other module's file) and what the loader's reason then says.
inline void addModulesThatDoNotLoad(const char* anotherModule, const char* entryPoint) {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QString() << QStringLiteral("is missing");
    QTest::newRow("not a library")
        << QStringLiteral("garbage") << QStringLiteral("invalid ELF header");
    QTest::newRow("another module")
        << QString::fromLatin1(anotherModule) << QString::fromLatin1(entryPoint);
}

// Puts at `path` the module file of a row above, the other module taken from `builtFolder`;
// false when it cannot be written.
inline bool placeModuleThatDoesNotLoad(const QString& path, const QString& module,
                                       const QString& builtFolder) {
    if (module == QLatin1String("garbage")) {
        QFile file(path);
        // Longer than a library's header, so that it is read as one and refused.
        return file.open(QIODevice::WriteOnly) &&
               file.write(QByteArray("not a shared library\n").repeated(10)) >= 0;
    }
    return module.isEmpty() || QFile::copy(builtFolder + QLatin1Char('/') + module, path);
}

// A folder of its own, where the window looks for its modules while this lives, holding
// `fileName` as a row above has it.
class ModuleFolderThatDoesNotLoad {
  public:
    ModuleFolderThatDoesNotLoad(const QString& fileName, const QString& module)
        : path_(folder_.filePath(fileName)),
          valid_(folder_.isValid() && placeModuleThatDoesNotLoad(
                                          path_, module, QCoreApplication::applicationDirPath())) {
        setModuleFoldersForTest({folder_.path()});
    }
    ~ModuleFolderThatDoesNotLoad() { setModuleFoldersForTest({}); }
    ModuleFolderThatDoesNotLoad(const ModuleFolderThatDoesNotLoad&) = delete;
    ModuleFolderThatDoesNotLoad& operator=(const ModuleFolderThatDoesNotLoad&) = delete;

    bool isValid() const { return valid_; }
    // Where the module's file is looked for.
    QString path() const { return path_; }

  private:
    QTemporaryDir folder_;
    QString path_;
    bool valid_;
};
