#pragma once
// A program directory of a test's own: an empty temporary directory, removed with the object,
// for a test to fill with the data files it needs.
#include <QTemporaryDir>
#include <string>

namespace featherly::testing {

class TemporaryProgramDirectory : public QTemporaryDir {
public:
    // The directory as AppState::programDirectory holds it.
    std::string directory() const { return path().toStdString(); }
    // Points the program's state (appState()) at this directory.
    void use() const;
};

}  // namespace featherly::testing
