#pragma once
// Damaged files are told to the user once per run, with what their damage affects, however
// many windows or selections meet them. The record of what was told lives here, without any
// window, so that every window shares it.
#include <string>
#include <string_view>

namespace featherly {

// True the first time `key` (a file's path, or a kind of file such as the pictures) is
// reported in this run; false ever after.
bool firstReportOf(const std::string& key);

// Forgets every report, so that a test starts afresh.
void forgetFileReports();

// What the user loses while the file at `path` is missing or damaged, as a sentence
// fragment ("the species names, every list and every search"), chosen by its file name.
std::string whatFileAffects(std::string_view path);

}  // namespace featherly
