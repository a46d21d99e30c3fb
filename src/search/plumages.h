#pragma once
// plumages.txt: which picture of its species shows the plumage a field-mark record describes,
// so that a species found through a female's or a winter bird's record is first shown in that
// plumage. Written by featherly-datac from the field-mark sources and the picture list; the
// format is in src/search/README.md.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/recordfile.h"

namespace featherly {

class PlumagePictures {
public:
    // The picture (1..3) showing the plumage of record `record` (from 1) of the group file of
    // `searchType`, or 0 when the record's plumage has no picture or the file omits it.
    int pictureOf(int searchType, int record) const;
    void set(int searchType, int record, int picture) { pictures_[{searchType, record}] = picture; }
    size_t size() const { return pictures_.size(); }
    bool has(int searchType, int record) const {
        return pictures_.count({searchType, record}) != 0;
    }

private:
    std::map<std::pair<int, int>, int> pictures_;
};

// The table from the text of plumages.txt; nothing, with the line and what is wrong in
// `reason`, when a line is not "SEARCHTYPE RECORD PICTURE" in range or repeats a record.
std::optional<PlumagePictures> parsePlumagePictures(std::string_view text, std::string* reason);

// The file at `path`; nothing with `error` (naming the file) when it is missing or damaged.
std::optional<PlumagePictures> readPlumagePictures(const std::string& path, FileError* error);

}  // namespace featherly
