// Every record decoder of the data files, on any bytes: decoding never reads past the
// record, and encoding a decoded record gives back the very bytes it came from.
#include <cstring>
#include <vector>

#include "core/records.h"
#include "fuzzsupport.h"

using namespace featherly;

namespace {

template <class R>
void roundTrip(const uint8_t* data, size_t size) {
    if (size < R::Size) return;
    // Exactly one record in a buffer of its own, so a read past it is caught.
    std::vector<uint8_t> in(data, data + R::Size);
    const R record = R::decode(in.data());
    std::vector<uint8_t> out(R::Size);
    record.encode(out.data());
    FUZZ_CHECK(std::memcmp(in.data(), out.data(), R::Size) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t kind = data[0];
    ++data;
    --size;
    switch (kind % 10) {
        case 0:
            roundTrip<SpeciesIndexRecord>(data, size);
            break;
        case 1:
            roundTrip<PictureSoundRecord>(data, size);
            break;
        case 2:
            roundTrip<SpeciesInfoRecord>(data, size);
            break;
        case 3:
            roundTrip<RegionStatusRecord>(data, size);
            break;
        case 4:
            roundTrip<CustomListRecord>(data, size);
            break;
        case 5:
            roundTrip<FieldMarkRecord>(data, size);
            break;
        case 6:
            roundTrip<SongbirdMarkRecord>(data, size);
            break;
        case 7:
            roundTrip<FamilyTextRecord>(data, size);
            break;
        case 8:
            roundTrip<BookTitleRecord>(data, size);
            break;
        case 9: {
            roundTrip<PageRecord>(data, size);
            if (size >= SettingsRecord::Size) {
                SettingsRecord s;
                std::memcpy(s.bytes.data(), data, SettingsRecord::Size);
                for (size_t at = 0; at + 2 <= SettingsRecord::Size; at += 2) (void)s.integerAt(at);
                (void)s.textAt(SettingsRecord::CustomPathOffset, SettingsRecord::CustomPathWidth);
                (void)s.textAt(SettingsRecord::RegionNameOffset, SettingsRecord::RegionNameWidth);
            }
            break;
        }
    }
    return 0;
}
