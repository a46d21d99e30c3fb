#pragma once
// The species accounts, the group texts and the reference-book slots as the data compiler
// reads them.
//
// every data/accounts/*.tsv but family.tsv (in name order): tab-separated, '#' comment
// lines, the header `code  min_in  max_in  text`, one row per species keyed by its code in
// species.csv. Sizes are lengths in inches, 2.5..70, min <= max (equal for one average).
// The text is one line; the two characters `\n` mark a line break, stored as CR LF. A stored
// text holds at most 700 characters; a longer one is an error, never cut.
//
// data/accounts/family.tsv: `record  group  text`, the texts of family.dat records 1-5 and
// 7-11 (record 6 is never read and stays blank), same text rules.
//
// data/books.csv: `slot,title`, the five titles of book.dat (50 characters at most).
#include <optional>
#include <string>

namespace featherly::datac {

// The source form of a text turned into its stored single-byte form: `\n` becomes CR LF and
// UTF-8 becomes Latin-1, the character set the program shows. Returns nothing and sets
// `problem` when the text holds a character that cannot be stored (a control character or a
// letter outside Latin-1) or is not valid UTF-8.
std::optional<std::string> storedText(const std::string& source, std::string& problem);

// The text of family.dat record r and the group its window shows, or "" for a record that
// belongs to no group (6, and anything outside 1..11).
std::string familyTextGroup(int record);

}  // namespace featherly::datac
