/*
 * Finds a shared library, calls the function it exports under a given name and hands back the
 * table that function returns. ModuleLoader does this on the first call of table() and remembers
 * the outcome, failure included, until use() sets another path. A failure gives a null table and a
 * line on stderr, and the program goes on.
 */
#include "core/ui/modules.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "core/paths.h"

namespace featherly {

QString moduleFor(const QString& executableDirectory, const char* fileName) {
    const QString beside = executableDirectory + u'/' + QLatin1String(fileName);
    if (QFileInfo::exists(beside)) return beside;
    // Whether this file exists is not checked here; loadModuleEntry reports it when it is missing.
    return QDir::cleanPath(executableDirectory + u'/' + QLatin1String(files::InstalledModules) +
                           u'/' + QLatin1String(fileName));
}

QString programModule(const char* fileName) {
    return moduleFor(QString::fromStdString(executableDirectory()), fileName);
}

const void* loadModuleEntry(const QString& path, const char* entry, QString* why) {
    if (!QFileInfo(path).isFile()) {
        if (why) *why = QStringLiteral("it is missing or not a regular file");
        return nullptr;
    }
    // Destroying a QLibrary does not unload the library, so the table returned below outlives this
    // object.
    QLibrary library(path);
    if (!library.load()) {
        if (why) *why = library.errorString();
        return nullptr;
    }
    using Entry = const void* (*)();
    const auto function = reinterpret_cast<Entry>(library.resolve(entry));
    if (!function) {
        if (why) *why = QStringLiteral("it is not a module of Featherly's");
        return nullptr;
    }
    const void* table = function();
    if (!table && why) *why = QStringLiteral("it offers nothing");
    return table;
}

const void* ModuleLoader::table() {
    if (tried_) return table_;
    tried_ = true;
    const QString path = path_.isEmpty() ? programModule(fileName_) : path_;
    QString why;
    const void* table = loadModuleEntry(path, entry_, &why);
    // A table must begin with an int holding its version. It is compared before the table is given
    // out, since another build may lay out the rest differently.
    if (table && *static_cast<const int*>(table) != version_) {
        table = nullptr;
        why = QStringLiteral("it is of another build of Featherly");
    }
    if (!table)
        std::fprintf(stderr, "featherly: the module %s cannot be used (%s): %s\n", qPrintable(path),
                     qPrintable(why), loss_);
    table_ = table;
    return table_;
}

void ModuleLoader::use(const QString& path) {
    // An empty path makes the next table() call go back to programModule.
    path_ = path;
    tried_ = false;
    table_ = nullptr;
}

}  // namespace featherly
