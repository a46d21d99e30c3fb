#pragma once
// The small text helpers every part of Featherly needs: blanks trimmed and letter case
// folded the same way everywhere. Texts are single-byte; only ASCII letters change case.
#include <string>
#include <string_view>

namespace featherly {

// Leading and trailing blanks removed (the spaces that pad a field; tabs and line
// breaks inside a text are kept at its ends only if they are not blanks).
std::string trimmed(std::string_view text);
std::string trimmedRight(std::string_view text);

// Leading and trailing white space of any kind removed (blanks, tabs, CR, LF), as text
// typed by a person or read from a source line wants.
std::string trimmedSpace(std::string_view text);
std::string_view trimmedSpaceView(std::string_view text);  // the same, as a view into `text`

// ASCII letters in lower case; other bytes unchanged.
std::string lowerCase(std::string_view text);

// Equal when ASCII letter case is ignored.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// Single-byte text of the data files (Latin-1) as UTF-8, for a terminal or a JSON reader.
std::string latin1ToUtf8(std::string_view latin1);

}  // namespace featherly
