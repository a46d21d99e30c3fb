/*
 * Walks a program directory into a sorted list of conversions, and does the picture and checksum
 * work for the files on it. plan() filters the tree through desktopOnly(), picks a conversion from
 * each file's ending and settles clashes between targets. The caller then carries out the list,
 * handing bitmaps to writePicture(), and afterwards puts each target through sha256Of() and
 * firstScreen() for the manifest. The functions share no state, and failures come back as return
 * values, with a message where there is a string for it.
 */
#include "webdata/webdata.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/paths.h"
#include "core/text.h"
#include "fieldmarks/groups.h"

namespace featherly::webdata {

namespace fs = std::filesystem;

namespace {

// Ignores case, so "A.BMP" ends with ".bmp". The size test has to come first: with a shorter text
// the subtraction would wrap round and substr would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           lowerCase(text.substr(text.size() - end.size())) == lowerCase(end);
}

// The programs and what only the desktop shows: the printed guide, the help pages, the
// user's saved settings.
bool desktopOnly(const std::string& relative, const fs::directory_entry& entry) {
    std::error_code ec;
    // The owner's execute bit is what marks a program, so a data file that carries it is left out
    // as well.
    const auto perms = entry.status(ec).permissions();
    if ((perms & fs::perms::owner_exec) != fs::perms::none) return true;
    return endsWith(relative, ".pdf") || relative.rfind("help/", 0) == 0 ||
           relative == files::Settings;
}

}  // namespace

bool firstScreen(const std::string& target) {
    if (target == files::SpeciesIndex || target == files::RegionStatus || target == files::Taxa ||
        target == files::NearEntries || target == files::SeasonDates)
        return true;
    for (const GroupInfo& g : groups())
        if (target == g.file) return true;
    // The icons are the program directory's own PNG files.
    return (target.find('/') == std::string::npos && endsWith(target, ".png") &&
            fs::path(target).stem() != "521AM");
}

std::vector<WebFile> plan(const std::string& programDirectory) {
    std::vector<WebFile> out;
    std::error_code ec;
    // A directory that cannot be opened sets ec and gives an empty plan, which main reports as an
    // error.
    for (auto it = fs::recursive_directory_iterator(programDirectory, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        // The first pictures beside the program are links into the species' folders.
        if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
        const std::string relative =
            fs::relative(entry.path(), programDirectory, ec).generic_string();
        if (desktopOnly(relative, entry)) continue;
        WebFile f{relative, webFileName(relative), Conversion::Copy};
        if (endsWith(relative, ".bmp")) f.conversion = Conversion::Picture;
        if (endsWith(relative, ".wav")) f.conversion = Conversion::Song;
        out.push_back(std::move(f));
    }
    // An icon is there twice, as the 8-bit bitmap of the desktop's old toolbar and as the
    // PNG with transparency drawn for screens; the web takes the PNG.
    std::sort(out.begin(), out.end(), [](const WebFile& a, const WebFile& b) {
        // On equal targets the order of the enumerators decides: Copy sorts before Picture, so the
        // ready PNG comes first and unique, which keeps the first of neighbouring equals, drops
        // the bitmap. Reordering Conversion would change the winner.
        return a.target != b.target ? a.target < b.target : a.conversion < b.conversion;
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const WebFile& a, const WebFile& b) { return a.target == b.target; }),
              out.end());
    return out;
}

bool writePicture(const std::string& bitmap, const std::string& png, std::string* error) {
    QImageReader reader(QString::fromStdString(bitmap));
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = bitmap + ": " + reader.errorString().toStdString();
        return false;
    }
    // The picture is written under a temporary name and renamed when complete, so a failed write
    // leaves an earlier PNG untouched. The format is named explicitly because ".part" does not
    // tell it.
    const std::string part = png + ".part";
    QImageWriter writer(QString::fromStdString(part), "png");
    writer.setQuality(0);  // for PNG the strongest compression; the pixels are kept either way
    if (!writer.write(image)) {
        *error = png + ": " + writer.errorString().toStdString();
        return false;
    }
    std::error_code ec;
    fs::rename(part, png, ec);
    if (ec) *error = png + ": " + ec.message();
    return !ec;
}

bool samePixels(const std::string& a, const std::string& b, std::string* why) {
    // One common format lets an 8-bit bitmap equal a 32-bit PNG. It takes four bytes a pixel, so a
    // row 100 pixels wide is compared as 400 bytes.
    const QImage x = QImage(QString::fromStdString(a)).convertToFormat(QImage::Format_ARGB32);
    const QImage y = QImage(QString::fromStdString(b)).convertToFormat(QImage::Format_ARGB32);
    if (x.isNull() || y.isNull()) {
        *why = (x.isNull() ? a : b) + " cannot be read";
        return false;
    }
    if (x.size() != y.size()) {
        *why = "the sizes differ";
        return false;
    }
    for (int row = 0; row < x.height(); ++row) {
        if (std::memcmp(x.constScanLine(row), y.constScanLine(row),
                        static_cast<size_t>(x.width()) * 4) == 0)
            continue;
        for (int column = 0; column < x.width(); ++column)
            if (x.pixel(column, row) != y.pixel(column, row)) {
                *why = "pixel " + std::to_string(column) + ", " + std::to_string(row) + " differs";
                return false;
            }
    }
    return true;
}

// An empty file still has a digest of 64 digits, so an empty result can only mean failure.
std::string sha256Of(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return hash.result().toHex().toStdString();
}

}  // namespace featherly::webdata
