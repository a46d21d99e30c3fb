#include "map/paint/mapimage.h"

#include <png.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <new>

namespace featherly {

QImage rangeMapImage(const RegionMap& map, const SpeciesRange& range, int width,
                     const QString& title, bool legend) {
    MapPainter painter(map);
    const int height = static_cast<int>(std::ceil(painter.heightForWidth(width)));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    painter.setArea(QRectF(0, 0, width, height));
    QPainter p(&image);
    MapPaintOptions options;
    options.title = title;
    options.legend = legend;
    painter.paint(p, range, options);
    return image;
}

namespace {

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    try {
        out->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");  // no exception may cross the library's C frames
    }
}

void noFlush(png_structp) {}

// libpng reports a failure by a jump back here: nothing with a destructor lives in this frame.
bool encodePng(const QImage& image, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToString, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Format_RGB32 is 0xffRRGGBB in a native word: on a little-endian machine the bytes
    // B, G, R, 0xff.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encodeMapPng(const QImage& image, std::string& png) {
    png.clear();
    if (image.isNull()) return false;
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    return encodePng(rgb, png);
}

void ensureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (ssh, cron) there is no XDG_RUNTIME_DIR; Qt would warn and make a
    // /tmp/runtime-USER that outlives the command. A private folder for this run, removed at
    // exit (after the application, which is made after it), serves the drawing as well.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtime(QDir::tempPath() +
                                     QStringLiteral("/featherly-runtime-XXXXXX"));
        if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    static int argc = 1;
    static char name[] = "featherly";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace featherly
