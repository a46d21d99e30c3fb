/*
 * Turns the bytes of each record type into its members and back, using the get and put helpers of
 * core/bytes.h at fixed offsets. A decode and its encode must name the same offsets and widths, or
 * a record read and saved again would change. Neither checks a length: the caller's pointer must
 * have the type's Size bytes behind it, which readAllRecords and encodeAll see to.
 */
#include "core/records.h"

#include "core/bytes.h"

namespace featherly {

// The name fills bytes 0 to 29 and four 2-byte integers follow, the last at 36, ending at Size =
// 38.
SpeciesIndexRecord SpeciesIndexRecord::decode(const uint8_t* p) {
    SpeciesIndexRecord r;
    r.indexName = getText(p, NameWidth);
    r.dataRecord = getInt16(p + 30);
    r.familyCode = getInt16(p + 32);
    r.subfamilyCode = getInt16(p + 34);
    r.spare = getInt16(p + 36);
    return r;
}

void SpeciesIndexRecord::encode(uint8_t* p) const {
    putText(p, NameWidth, indexName);
    putInt16(p + 30, dataRecord);
    putInt16(p + 32, familyCode);
    putInt16(p + 34, subfamilyCode);
    putInt16(p + 36, spare);
}

// Numbers outside 1 to 3 give the first picture rather than an error. The reference is to a
// member, so it must not outlive the record.
const std::string& PictureSoundRecord::picture(int n) const {
    switch (n) {
        case 2:
            return picture2;
        case 3:
            return picture3;
        default:
            return picture1;
    }
}

// After the 2-byte count come five codes of 5 bytes, so offsets rise by 5 from 2 to 22 and the
// record ends at 27.
PictureSoundRecord PictureSoundRecord::decode(const uint8_t* p) {
    PictureSoundRecord r;
    r.pictureCount = getInt16(p);
    r.pictureFolder = getText(p + 2, NameWidth);
    r.picture1 = getText(p + 7, NameWidth);
    r.picture2 = getText(p + 12, NameWidth);
    r.picture3 = getText(p + 17, NameWidth);
    r.soundCode = getText(p + 22, NameWidth);
    return r;
}

void PictureSoundRecord::encode(uint8_t* p) const {
    putInt16(p, pictureCount);
    putText(p + 2, NameWidth, pictureFolder);
    putText(p + 7, NameWidth, picture1);
    putText(p + 12, NameWidth, picture2);
    putText(p + 17, NameWidth, picture3);
    putText(p + 22, NameWidth, soundCode);
}

SpeciesInfoRecord SpeciesInfoRecord::decode(const uint8_t* p) {
    SpeciesInfoRecord r;
    r.infoText = getText(p, TextWidth);
    // Two 4-byte floats follow the 700 bytes of text, giving 708.
    r.minSize = getFloat32(p + 700);
    r.maxSize = getFloat32(p + 704);
    return r;
}

void SpeciesInfoRecord::encode(uint8_t* p) const {
    putText(p, TextWidth, infoText);
    putFloat32(p + 700, minSize);
    putFloat32(p + 704, maxSize);
}

RegionStatusRecord RegionStatusRecord::decode(const uint8_t* p) {
    RegionStatusRecord r;
    // Field k starts at 9 * k; the last, k = 64, covers bytes 576 to 584 of 585.
    for (size_t k = 0; k < FieldCount; ++k) r.fields[k] = getText(p + k * FieldWidth, FieldWidth);
    return r;
}

void RegionStatusRecord::encode(uint8_t* p) const {
    for (size_t k = 0; k < FieldCount; ++k) putText(p + k * FieldWidth, FieldWidth, fields[k]);
}

CustomListRecord CustomListRecord::decode(const uint8_t* p) {
    CustomListRecord r;
    r.status = getText(p, Size);
    return r;
}

void CustomListRecord::encode(uint8_t* p) const { putText(p, Size, status); }

// The offset is not checked: offset + 2 may not exceed the 420 bytes.
int16_t SettingsRecord::integerAt(size_t offset) const { return getInt16(bytes.data() + offset); }

void SettingsRecord::setIntegerAt(size_t offset, int16_t value) {
    putInt16(bytes.data() + offset, value);
}

std::string SettingsRecord::textAt(size_t offset, size_t width) const {
    return getText(bytes.data() + offset, width);
}

// Changes only the `width` bytes of this field, so the rest of the record is saved as it was read.
// The caller keeps offset + width within Size.
void SettingsRecord::setTextAt(size_t offset, size_t width, const std::string& text) {
    putText(bytes.data() + offset, width, text);
}

template <size_t N>
MarkRecord<N> MarkRecord<N>::decode(const uint8_t* p) {
    MarkRecord r;
    r.speciesNumber = getInt16(p);
    // speciesNumber takes bytes 0 and 1, so mark k lies at 2 * k: marks[1] at 2, marks[9] at 18 of
    // a 20-byte record. marks[0] is neither read nor written.
    for (size_t k = 1; k <= MarkCount; ++k) r.marks[k] = getInt16(p + 2 * k);
    return r;
}

template <size_t N>
void MarkRecord<N>::encode(uint8_t* p) const {
    putInt16(p, speciesNumber);
    for (size_t k = 1; k <= MarkCount; ++k) putInt16(p + 2 * k, marks[k]);
}

// The template's bodies are in this file, so only the sizes instantiated here can be linked
// elsewhere; a new mark count needs its own line.
template struct MarkRecord<9>;   // FieldMarkRecord
template struct MarkRecord<34>;  // SongbirdMarkRecord

FamilyTextRecord FamilyTextRecord::decode(const uint8_t* p) {
    FamilyTextRecord r;
    r.text = getText(p, Size);
    return r;
}

void FamilyTextRecord::encode(uint8_t* p) const { putText(p, Size, text); }

BookTitleRecord BookTitleRecord::decode(const uint8_t* p) {
    BookTitleRecord r;
    r.title = getText(p, Size);
    return r;
}

void BookTitleRecord::encode(uint8_t* p) const { putText(p, Size, title); }

PageRecord PageRecord::decode(const uint8_t* p) {
    PageRecord r;
    // Five fields of 15 bytes: book 1 is pages[0] at byte 0, book 5 is pages[4] at byte 60.
    for (size_t k = 0; k < BookCount; ++k) r.pages[k] = getText(p + k * FieldWidth, FieldWidth);
    return r;
}

void PageRecord::encode(uint8_t* p) const {
    for (size_t k = 0; k < BookCount; ++k) putText(p + k * FieldWidth, FieldWidth, pages[k]);
}

}  // namespace featherly
