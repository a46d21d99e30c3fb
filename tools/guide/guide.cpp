/*
 * Joins the species catalogue with the program's record files, lays the result out as a PDF book
 * and writes the page of each species back to the page records. loadEntries builds the entries in
 * book order, writeGuide returns one page number per entry in that same order, and storePages uses
 * dataRecord to get from book order back to record order. The three steps therefore pass on one
 * entries vector that must not be reordered between them. Within writeGuide, worker threads
 * prepare images while the calling thread draws the pages, and the two meet in
 * PictureDrawer::take. Failures come back through the return value, with a message in error.
 */
#include "guide/guide.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "datac/catalogue.h"
#include "map/paint/mappainter.h"

namespace featherly::guide {

namespace {

// Page geometry in device pixels at 300 dots per inch on US Letter paper.
constexpr int Dpi = 300;
// 8.5 x 11 inches at Dpi: 8.5 * 300 = 2550 and 11 * 300 = 3300. A change of Dpi or paper needs
// these and the other pixel constants changed too.
constexpr int PageWidth = 2550, PageHeight = 3300;
constexpr int Left = 210, Right = PageWidth - 210;
constexpr int Top = 270;                  // below the running head
constexpr int Bottom = PageHeight - 300;  // above the folio
constexpr int ContentWidth = Right - Left;
constexpr int PictureWidth = 480, PictureHeight = 390;  // 1.6 x 1.3 inches
constexpr int MapWidth = 480;                           // 1.6 inches, its height to scale
constexpr int Gutter = 45;
constexpr int BlockGap = 75;

// Decodes record text as Latin-1, one character per byte, whereas the catalogue's strings go
// through fromStdString, which expects UTF-8. Mixing the two up would garble accented letters.
QString fromStored(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Formats with two fixed decimals and then strips what is not needed: 5.5 gives "5.50" and then
// "5.5", 10 gives "10.00", "10." and then "10". The fixed decimals matter, since the point stops
// the loop before it can eat the zero of a whole number such as 10.
QString number(double value) {
    QString s = QString::number(value, 'f', 2);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

QFont font(const char* family, double points, bool bold = false, bool italic = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    // Without shaping no ligatures are set, so the guide's text can be searched and copied
    // as it is spelt ("Cliff", not a ligature glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Made once per Layout. Measuring and drawing must use the same member, or the heights worked out
// in account() would not fit the text drawn.
struct Fonts {
    QFont name = font("DejaVu Sans", 11.5, true);
    QFont scientific = font("DejaVu Serif", 10.5, false, true);
    QFont detail = font("DejaVu Sans", 8.5);
    QFont account = font("DejaVu Serif", 9.5);
    QFont band = font("DejaVu Sans", 10, true);
    QFont running = font("DejaVu Sans", 8);
    QFont index = font("DejaVu Sans", 7.5);
};

// An account's images as the page shows them: the picture scaled to its box, the range map.
struct EntryPictures {
    QImage picture, map;
};

// A range map as a picture for the page: a bitmap keeps the guide small where 727 maps of
// vectors would not. No text is drawn, so any thread may draw one.
QImage mapImage(MapPainter& painter, const SpeciesRange& range, int width) {
    // Drawn at one image pixel per page unit, so a width of 480 becomes 1.6 inches on the 300 dpi
    // page without further scaling.
    const int height = static_cast<int>(painter.heightForWidth(width));
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background has to be filled before the map
    // is painted over it.
    image.fill(Qt::white);
    QPainter p(&image);
    painter.setArea(QRectF(0, 0, width, height));
    MapPaintOptions options;
    // The colour key is the same for all maps and stands once on the title page.
    options.legend = false;
    painter.paint(p, range, options);
    return image;
}

// Either image may stay null: the picture when there is no path or the file cannot be decoded, the
// map when there is no painter or no range. Layout::account tests for null and gives the space to
// the text. A picture of 800 x 600 is scaled by the smaller of 480/800 and 390/600, here 0.6, to
// 480 x 360; smaller pictures are enlarged by the same rule.
EntryPictures drawEntryPictures(const GuideEntry& e, MapPainter* mapPainter) {
    EntryPictures drawn;
    const QImage picture = e.picturePath.isEmpty() ? QImage() : QImage(e.picturePath);
    if (!picture.isNull())
        drawn.picture = picture.scaled(PictureWidth, PictureHeight, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    if (mapPainter && e.range) drawn.map = mapImage(*mapPainter, *e.range, MapWidth);
    return drawn;
}

// Decoding, scaling and drawing the entries' images is most of the guide's work outside the
// PDF writer, which only one thread may drive: worker threads draw them ahead of the layout,
// at most Ahead entries ahead (the images of the whole guide would take about a gigabyte),
// and the layout takes each entry's images in order. Each worker has its own map painter;
// the map itself is only read.
class PictureDrawer {
public:
    // Counted from taken_: before the first take, workers may start entries 0 to 15, and taking
    // entry 0 opens entry 16.
    static constexpr size_t Ahead = 16;

    // Keeps a reference to entries, so the vector must outlive the drawer and stay unchanged. The
    // result slots are sized up front and the threads start in the body, when all members are
    // already constructed.
    PictureDrawer(const std::vector<GuideEntry>& entries, const RegionMap* map)
        : entries_(entries), map_(map), drawn_(entries.size()), ready_(entries.size(), false) {
        // hardware_concurrency() may return 0 when the count is unknown.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // With 16 cores and 727 entries this gives 8 workers, with 4 cores and 3 entries it gives
        // 3. An empty list still gets one worker, which finds nothing to do and returns.
        const unsigned workers = std::min<unsigned>(
            {cores, 8u, static_cast<unsigned>(std::max<size_t>(1, entries.size()))});
        for (unsigned w = 0; w < workers; ++w) workers_.emplace_back([this] { work(); });
    }
    ~PictureDrawer() {
        {
            // Set under the mutex so that a worker cannot test the flag, miss the wake-up and then
            // sleep for good. A worker in the middle of an entry finishes it before it sees the
            // flag, so the joins below can take that long.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    // Entry i's images, waiting for them if they are not drawn yet; each is taken once, in
    // order.
    EntryPictures take(size_t i) {
        // Blocks the layout thread. The order is part of the contract: workers do not start an
        // entry Ahead or more past taken_, so asking for one that far on would wait forever. The
        // images are moved out, so a second take of the same entry would not give them again.
        std::unique_lock lock(mutex_);
        // Entries may be finished out of order, so a wake-up may concern another entry and
        // ready_[i] is tested again each time.
        done_.wait(lock, [&] { return ready_[i]; });
        EntryPictures pictures = std::move(drawn_[i]);
        taken_ = i + 1;
        // Released before the wake-up so that the workers do not wake only to block on the mutex.
        // They are woken because raising taken_ may have let a further entry into the window.
        lock.unlock();
        wake_.notify_all();
        return pictures;
    }

private:
    // Runs on each worker thread: claim an index, draw without the lock, publish the result,
    // repeat.
    void work() {
        std::optional<MapPainter> painter;
        // One painter per thread for its whole run, because mapImage changes the painter's area.
        if (map_) painter.emplace(*map_);
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock lock(mutex_);
                // Wakes for three reasons: shutdown, no entries left to claim, or room in the
                // window. The first two end the thread on the next line, so only the third goes on
                // to claim an entry.
                wake_.wait(lock, [&] {
                    return stopping_ || next_ >= entries_.size() || next_ < taken_ + Ahead;
                });
                if (stopping_ || next_ >= entries_.size()) return;
                // Claimed under the lock, so no two workers draw the same entry.
                i = next_++;
            }
            // Done outside the lock; holding it here would make the workers draw one at a time.
            EntryPictures pictures = drawEntryPictures(entries_[i], painter ? &*painter : nullptr);
            {
                std::lock_guard lock(mutex_);
                // The images are stored before the flag is set, both under the mutex. ready_ is a
                // vector<bool>, whose elements share storage, so even writes to different entries
                // need the lock.
                drawn_[i] = std::move(pictures);
                ready_[i] = true;
            }
            done_.notify_all();
        }
    }

    const std::vector<GuideEntry>& entries_;
    const RegionMap* map_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<EntryPictures> drawn_;
    std::vector<bool> ready_;
    // next_ is the first entry not yet claimed, taken_ the number the layout has taken. Both are
    // guarded by mutex_, as are drawn_, ready_ and stopping_.
    size_t next_ = 0, taken_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Draws the book from front to back, with page_ and y_ as its cursor. The calls go titlePage,
// newPage, account for each entry, then index. A page's number is drawn when the page is left, so
// folio() has to run before newPage(). The writer, painter and map are borrowed and must outlive
// the layout.
class Layout {
public:
    Layout(QPdfWriter& writer, QPainter& painter, const RegionMap* map)
        : writer_(writer), p_(painter), map_(map) {}

    int page() const { return page_; }

    // Draws on the page that QPainter::begin opened, so no newPage() comes first.
    void titlePage(int speciesCount) {
        p_.setFont(font("DejaVu Serif", 30, true));
        p_.drawText(QRect(Left, 900, ContentWidth, 200), Qt::AlignHCenter | Qt::AlignTop,
                    QStringLiteral("Featherly Field Guide"));
        p_.setFont(font("DejaVu Serif", 14, false, true));
        p_.drawText(QRect(Left, 1130, ContentWidth, 240),
                    Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                    QStringLiteral("Birds of Canada and the United States\n"
                                   "the %1 species of Featherly's catalogue")
                        .arg(speciesCount));
        p_.setFont(fonts_.account);
        const QString note = QStringLiteral(
            "This guide is laid out by Featherly itself from the species accounts it shows on "
            "screen, in the same order (taxonomic, by family). For each species it gives the "
            "English and scientific names, the family, the length from bill tip to tail tip "
            "(inches, with centimetres in brackets), the account, and the first picture that "
            "Featherly holds of the species, where there is one.\n\n"
            "The pages of this guide are the pages of reference book 1 in Featherly's "
            "Reference menu. Books 2 to 5 are free slots for printed field guides of your own; "
            "fill one with the featherly-books tool from a list of the pages in your book.\n\n"
            "Where a bird occurs is told here in general terms; Featherly's regional status "
            "lists say how common each species is in your province, territory or state.\n\n"
            "An index of all species by name is at the end.");
        p_.drawText(QRect(Left + 300, 1500, ContentWidth - 600, 1400),
                    Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, note);
        // Without a map there is neither explanation nor key. The text runs from x = 510 to 1540
        // and the key ends at Right - 300 = 2040, side by side. The positions are fixed, so a
        // longer note above would need this block moved down.
        if (map_) {
            const QString maps = QStringLiteral(
                "The map beside each account colours every province, territory and state by "
                "the species' status there, from Featherly's regional status lists: a whole "
                "region takes one colour even where the bird lives in only part of it (hatched "
                "where its range there is limited). Outlines: Digital Chart of the World "
                "(DCW-GMT, \u00a9 The GMT Team, LGPL-3+).");
            p_.drawText(QRect(Left + 300, 2420, ContentWidth - 1100, 500),
                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, maps);
            // The key to the colours, drawn once here by the map's own painter.
            MapPainter::paintLegend(
                p_, QPointF(Right - 300 - MapPainter::legendSize(34).width(), 2400), 34);
        }
        folio();
    }

    // Starts the accounts (or the index) on a fresh page.
    void newPage(const QString& runningHead) {
        // page_ is counted up together with the writer's page, so page() agrees with the PDF. The
        // running head must be set before head() draws it. Afterwards the painter holds the small
        // running font, so callers set their own font again.
        writer_.newPage();
        ++page_;
        y_ = Top;
        runningHead_ = runningHead;
        head();
    }

    // `pictures`: the entry's picture and range map, drawn beforehand (drawPictures).
    void account(const GuideEntry& e, const EntryPictures& pictures, bool familyBegins) {
        // Measures the whole entry first, then turns the page if needed, then draws, so that an
        // entry is not split between pages. The boxes and flags used for drawing must match those
        // used for measuring.
        const QImage& scaled = pictures.picture;
        const QImage& map = pictures.map;
        // Picture left, text in the middle, map right. With both images the text runs from 210 +
        // 480 + 45 = 735 to 2340 - 480 - 45 = 1815, a width of 1080; with neither it has the full
        // 2130. A narrow portrait picture still takes up the full picture column.
        const int textLeft = scaled.isNull() ? Left : Left + PictureWidth + Gutter;
        const int textRight = map.isNull() ? Right : Right - MapWidth - Gutter;
        const int textWidth = textRight - textLeft;

        p_.setFont(fonts_.name);
        const int nameHeight = p_.fontMetrics().height();
        p_.setFont(fonts_.detail);
        const QString details = detailLine(e);
        const int detailHeight =
            p_.boundingRect(QRect(Left, 0, ContentWidth, PageHeight), Qt::TextWordWrap, details)
                .height();
        p_.setFont(fonts_.account);
        const QRect textBox =
            p_.boundingRect(QRect(textLeft, 0, textWidth, PageHeight),
                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, e.account);
        // The three columns stand side by side, so the tallest sets the height; a missing one
        // counts as 0.
        const int bodyHeight =
            std::max({e.account.isEmpty() ? 0 : textBox.height(),
                      scaled.isNull() ? 0 : scaled.height(), map.isNull() ? 0 : map.height()});
        // The 70 high family band and 40 of space below it.
        const int bandHeight = familyBegins ? 110 : 0;
        const int height = bandHeight + nameHeight + detailHeight + 20 + bodyHeight;

        // At y_ = 2500 an entry 560 high would end at 3060, past Bottom = 3000, and moves to a new
        // page. The second test keeps an entry taller than a page from leaving an empty page
        // behind it. Turning before the band is drawn keeps the band with its first species.
        if (y_ + height > Bottom && y_ > Top) {
            folio();
            newPage(e.familyName);
        }
        if (familyBegins) {
            p_.setFont(fonts_.band);
            p_.fillRect(QRect(Left, y_, ContentWidth, 70), QColor(232, 238, 226));
            p_.drawText(QRect(Left + 25, y_, ContentWidth - 50, 70),
                        Qt::AlignLeft | Qt::AlignVCenter, e.familyName);
            y_ += bandHeight;
        }

        p_.setFont(fonts_.name);
        p_.drawText(QRect(Left, y_, ContentWidth, nameHeight), Qt::AlignLeft | Qt::AlignTop,
                    e.englishName);
        // Measured while the name font is still set, as the scientific name starts 40 units after
        // it.
        const int nameWidth = p_.fontMetrics().horizontalAdvance(e.englishName);
        p_.setFont(fonts_.scientific);
        p_.drawText(QRect(Left + nameWidth + 40, y_, ContentWidth - nameWidth - 40, nameHeight),
                    Qt::AlignLeft | Qt::AlignBottom, e.scientificName);
        y_ += nameHeight;
        p_.setFont(fonts_.detail);
        p_.setPen(QColor(70, 70, 70));
        p_.drawText(QRect(Left, y_, ContentWidth, detailHeight), Qt::TextWordWrap, details);
        // Text drawn later relies on a black pen.
        p_.setPen(Qt::black);
        y_ += detailHeight + 20;
        if (!scaled.isNull()) p_.drawImage(QPoint(Left, y_), scaled);
        if (!map.isNull()) p_.drawImage(QPoint(Right - MapWidth, y_), map);
        if (!e.account.isEmpty()) {
            p_.setFont(fonts_.account);
            p_.drawText(QRect(textLeft, y_, textWidth, textBox.height()),
                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, e.account);
        }
        // May pass Bottom, which makes the next entry turn the page.
        y_ += bodyHeight + BlockGap;
    }

    // The alphabetical index in three columns, starting on a new page.
    void index(const std::vector<std::pair<QString, int>>& rows) {
        // Numbers the last page of accounts, which account() leaves open.
        folio();
        newPage(QStringLiteral("Index"));
        p_.setFont(fonts_.band);
        p_.drawText(QRect(Left, y_, ContentWidth, 80), Qt::AlignLeft | Qt::AlignTop,
                    QStringLiteral("Index of species"));
        // The first index page starts its columns below the heading, at 270 + 110 = 380; later
        // pages start at Top.
        int top = y_ + 110;
        p_.setFont(fonts_.index);
        const int lineHeight = p_.fontMetrics().height() + 4;
        // (2130 - 90) / 3 = 680, so the third column starts at 210 + 2 * 725 = 1660 and ends
        // exactly at Right.
        const int columnWidth = (ContentWidth - 2 * Gutter) / 3;
        int column = 0, y = top;
        for (const auto& [name, page] : rows) {
            if (y + lineHeight > Bottom) {
                y = top;
                if (++column == 3) {
                    folio();
                    newPage(QStringLiteral("Index"));
                    // newPage() has left the running font set.
                    p_.setFont(fonts_.index);
                    column = 0;
                    top = y = Top;
                }
            }
            const int x = Left + column * (columnWidth + Gutter);
            // The last 120 units of the column are kept for the page number, so a long name does
            // not run into it.
            p_.drawText(QRect(x, y, columnWidth - 120, lineHeight), Qt::AlignLeft, name);
            p_.drawText(QRect(x, y, columnWidth, lineHeight), Qt::AlignRight,
                        QString::number(page));
            y += lineHeight;
        }
        folio();
    }

private:
    static QString detailLine(const GuideEntry& e) {
        QString s = e.familyName;
        if (!e.sizeText.isEmpty()) s += QStringLiteral("  \u00b7  ") + e.sizeText;
        return s;
    }

    void head() {
        p_.setFont(fonts_.running);
        p_.setPen(QColor(90, 90, 90));
        const QRect box(Left, 150, ContentWidth, 60);
        p_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Featherly Field Guide"));
        p_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, runningHead_);
        p_.drawLine(Left, 215, Right, 215);
        p_.setPen(Qt::black);
    }

    // Sits at y = 3080, below Bottom. It changes the painter's font and leaves it changed.
    void folio() {
        p_.setFont(fonts_.running);
        p_.drawText(QRect(Left, PageHeight - 220, ContentWidth, 60), Qt::AlignHCenter,
                    QString::number(page_));
    }

    QPdfWriter& writer_;
    QPainter& p_;
    const RegionMap* map_;
    Fonts fonts_;
    // The title page counts as page 1, so printed numbers, index and stored pages follow the PDF's
    // own page count.
    int page_ = 1;
    int y_ = Top;
    QString runningHead_;
};

}  // namespace

QString sizeText(float minSize, float maxSize) {
    // A missing measure gives an empty text, and detailLine then shows the family alone.
    if (minSize <= 0 || maxSize <= 0) return {};
    // Centimetres are rounded to whole numbers: 5 to 6.5 inches are 12.7 and 16.51 cm and print as
    // "Length 5–6.5 in (13–17 cm)".
    const auto cm = [](float inches) { return QString::number(std::lround(inches * 2.54)); };
    if (minSize == maxSize)
        return QStringLiteral("Length %1 in (%2 cm)").arg(number(minSize), cm(minSize));
    return QStringLiteral("Length %1\u2013%2 in (%3\u2013%4 cm)")
        .arg(number(minSize), number(maxSize), cm(minSize), cm(maxSize));
}

// Reads the catalogue from dataDir and the records from programDir. Data is first joined by record
// number and put into taxonomic order at the end. On failure entries may be partly filled, so it
// is to be used only when the result is true.
bool loadEntries(const QString& dataDir, const QString& programDir,
                 std::vector<GuideEntry>& entries, QString& error) {
    datac::Catalogue catalogue;
    std::vector<std::string> problems;
    if (!datac::loadCatalogue(dataDir.toStdString(), catalogue, problems)) {
        error = QString::fromStdString(problems.empty() ? "the catalogue cannot be read"
                                                        : problems.front());
        return false;
    }
    const std::string dir = programDir.toStdString();
    FileError fileError;
    const auto index =
        readAllRecords<SpeciesIndexRecord>(dataPath(dir, files::SpeciesIndex), &fileError);
    // Each read depends on the one before, and a failure passes down as nullopt. Testing pictures
    // alone therefore covers all three, and fileError still holds the message of the read that
    // failed.
    const auto info =
        index ? readAllRecords<SpeciesInfoRecord>(dataPath(dir, files::SpeciesInfo), &fileError)
              : std::nullopt;
    const auto pictures =
        info ? readAllRecords<PictureSoundRecord>(dataPath(dir, files::PictureSound), &fileError)
             : std::nullopt;
    if (!pictures) {
        error = QString::fromStdString(fileError.message());
        return false;
    }
    const size_t count = catalogue.species.size();
    // The loops below use one index for all of these lists, so their lengths must agree first.
    if (index->records.size() != count || info->records.size() != count ||
        pictures->records.size() != count) {
        error = QStringLiteral("alpha1.dat, Info.dat and DemoPic.dat must each hold %1 records")
                    .arg(count);
        return false;
    }
    entries.assign(count, GuideEntry{});
    for (const SpeciesIndexRecord& r : index->records) {
        // Record numbers count from 1. The range is tested before the number is used as a
        // subscript, and the name comparison then catches an index file that belongs to another
        // catalogue.
        if (r.dataRecord < 1 || static_cast<size_t>(r.dataRecord) > count ||
            catalogue.species[static_cast<size_t>(r.dataRecord - 1)].indexName !=
                trimmed(r.indexName)) {
            error = QStringLiteral("alpha1.dat does not match species.csv at \"%1\"")
                        .arg(fromStored(trimmed(r.indexName)));
            return false;
        }
        entries[static_cast<size_t>(r.dataRecord - 1)].indexName = fromStored(trimmed(r.indexName));
    }
    for (size_t i = 0; i < count; ++i) {
        const datac::Species& s = catalogue.species[i];
        GuideEntry& e = entries[i];
        e.dataRecord = s.dataRecord;
        e.englishName = QString::fromStdString(s.englishName);
        e.scientificName = QString::fromStdString(s.scientificName);
        e.familyName = QString::fromStdString(s.checklistFamily);
        e.sizeText = sizeText(info->records[i].minSize, info->records[i].maxSize);
        // Only trailing padding is removed, so an indent at the start survives. Line ends become a
        // single newline before the text is measured and drawn.
        e.account = fromStored(trimmedRight(info->records[i].infoText));
        e.account.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        SpeciesRange range;
        if (!readSpeciesRange(dir, s.dataRecord, range, &fileError)) {
            error = QString::fromStdString(fileError.message());
            return false;
        }
        e.range = range;
        const PictureSoundRecord& pic = pictures->records[i];
        const std::string picture1 = trimmed(pic.picture1);
        // The path is set only for a file that exists; otherwise it stays empty and the entry is
        // laid out without a picture.
        if (pic.pictureCount > 0 && !picture1.empty()) {
            const QString path = QString::fromStdString(dataPath(dir, picture1 + ".bmp"));
            if (QFileInfo::exists(path)) e.picturePath = path;
        }
    }
    // Records keep their numbers when a species leaves the catalogue and another takes its
    // record, so only the sequence column says where a species stands in the book.
    std::vector<GuideEntry> byRecord = std::move(entries);
    // Empties the moved-from vector so it can be filled again. The entries are moved out of
    // byRecord one by one, which relies on taxonomic() naming a species once.
    entries.clear();
    for (const datac::Species* s : catalogue.taxonomic())
        entries.push_back(std::move(byRecord[static_cast<size_t>(s->dataRecord - 1)]));
    return true;
}

// The result runs parallel to entries. Failures give an empty result with error set; an empty
// entries list also gives an empty result, but leaves error alone.
std::vector<int> writeGuide(const std::vector<GuideEntry>& entries, const QString& pdfPath,
                            QString& error, const RegionMap* map) {
    // Writes to a temporary file that replaces pdfPath on commit, so a failure part way leaves an
    // existing guide as it was.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        error = pdfPath + QStringLiteral(": ") + file.errorString();
        return {};
    }
    std::vector<int> pages;
    {
        // Scoped so that the writer is gone, and the PDF complete, before the file is committed.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        // Without margins the painter's origin is the corner of the sheet, which the layout
        // constants assume.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(Dpi);
        writer.setTitle(QStringLiteral("Featherly Field Guide"));
        writer.setCreator(QStringLiteral("Featherly"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = pdfPath + QStringLiteral(": cannot be drawn");
            file.cancelWriting();
            return {};
        }
        // The workers start here and draw ahead while the title page is laid out. Declared after
        // the painter, the drawer is destroyed and its threads joined first.
        PictureDrawer drawer(entries, map);
        Layout layout(writer, painter, map);
        layout.titlePage(static_cast<int>(entries.size()));
        QString family;
        for (size_t i = 0; i < entries.size(); ++i) {
            const GuideEntry& e = entries[i];
            if (i == 0) layout.newPage(e.familyName);
            // A band is drawn whenever the family differs from the entry before, so a family's
            // species must stand together in entries to get a single band.
            layout.account(e, drawer.take(i), e.familyName != family);
            family = e.familyName;
            // Asked after account(), which may have turned the page.
            pages.push_back(layout.page());
        }
        std::vector<std::pair<QString, int>> rows;
        for (size_t i = 0; i < entries.size(); ++i)
            rows.emplace_back(entries[i].indexName, pages[i]);
        // Sorts a separate list, leaving entries and pages in book order for storePages.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        layout.index(rows);
        painter.end();
    }
    if (!file.commit()) {
        error = pdfPath + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return pages;
}

// Puts the pages into the first page field of each record and keeps the other fields as read. All
// checks and changes happen in memory first, so a mismatch leaves the file untouched.
bool storePages(const QString& programDir, const std::vector<GuideEntry>& entries,
                const std::vector<int>& pages, QString& error) {
    const std::string path = dataPath(programDir.toStdString(), files::Pages);
    FileError fileError;
    auto set = readAllRecords<PageRecord>(path, &fileError);
    if (!set) {
        error = QString::fromStdString(fileError.message());
        return false;
    }
    if (set->partial || set->records.size() != pages.size()) {
        error = QString::fromStdString(path) +
                QStringLiteral(": is damaged (expected %1 records)").arg(pages.size());
        return false;
    }
    if (entries.size() != pages.size()) {
        error = QStringLiteral("%1 pages for %2 species").arg(pages.size()).arg(entries.size());
        return false;
    }
    // There are as many entries as records; if each number is in range and none comes twice, every
    // record has received its page.
    std::vector<bool> stored(pages.size(), false);
    for (size_t i = 0; i < pages.size(); ++i) {
        const int record = entries[i].dataRecord;
        if (record < 1 || static_cast<size_t>(record) > pages.size() ||
            stored[static_cast<size_t>(record - 1)]) {
            error =
                QStringLiteral("%1: no page for record %2").arg(entries[i].englishName).arg(record);
            return false;
        }
        stored[static_cast<size_t>(record - 1)] = true;
        const std::string page = std::to_string(pages[i]);
        // The field has a fixed width and is filled up with spaces on the right. The number must
        // not have more digits than FieldWidth, as the subtraction is unsigned.
        set->records[static_cast<size_t>(record - 1)].pages[0] =
            page + std::string(PageRecord::FieldWidth - page.size(), ' ');
    }
    if (!writeFileAtomically(path, encodeAll(set->records), &fileError)) {
        error = QString::fromStdString(fileError.message());
        return false;
    }
    return true;
}

}  // namespace featherly::guide
