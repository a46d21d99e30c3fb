// featherly-paint: draws the illustrations, the splash picture and the icons.
//   featherly-paint [--cache DIR] DATA_DIR PROGRAM_DIR
//       every species' pictures (all in the species' folder, picture 1 linked from PROGRAM_DIR),
//       note1.bmp, 521AM.BMP and the icons; with --cache, only those whose sources changed
//       since the last run that used DIR (DIR/pictures.digests, DIR/first-pictures.digests)
//   featherly-paint --sheet OUT.png DATA_DIR [CODE...]
//       a contact sheet of the named species' pictures, for looking at the drawings
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>

#include "core/paths.h"
#include "datac/catalogue.h"
#include "datac/outputcache.h"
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

// Everything paintBird reads of a plumage: all of it but `where`, which only names its line
// in messages, so that moving a line leaves the picture as it is.
void addPlumage(datac::Digest& d, const Plumage& p) {
    d.add(p.code);
    for (const std::string& part : p.parts) d.add(part);
    d.add(static_cast<int64_t>(p.marks.size()));
    for (const auto& [mark, colour] : p.marks) d.add(mark).add(colour);
}

void addOptions(datac::Digest& d, const PaintOptions& o) {
    d.add(o.size.width()).add(o.size.height()).add(o.supersample).add(int64_t{o.seed});
    d.add(std::bit_cast<int64_t>(o.margin));
}

// One picture: the file it is written to, the digest of all it is drawn from, the drawing,
// and for picture 1 of a species its name beside the program.
struct Job {
    QString file;
    std::string digest;
    std::function<QImage()> draw;
    QString link, linkTarget;  // the link and what it points to, relative to its folder
};

// The first picture beside the program is the species folder's own file reached by a
// relative link: the same bytes stored once, and a link that installing and packing keep.
bool makeLink(const QString& target, const QString& path, std::string& problem) {
    const fs::path at(QFile::encodeName(path).toStdString());
    const fs::path temporary(at.string() + ".link");
    std::error_code error;
    fs::remove(temporary, error);
    fs::create_symlink(QFile::encodeName(target).toStdString(), temporary, error);
    if (!error) fs::rename(temporary, at, error);  // replaces a file or link already there
    if (error)
        problem = "cannot link " + path.toStdString() + " to " + target.toStdString() + ": " +
                  error.message();
    return !error;
}

bool linksTo(const QString& path, const QString& target) {
    std::error_code error;
    return fs::read_symlink(QFile::encodeName(path).toStdString(), error) ==
           fs::path(QFile::encodeName(target).toStdString());
}

// Draws every picture into `outDir`. With `cacheDir`, a picture whose sources, options and
// painter are those it was last drawn from, and whose files are as they were written, is left
// alone; the rest are drawn in parallel, each by itself, so the files are the same either way.
int paintAll(const std::string& dataDir, const QString& outDir, const std::string& cacheDir) {
    const Loaded l = load(dataDir);
    if (!l.ok) return 1;
    QDir().mkpath(outDir);

    // The painter itself and the body templates take part in every digest.
    std::string shapesText;
    {
        std::ifstream in(dataDir + "/media/shapes.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        shapesText = text.str();
    }
    const std::string painter = datac::programDigest() + ' ' + qVersion();
    auto digestOf = [&](const char* what, const BodyShape& shape, const Plumage& plumage,
                        const PaintOptions& options) {
        datac::Digest d;
        d.add(painter).add(what).add(shapesText).add(shape.kind);
        addPlumage(d, plumage);
        addOptions(d, options);
        return d.hex();
    };

    std::vector<Job> jobs;
    auto add = [&](const QString& file, const std::string& digest,
                   std::function<QImage()> draw) -> Job& {
        jobs.push_back(Job{file, digest, std::move(draw), {}, {}});
        return jobs.back();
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
            const Plumage& plumage = set.plumage.plumages[n];
            const QString file = QString::fromStdString(set.bases[n]) + QStringLiteral(".bmp");
            Job& job =
                add(folder + QLatin1Char('/') + file, digestOf("bird", shape, plumage, options),
                    [shape, &plumage, options] { return paintBird(shape, plumage, options); });
            if (n == 0) {
                job.link = outDir + QLatin1Char('/') + file;
                job.linkTarget = QString::fromStdString(set.folder) + QLatin1Char('/') + file;
            }
        }
    }
    // The splash picture: one of the species, drawn to fit the splash window's picture box
    // (2325 x 2535 twips); the placeholder: a plain grey bird of picture size.
    for (size_t i = 0; i < l.pictures.size(); ++i) {
        const PictureSet& set = l.pictures[i];
        if (l.catalogue.species[i].code != SplashSpecies || set.bases.empty()) continue;
        PaintOptions options;
        options.size = QSize(155, 169);
        options.seed = seedFor(SplashSpecies);
        const BodyShape shape = shapeFor(l.shapes, l.catalogue.species[i], set);
        const Plumage& plumage = set.plumage.plumages[0];
        add(outDir + QLatin1Char('/') + QString::fromLatin1(files::SplashPicture),
            digestOf("splash", shape, plumage, options),
            [shape, &plumage, options] { return paintBird(shape, plumage, options); });
    }
    {
        Plumage plain;
        plain.parts.fill("palegray");
        plain.part(Part::Eye) = "gray";
        PaintOptions options;
        options.seed = 1;
        const BodyShape shape = *l.shapes.shape(FallbackShape);
        add(outDir + QLatin1Char('/') + QString::fromLatin1(files::NoPicture),
            digestOf("placeholder", shape, plain, options),
            [shape, plain, options] { return paintBird(shape, plain, options); });
    }
    // The icons are small and drawn from the painter's code alone.
    for (const Artwork& item : iconArtwork()) {
        datac::Digest d;
        d.add(painter).add("icon").add(item.fileName.toStdString());
        add(outDir + QLatin1Char('/') + item.fileName, d.hex(),
            [image = item.image] { return image; });
    }

    datac::OutputCache firstPictures(cacheDir.empty() ? "" : cacheDir + "/first-pictures.digests");
    datac::OutputCache others(cacheDir.empty() ? "" : cacheDir + "/pictures.digests");
    // Picture 1 beside the program is the printable guide's, which is laid out again only
    // when the cache of those pictures changes.
    std::vector<size_t> due;
    for (size_t j = 0; j < jobs.size(); ++j) {
        const Job& job = jobs[j];
        bool current = others.upToDate(job.file.toStdString(), job.digest);
        if (!job.link.isEmpty())
            current = linksTo(job.link, job.linkTarget) &&
                      firstPictures.upToDate(job.link.toStdString(), job.digest) && current;
        if (!current) due.push_back(j);
    }

    std::vector<std::vector<std::string>> problems(due.size());
    datac::forEachInParallel(due.size(), [&](size_t k) {
        const Job& job = jobs[due[k]];
        const QImage image = job.draw();
        const bool png = job.file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
        if (png ? image.save(job.file, "PNG") : writeBitmap(image, job.file))
            others.made(job.file.toStdString(), job.digest);
        else
            problems[k].push_back("cannot write " + job.file.toStdString());
        std::string problem;
        if (job.link.isEmpty() || !problems[k].empty()) return;
        if (makeLink(job.linkTarget, job.link, problem))
            firstPictures.made(job.link.toStdString(), job.digest);
        else
            problems[k].push_back(problem);
    });
    int failures = 0;
    for (const auto& list : problems)
        for (const std::string& p : list) {
            std::cerr << "error: " << p << '\n';
            ++failures;
        }
    for (const datac::OutputCache* c : {&firstPictures, &others}) {
        std::string error;
        if (!c->save(&error)) {
            std::cerr << "error: " << error << '\n';
            ++failures;
        }
    }
    std::cout << "featherly-paint: " << due.size() << " of " << jobs.size()
              << " pictures drawn, the rest up to date\n";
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
    std::string cacheDir;
    if (argc == 5 && std::string(argv[1]) == "--cache") {
        cacheDir = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        std::cerr << "usage: featherly-paint [--cache DIR] DATA_DIR PROGRAM_DIR\n"
                     "       featherly-paint --sheet OUT.png DATA_DIR [CODE...]\n";
        return 2;
    }
    return paintAll(argv[1], QString::fromLocal8Bit(argv[2]), cacheDir);
}
