// plumages.txt as the data compiler works it out: the plumage each record's source names,
// led to the picture of that plumage, on small sources.
#include <gtest/gtest.h>

#include "datac/fieldmarks_source.h"
#include "fieldmarks/vocabulary.h"

namespace featherly::datac {
namespace {

// The order of the codes matters: recordPictures numbers pictures by position from 1, so {"AM",
// "AF"} makes AM picture 1 and AF picture 2.
paint::PictureSet picturesOf(const char* code, std::vector<const char*> plumages) {
    paint::PictureSet set;
    set.code = code;
    for (const char* p : plumages) {
        paint::Plumage plumage;
        plumage.code = p;
        set.plumage.plumages.push_back(plumage);
    }
    return set;
}

// Just the line is filled in, because recordPictures reads nothing else of a record. A line given
// twice stands for a source line that compiles to two records.
std::vector<CompiledMarks> recordsOnLines(std::vector<int> lines) {
    std::vector<CompiledMarks> out;
    for (int line : lines) {
        CompiledMarks r;
        r.line = line;
        out.push_back(r);
    }
    return out;
}

// Returns the picture numbers in record order and checks on the way that the search type is passed
// through. The name "x.txt" goes in once and serves both to parse the labels and to look up
// "x.txt:4", so the two agree.
std::vector<int> picturesFor(int searchType, const std::vector<CompiledMarks>& records,
                             const char* source, const std::vector<paint::PictureSet>& sets) {
    std::vector<int> out;
    int record = 0;
    for (const RecordPicture& r : recordPictures(searchType, records, source, "x.txt", sets)) {
        EXPECT_EQ(r.searchType, searchType);
        // Records count from 1 without gaps, including those that have no picture.
        EXPECT_EQ(r.record, ++record);
        out.push_back(r.picture);
    }
    return out;
}

TEST(RecordPictures, TheProseAboveAGroupsRecordsNamesTheirPlumages) {
    const char* source =
        "# Ducks: the header of the file, with a colon\n"         // 1
        "# Mallard: male (green head, white collar), female\n"    // 2
        "# (mottled brown); blue speculum\n"                      // 3
        "MALL | Head Color=Green; Black\n"                        // 4: two records
        "MALL | Head Color=Brown\n"                               // 5
        "# Blue Jay: adult (blue, crested), immature (duller)\n"  // 6
        "BLJA | Head Color=Black\n"                               // 7
        "BLJA | Head Color=Gray\n"                                // 8: no picture
        "# Semipalmated Plover: breeding, winter, juvenile\n"     // 9
        "SEPL | Head Color=Brown\n"                               // 10: 3 names, 2 lines
        "SEPL | Head Color=Gray\n"                                // 11
        "# Yellow Warbler: adult all yellow, female (greener)\n"  // 12
        "YEWA | Head Color=Gray\n"                                // 13
        "YEWA | Head Color=Brown\n";                              // 14
    // The plover and the warbler have two pictures each, so their zeros below come from the prose
    // and not from a lack of pictures.
    const std::vector<paint::PictureSet> sets = {
        picturesOf("MALL", {"AM", "AF"}), picturesOf("BLJA", {"AA"}),
        picturesOf("SEPL", {"BA", "WA"}), picturesOf("YEWA", {"AM", "AF"})};
    const auto records = recordsOnLines({4, 4, 5, 7, 8, 10, 11, 13, 14});
    EXPECT_EQ(picturesFor(3, records, source, sets), (std::vector<int>{1, 1, 2, 1, 0, 0, 0, 0, 0}));
}

TEST(RecordPictures, SongbirdRecordsAreNamedByTheirLabelList) {
    const char* source =
        "# Yellow Warbler: male; female; female (other description)\n"
        "YEWA | Back=Yellow\n"
        "YEWA | Back=Olive\n"
        "YEWA | Back=Green\n"
        "# Blue Jay: adult; immature\n"
        "BLJA | Back=Blue\n"
        "BLJA | Back=Gray\n";
    const std::vector<paint::PictureSet> sets = {picturesOf("YEWA", {"AM", "AF"}),
                                                 picturesOf("BLJA", {"AA"})};
    const auto records = recordsOnLines({2, 3, 4, 6, 7});
    EXPECT_EQ(picturesFor(searchtype::Songbird, records, source, sets),
              (std::vector<int>{1, 2, 2, 1, 0}));
}

}  // namespace
}  // namespace featherly::datac
