#pragma once
// The record types of Featherly's data files. Each has its byte length as `Size`, and
// decode/encode that read and write exactly that many bytes field by field (no struct is
// ever cast over a buffer). Text members hold the field as stored, blank padding included;
// callers trim where the display or a file name needs it.
#include <array>
#include <cstdint>
#include <string>

namespace featherly {

inline constexpr int SpeciesCount = 727;
inline constexpr int16_t AnyMark = 100;
// Family codes run 1..LastFamilyCode; 69 and up name the families (thrushes, Old World
// flycatchers, waxbills) that an older table lumped with others and a birder would not.
inline constexpr int LastFamilyCode = 71;

// alpha1.dat: the species index in alphabetical order of indexName.
struct SpeciesIndexRecord {
    static constexpr size_t Size = 38;
    static constexpr size_t NameWidth = 30;
    std::string indexName = std::string(NameWidth, ' ');
    int16_t dataRecord = 0;
    int16_t familyCode = 0;     // 1..LastFamilyCode
    int16_t subfamilyCode = 0;  // meaningful only when familyCode is 67
    int16_t spare = 0;

    static SpeciesIndexRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

// DemoPic.dat: picture and sound entry, one per dataRecord.
struct PictureSoundRecord {
    static constexpr size_t Size = 27;
    static constexpr size_t NameWidth = 5;
    int16_t pictureCount = 0;
    std::string pictureFolder = std::string(NameWidth, ' ');
    std::string picture1 = std::string(NameWidth, ' ');
    std::string picture2 = std::string(NameWidth, ' ');
    std::string picture3 = std::string(NameWidth, ' ');
    std::string soundCode = std::string(NameWidth, ' ');

    // Picture n (1..3) as stored.
    const std::string& picture(int n) const;
    // A recording exists only when the code starts with an upper-case W.
    bool hasRecording() const { return !soundCode.empty() && soundCode[0] == 'W'; }

    static PictureSoundRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

// Info.dat: the account text and the length range in inches, one per dataRecord.
struct SpeciesInfoRecord {
    static constexpr size_t Size = 708;
    static constexpr size_t TextWidth = 700;
    std::string infoText = std::string(TextWidth, ' ');
    float minSize = 0;
    float maxSize = 0;

    static SpeciesInfoRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

// winstat.dat: 65 status strings of 9 characters in geographic field order.
struct RegionStatusRecord {
    static constexpr size_t FieldCount = 65;
    static constexpr size_t FieldWidth = 9;
    static constexpr size_t Size = FieldCount * FieldWidth;
    std::array<std::string, FieldCount> fields;

    RegionStatusRecord() { fields.fill(std::string(FieldWidth, ' ')); }
    static RegionStatusRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

// A custom region list: one 9-character status string per dataRecord.
struct CustomListRecord {
    static constexpr size_t Size = 9;
    std::string status = std::string(Size, ' ');

    static CustomListRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

// settings.cfg record 1. Kept as its raw bytes so that the reserved fields are written
// back exactly as they were read.
struct SettingsRecord {
    static constexpr size_t Size = 420;
    static constexpr size_t CustomPathOffset = 16, CustomPathWidth = 200;
    static constexpr size_t RegionNameOffset = 216, RegionNameWidth = 100;
    std::array<uint8_t, Size> bytes{};

    int16_t integerAt(size_t offset) const;
    void setIntegerAt(size_t offset, int16_t value);
    std::string textAt(size_t offset, size_t width) const;
    void setTextAt(size_t offset, size_t width, const std::string& text);
};

// Field-mark files: a species number and 9 (or 34 for songbirds) mark codes.
// The two field-mark record types differ only in their mark count: speciesNumber, then
// marks[1..N] (marks[0] unused), each a 16-bit integer.
template <size_t N>
struct MarkRecord {
    static constexpr size_t MarkCount = N;
    static constexpr size_t Size = 2 + 2 * MarkCount;
    int16_t speciesNumber = 0;
    std::array<int16_t, MarkCount + 1> marks{};

    static MarkRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};
using FieldMarkRecord = MarkRecord<9>;      // the twelve groups' files
using SongbirdMarkRecord = MarkRecord<34>;  // Song.dat

// family.dat: one group description of 700 characters.
struct FamilyTextRecord {
    static constexpr size_t Size = 700;
    std::string text = std::string(Size, ' ');

    static FamilyTextRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

// book.dat: one reference book title.
struct BookTitleRecord {
    static constexpr size_t Size = 50;
    std::string title = std::string(Size, ' ');

    static BookTitleRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

// page.dat: the species' page in each of the five books, one per dataRecord.
struct PageRecord {
    static constexpr size_t BookCount = 5;
    static constexpr size_t FieldWidth = 15;
    static constexpr size_t Size = BookCount * FieldWidth;
    std::array<std::string, BookCount> pages;  // pages[0] is book 1

    PageRecord() { pages.fill(std::string(FieldWidth, ' ')); }
    static PageRecord decode(const uint8_t* p);
    void encode(uint8_t* p) const;
};

}  // namespace featherly
