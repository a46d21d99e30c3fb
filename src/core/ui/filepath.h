#pragma once
// File paths between Qt and the file system: the one pair of conversions every window and
// tool uses, so that a program folder or a file with a name beyond ASCII ("Vögel") is the
// same file on both sides. The bytes are the file system's own encoding (UTF-8 here).
#include <QString>
#include <string>
#include <string_view>

namespace featherly {

// The path as the file system takes it.
std::string toFilePath(const QString& path);

// A path from the file system (or from a data file or an error) as Qt shows and opens it.
QString fromFilePath(std::string_view path);

}  // namespace featherly
