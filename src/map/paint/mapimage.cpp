#include "map/paint/mapimage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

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
