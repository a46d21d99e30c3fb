/*
 * Checks the data file records byte by byte. The layout tests fill a record, encode it into a
 * plain buffer and look for the values at literal offsets, so a field that moved is caught even
 * when encode and decode still agree with each other. The integer, float and text helpers under
 * the records get tests of their own.
 */
#include "core/records.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/bytes.h"

namespace featherly {
namespace {

TEST(RecordSizes, MatchTheFileFormats) {
    EXPECT_EQ(SpeciesIndexRecord::Size, 38u);
    EXPECT_EQ(PictureSoundRecord::Size, 27u);
    EXPECT_EQ(SpeciesInfoRecord::Size, 708u);
    EXPECT_EQ(RegionStatusRecord::Size, 585u);
    EXPECT_EQ(CustomListRecord::Size, 9u);
    EXPECT_EQ(SettingsRecord::Size, 420u);
    EXPECT_EQ(FieldMarkRecord::Size, 20u);
    EXPECT_EQ(SongbirdMarkRecord::Size, 70u);
    EXPECT_EQ(FamilyTextRecord::Size, 700u);
    EXPECT_EQ(BookTitleRecord::Size, 50u);
    EXPECT_EQ(PageRecord::Size, 75u);
}

TEST(Codecs, LittleEndianIntegersAndFloats) {
    uint8_t b[4] = {};
    // In two's complement -2 is 0xfffe, and the low byte comes first.
    putInt16(b, -2);
    EXPECT_EQ(b[0], 0xfe);
    EXPECT_EQ(b[1], 0xff);
    EXPECT_EQ(getInt16(b), -2);
    putInt16(b, 0x1234);
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(b[1], 0x12);
    putFloat32(b, 1.0f);  // 0x3f800000
    EXPECT_EQ(b[0], 0x00);
    EXPECT_EQ(b[3], 0x3f);
    EXPECT_FLOAT_EQ(getFloat32(b), 1.0f);
}

TEST(Codecs, TextIsCutOrPaddedAndTrimmed) {
    uint8_t b[5];
    // The buffer is exactly the field width: a text that fills it leaves no room for a terminator.
    putText(b, 5, "ab");
    EXPECT_EQ(getText(b, 5), "ab   ");
    putText(b, 5, "abcdefg");
    EXPECT_EQ(getText(b, 5), "abcde");
    EXPECT_EQ(trimmed("  a b  "), "a b");
    EXPECT_EQ(trimmed("     "), "");
    EXPECT_EQ(trimmedRight("  a  "), "  a");
}

TEST(SpeciesIndexRecord, FieldOffsets) {
    std::vector<uint8_t> b(38, 0);
    SpeciesIndexRecord r;
    r.indexName = "Jay, Blue";
    r.dataRecord = 500;
    r.familyCode = 49;
    // Two different bytes, so that a swapped byte order shows.
    r.subfamilyCode = 0x0102;
    r.spare = 7;
    r.encode(b.data());
    EXPECT_EQ(std::string(b.begin(), b.begin() + 30), "Jay, Blue" + std::string(21, ' '));
    EXPECT_EQ(getInt16(&b[30]), 500);
    EXPECT_EQ(getInt16(&b[32]), 49);
    EXPECT_EQ(b[34], 0x02);
    EXPECT_EQ(b[35], 0x01);
    EXPECT_EQ(getInt16(&b[36]), 7);
    const auto back = SpeciesIndexRecord::decode(b.data());
    // Decoding keeps the padding: 9 characters and 21 blanks make the 30-byte field.
    EXPECT_EQ(back.indexName, r.indexName + std::string(21, ' '));
    EXPECT_EQ(back.dataRecord, 500);
}

TEST(PictureSoundRecord, FieldOffsets) {
    std::vector<uint8_t> b(27, 0);
    PictureSoundRecord r;
    r.pictureCount = 3;
    r.pictureFolder = "S0001";
    r.picture1 = "001AM";
    r.picture2 = "001AF";
    r.picture3 = "001II";
    r.soundCode = "WNOCA";
    r.encode(b.data());
    EXPECT_EQ(getInt16(&b[0]), 3);
    EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 7), "S0001");
    EXPECT_EQ(std::string(b.begin() + 7, b.begin() + 12), "001AM");
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 17), "001AF");
    EXPECT_EQ(std::string(b.begin() + 17, b.begin() + 22), "001II");
    EXPECT_EQ(std::string(b.begin() + 22, b.begin() + 27), "WNOCA");
    EXPECT_TRUE(PictureSoundRecord::decode(b.data()).hasRecording());
    // Byte 22 is the first letter of the sound code; in lower case it means there is no recording.
    b[22] = 'w';
    EXPECT_FALSE(PictureSoundRecord::decode(b.data()).hasRecording());
}

TEST(SpeciesInfoRecord, FieldOffsets) {
    std::vector<uint8_t> b(708, 0);
    SpeciesInfoRecord r;
    r.infoText = "A small bird.";
    r.minSize = 4.5f;
    r.maxSize = 5.25f;
    r.encode(b.data());
    // The text has 13 characters, so byte 13 is the first of the padding and 699 the last. The
    // buffer began as zeros, so the blanks come from encode.
    EXPECT_EQ(b[13], ' ');
    EXPECT_EQ(b[699], ' ');
    EXPECT_FLOAT_EQ(getFloat32(&b[700]), 4.5f);
    EXPECT_FLOAT_EQ(getFloat32(&b[704]), 5.25f);
}

TEST(FieldRecords, StatusSettingsMarksFamilyBookPage) {
    std::vector<uint8_t> b(585, 0);
    RegionStatusRecord s;
    s.fields[59] = "FP-";
    s.encode(b.data());
    // Fields are 9 bytes wide: number 59 starts at 59 * 9 = 531.
    EXPECT_EQ(std::string(b.begin() + 531, b.begin() + 540), "FP-      ");

    SettingsRecord cfg;
    cfg.setIntegerAt(14, 63);
    cfg.setTextAt(216, 100, "Canada");
    EXPECT_EQ(cfg.bytes[14], 63);
    EXPECT_EQ(cfg.textAt(216, 100), "Canada" + std::string(94, ' '));

    std::vector<uint8_t> m(70, 0);
    SongbirdMarkRecord song;
    song.speciesNumber = 12;
    song.marks[1] = 5;
    song.marks[34] = 11;
    song.encode(m.data());
    // The species number takes the first two bytes, so marks[n] lies at 2 * n: marks[34] at 68.
    EXPECT_EQ(getInt16(&m[0]), 12);
    EXPECT_EQ(getInt16(&m[2]), 5);
    EXPECT_EQ(getInt16(&m[68]), 11);
    FieldMarkRecord group;
    group.marks[9] = 4;
    // Overwrites the first 20 bytes of the songbird buffer; marks[9] again lies at 2 * 9 = 18.
    group.encode(m.data());
    EXPECT_EQ(getInt16(&m[18]), 4);

    std::vector<uint8_t> p(75, 0);
    PageRecord page;
    page.pages[4] = "123";
    page.encode(p.data());
    // Page 4 starts at byte 60, which is 4 * 15.
    EXPECT_EQ(std::string(p.begin() + 60, p.begin() + 63), "123");
}

}  // namespace
}  // namespace featherly
