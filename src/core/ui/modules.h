#pragma once
// The modules the programs load when they first need them (songs, printing), so that start-up
// loads none of the libraries behind them. Each module has one C entry returning its table.
#include <QString>

namespace featherly {

// The module `fileName` of a program in `executableDirectory`: beside it (a portable copy),
// else in the modules' folder beside the programs' (PREFIX/lib/featherly from PREFIX/bin, and
// so in a build tree from bin/ and tests/).
QString moduleFor(const QString& executableDirectory, const char* fileName);
// moduleFor the running program.
QString programModule(const char* fileName);

// Loads the module at `path` and returns what its entry `entry` returns; nullptr with `why`
// when the file is missing or not a regular file (loading would wait on a FIFO), is not a
// library or has no such entry. A loaded module stays loaded: what it made may still be in use.
const void* loadModuleEntry(const QString& path, const char* entry, QString* why);

// One module of the program, loaded on its first use and kept. Its table (a standard-layout
// struct) begins with the int version of the interface it was built with; a module of another
// version is not used.
class ModuleLoader {
public:
    // `loss` says what the program cannot do without it ("songs are not played").
    ModuleLoader(const char* fileName, const char* entry, int version, const char* loss)
        : fileName_(fileName), entry_(entry), version_(version), loss_(loss) {}

    // The module's table, or nullptr when it cannot be used: then why is said once on
    // standard error, for whoever looks into why a feature does nothing (the windows say what
    // they cannot do).
    const void* table();
    // The module to load on the next use instead of the program's own (an empty path), the one
    // loaded so far no longer used. For tests, which build and run away from the program.
    void use(const QString& path);

private:
    const char* fileName_;
    const char* entry_;
    int version_;
    const char* loss_;
    QString path_;
    bool tried_ = false;
    const void* table_ = nullptr;
};

}  // namespace featherly
