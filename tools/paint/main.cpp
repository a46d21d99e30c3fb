// featherly-paint: draws the illustrations, the splash picture and the icons.
//   featherly-paint DATA_DIR PROGRAM_DIR
//       every species' pictures (all in the species' folder, picture 1 linked from PROGRAM_DIR),
//       note1.bmp, 521AM.BMP and the icons
//   featherly-paint --sheet OUT.png DATA_DIR [CODE...]
//       a contact sheet of the named species' pictures, for looking at the drawings
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <filesystem>
#include <iostream>

#include "core/paths.h"
#include "datac/catalogue.h"
#include "paint/artwork.h"
#include "paint/birdpainter.h"
#include "paint/bitmap.h"
#include "paint/plumage.h"

namespace {

using namespace featherly;
using namespace featherly::paint;
namespace fs = std::filesystem;

// The bird of the splash window.
constexpr const char* SplashSpecies = "NOCA";

struct Loaded {
    datac::Catalogue catalogue;
    std::vector<PictureSet> pictures;
    ShapeTable shapes;
    bool ok = false;
};

Loaded load(const std::string& dataDir) {
    Loaded l;
    std::vector<std::string> errors;
    if (!datac::loadCatalogue(dataDir, l.catalogue, errors)) {
        for (const auto& e : errors) std::cerr << "error: " << e << '\n';
        return l;
    }
    std::vector<SpeciesRef> refs;
    for (const auto& s : l.catalogue.species) refs.push_back({s.dataRecord, s.code});
    Messages messages;
    l.pictures = planPictures(dataDir, refs, messages);
    loadShapes(dataDir, l.shapes, messages);
    for (const auto& w : messages.warnings) std::cerr << "warning: " << w << '\n';
    for (const auto& e : messages.errors) std::cerr << "error: " << e << '\n';
    l.ok = messages.errors.empty();
    return l;
}

BodyShape shapeFor(const ShapeTable& shapes, const datac::Species& species, const PictureSet& set) {
    std::string kind = set.plumage.shape;
    if (kind.empty()) kind = shapes.kindFor(species.family, species.scientificName);
    const BodyShape* shape = shapes.shape(kind);
    if (!shape) {
        std::cerr << "warning: " << species.code << ": no body template \"" << kind << "\"\n";
        // A loaded table always has the fallback kind.
        shape = shapes.shape(FallbackShape);
    }
    return *shape;
}

int paintAll(const std::string& dataDir, const QString& outDir) {
    const Loaded l = load(dataDir);
    if (!l.ok) return 1;
    QDir().mkpath(outDir);
    int failures = 0;
    auto write = [&](const QImage& image, const QString& path) {
        if (!writeBitmap(image, path)) {
            std::cerr << "error: cannot write " << path.toStdString() << '\n';
            ++failures;
        }
    };
    // The first picture beside the program is the species folder's own file reached by a
    // relative link: the same bytes stored once, and a link that installing and packing keep.
    auto link = [&](const QString& target, const QString& path) {
        const fs::path at(QFile::encodeName(path).toStdString());
        const fs::path temporary(at.string() + ".link");
        std::error_code error;
        fs::remove(temporary, error);
        fs::create_symlink(QFile::encodeName(target).toStdString(), temporary, error);
        if (!error) fs::rename(temporary, at, error);  // replaces a file or link already there
        if (error) {
            std::cerr << "error: cannot link " << path.toStdString() << " to "
                      << target.toStdString() << ": " << error.message() << '\n';
            ++failures;
        }
    };
    for (size_t i = 0; i < l.pictures.size(); ++i) {
        const PictureSet& set = l.pictures[i];
        if (set.bases.empty()) continue;
        const datac::Species& species = l.catalogue.species[i];
        const BodyShape shape = shapeFor(l.shapes, species, set);
        const QString folder = outDir + QLatin1Char('/') + QString::fromStdString(set.folder);
        QDir().mkpath(folder);
        PaintOptions options;
        options.seed = seedFor(species.code);
        for (size_t n = 0; n < set.bases.size(); ++n) {
            const QImage image = paintBird(shape, set.plumage.plumages[n], options);
            const QString file = QString::fromStdString(set.bases[n]) + QStringLiteral(".bmp");
            write(image, folder + QLatin1Char('/') + file);
            if (n == 0)
                link(QString::fromStdString(set.folder) + QLatin1Char('/') + file,
                     outDir + QLatin1Char('/') + file);
        }
    }
    // The splash picture: one of the species, drawn to fit the splash window's picture box
    // (2325 x 2535 twips); the placeholder: a plain grey bird of picture size.
    std::vector<Artwork> art = iconArtwork();
    for (size_t i = 0; i < l.pictures.size(); ++i) {
        const PictureSet& set = l.pictures[i];
        if (l.catalogue.species[i].code != SplashSpecies || set.bases.empty()) continue;
        PaintOptions options;
        options.size = QSize(155, 169);
        options.seed = seedFor(SplashSpecies);
        art.push_back({QString::fromLatin1(files::SplashPicture),
                       paintBird(shapeFor(l.shapes, l.catalogue.species[i], set),
                                 set.plumage.plumages[0], options)});
    }
    {
        Plumage plain;
        plain.parts.fill("palegray");
        plain.part(Part::Eye) = "gray";
        PaintOptions options;
        options.seed = 1;
        art.push_back({QString::fromLatin1(files::NoPicture),
                       paintBird(*l.shapes.shape(FallbackShape), plain, options)});
    }
    for (const auto& item : art) {
        const QString path = outDir + QLatin1Char('/') + item.fileName;
        if (item.fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
            if (!item.image.save(path, "PNG")) {
                std::cerr << "error: cannot write " << path.toStdString() << '\n';
                ++failures;
            }
        } else {
            write(item.image, path);
        }
    }
    return failures == 0 ? 0 : 1;
}

int contactSheet(const QString& out, const std::string& dataDir,
                 const std::vector<std::string>& codes) {
    const Loaded l = load(dataDir);
    if (l.pictures.empty()) return 1;
    struct Cell {
        QImage image;
        QString label;
    };
    std::vector<Cell> cells;
    for (size_t i = 0; i < l.pictures.size(); ++i) {
        const PictureSet& set = l.pictures[i];
        const datac::Species& species = l.catalogue.species[i];
        // CODE shows all pictures of a species, CODE:PL only that plumage.
        std::string only;
        bool wanted = codes.empty();
        for (const auto& c : codes) {
            if (c == species.code) wanted = true;
            if (c.size() == 7 && c.compare(0, 5, species.code + ":") == 0) {
                wanted = true;
                only = c.substr(5);
            }
        }
        if (!wanted) continue;
        const BodyShape shape = shapeFor(l.shapes, species, set);
        PaintOptions options;
        options.seed = seedFor(species.code);
        for (size_t n = 0; n < set.bases.size(); ++n) {
            const std::string& pl = set.plumage.plumages[n].code;
            if (!only.empty() && pl != only) continue;
            cells.push_back(
                {paintBird(shape, set.plumage.plumages[n], options),
                 QString::fromStdString(species.englishName + " - " + plumageCaptions().at(pl))});
        }
    }
    if (std::find(codes.begin(), codes.end(), "ART") != codes.end()) {
        for (const auto& item : iconArtwork())
            if (item.fileName.endsWith(QStringLiteral(".bmp")))
                cells.push_back(
                    {item.image.scaled(128, 128, Qt::KeepAspectRatio, Qt::FastTransformation),
                     item.fileName});
    }
    if (cells.empty()) return 1;
    const int columns = std::min<int>(8, static_cast<int>(cells.size()));
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const int cw = PictureWidth + 6, ch = PictureHeight + 22;
    QImage sheet(columns * cw + 6, rows * ch + 6, QImage::Format_RGB32);
    sheet.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"), 7);
    p.setFont(font);
    for (size_t k = 0; k < cells.size(); ++k) {
        const int x = 6 + static_cast<int>(k % columns) * cw;
        const int y = 6 + static_cast<int>(k / columns) * ch;
        p.drawImage(x, y, cells[k].image);
        p.setPen(Qt::black);
        p.drawText(QRect(x, y + PictureHeight + 1, PictureWidth, 16), Qt::AlignCenter,
                   cells[k].label);
    }
    p.end();
    return sheet.save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--sheet") {
        // Only the contact sheet writes text, and text needs the platform's fonts.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        std::vector<std::string> codes(argv + 4, argv + argc);
        return contactSheet(QString::fromLocal8Bit(argv[2]), argv[3], codes);
    }
    if (argc != 3) {
        std::cerr << "usage: featherly-paint DATA_DIR PROGRAM_DIR\n"
                     "       featherly-paint --sheet OUT.png DATA_DIR [CODE...]\n";
        return 2;
    }
    return paintAll(argv[1], QString::fromLocal8Bit(argv[2]));
}
