#pragma once
// A small program directory for the window tests: 727 species named "Species 001" ... with a
// few whose pictures, recordings, texts and statuses the tests look at.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"

namespace featherly::testing {

// Species of interest, by speciesNumber (alphabetical position) and dataRecord.
struct FixtureSpecies {
    int speciesNumber;
    int dataRecord;
    int pictures;
    bool recording;
};
inline constexpr FixtureSpecies NoPicture{2, 700, 0, false};
inline constexpr FixtureSpecies OnePictureWithSong{3, 5, 1, true};
inline constexpr FixtureSpecies ThreePictures{4, 6, 3, false};
inline constexpr FixtureSpecies TwoPictures{5, 7, 2, false};

inline std::string fixtureName(int speciesNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "Species, Number %03d", speciesNumber);
    return name;
}

inline void writeBitmap(const QString& path, int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    image.save(path, "BMP");
}

// Writes the fixture into `dir`. Species 1 is listed twice in the index (speciesNumber 1 and
// 6 share a name) to show that a selection takes the first record.
inline void writeFixture(const QString& dir) {
    const std::string d = dir.toStdString();
    std::vector<SpeciesIndexRecord> index(SpeciesCount);
    std::vector<PictureSoundRecord> pictures(SpeciesCount);
    std::vector<SpeciesInfoRecord> info(SpeciesCount);
    std::vector<PageRecord> pages(SpeciesCount);
    std::vector<RegionStatusRecord> status(SpeciesCount);
    for (int n = 1; n <= SpeciesCount; ++n) {
        SpeciesIndexRecord& r = index[static_cast<size_t>(n - 1)];
        r.indexName = fixtureName(n);
        // dataRecord: a permutation that keeps the species of interest where they are.
        r.dataRecord = static_cast<int16_t>(n);
        r.familyCode = 49;
    }
    auto place = [&](const FixtureSpecies& s) {
        // swap dataRecords so that species s points at its dataRecord
        for (auto& r : index)
            if (r.dataRecord == s.dataRecord)
                r.dataRecord = index[static_cast<size_t>(s.speciesNumber - 1)].dataRecord;
        index[static_cast<size_t>(s.speciesNumber - 1)].dataRecord =
            static_cast<int16_t>(s.dataRecord);
    };
    for (const auto& s : {NoPicture, OnePictureWithSong, ThreePictures, TwoPictures}) place(s);
    index[5].indexName = index[0].indexName;  // duplicate name: record 1 wins
    index[static_cast<size_t>(OnePictureWithSong.speciesNumber - 1)].familyCode = 67;
    index[static_cast<size_t>(OnePictureWithSong.speciesNumber - 1)].subfamilyCode = 16;

    for (int n = 1; n <= SpeciesCount; ++n) {
        info[static_cast<size_t>(n - 1)].infoText =
            "Account of data record " + std::to_string(n) + ".";
        info[static_cast<size_t>(n - 1)].minSize = 7;
        info[static_cast<size_t>(n - 1)].maxSize = 9;
        status[static_cast<size_t>(n - 1)].fields[0] =
            "CS-";  // North America: abundant summer breeder
    }
    auto picturesOf = [&](const FixtureSpecies& s, std::vector<std::string> bases) {
        PictureSoundRecord& p = pictures[static_cast<size_t>(s.dataRecord - 1)];
        p.pictureCount = static_cast<int16_t>(bases.size());
        p.pictureFolder = "P" + std::to_string(s.dataRecord);
        QDir(dir).mkpath(QString::fromStdString(p.pictureFolder));
        for (size_t i = 0; i < bases.size(); ++i) {
            (i == 0 ? p.picture1 : i == 1 ? p.picture2 : p.picture3) = bases[i];
            const QString sub = dir + QLatin1Char('/') + QString::fromStdString(p.pictureFolder);
            writeBitmap(
                sub + QLatin1Char('/') + QString::fromStdString(bases[i]) + QStringLiteral(".bmp"),
                100 + 10 * static_cast<int>(i), 80, Qt::green);
        }
        writeBitmap(
            dir + QLatin1Char('/') + QString::fromStdString(bases[0]) + QStringLiteral(".bmp"), 100,
            80, Qt::blue);
        if (s.recording) p.soundCode = "W" + std::to_string(s.dataRecord);
    };
    picturesOf(OnePictureWithSong, {"005AA"});
    picturesOf(ThreePictures, {"006AM", "006AF", "006II"});
    picturesOf(TwoPictures, {"007BM", "007WA"});
    // A species with one picture whose plumage code is not in the caption table.
    picturesOf(FixtureSpecies{8, 8, 1, false}, {"008ZZ"});
    pages[static_cast<size_t>(NoPicture.dataRecord - 1)].pages[0] = "12";
    writeBitmap(dir + QStringLiteral("/note1.bmp"), 120, 60, Qt::yellow);

    writeFileAtomically(dataPath(d, files::SpeciesIndex), encodeAll(index), nullptr);
    writeFileAtomically(dataPath(d, files::PictureSound), encodeAll(pictures), nullptr);
    writeFileAtomically(dataPath(d, files::SpeciesInfo), encodeAll(info), nullptr);
    writeFileAtomically(dataPath(d, files::Pages), encodeAll(pages), nullptr);
    writeFileAtomically(dataPath(d, files::RegionStatus), encodeAll(status), nullptr);
    SettingsRecord settings;
    for (size_t offset : {0, 2, 4, 10, 12}) settings.setIntegerAt(offset, 1);
    settings.setIntegerAt(14, 62);
    settings.setTextAt(16, 200, "");
    settings.setTextAt(216, 100, "North America");
    settings.setTextAt(320, 100, "");
    writeFileAtomically(dataPath(d, files::Settings),
                        std::vector<uint8_t>(settings.bytes.begin(), settings.bytes.end()),
                        nullptr);
}

}  // namespace featherly::testing
