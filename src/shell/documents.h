#pragma once
// The files Featherly opens when it is given one (from the command line, a file manager or
// xdg-open through its menu entry): a custom region list, which becomes the region for the
// run, or an eBird CSV file, which is offered for import.
#include <string>
#include <string_view>

namespace featherly {

enum class DocumentKind { CustomList, EbirdCsv };

// Tells the two apart by the file name's extension (".lst", ".csv", in any letter case), then
// by the start of the file, `head`: a first line with commas that names eBird's columns or
// carries a record format line's many fields is eBird CSV; anything else is taken for a
// custom list, which is checked as every custom list is when it is opened.
DocumentKind documentKind(std::string_view path, std::string_view head);

// The first bytes of the file at `path` for documentKind (empty when it cannot be read; the
// opening that follows reports why).
std::string documentHead(const std::string& path);

}  // namespace featherly
