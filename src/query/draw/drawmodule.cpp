// featherly-draw.so: the painting of featherly-query's map and checklist commands, the only
// part of the tool that loads Qt Gui. The tool reads and checks every file; this draws and
// encodes.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "learn/paint/checklistpages.h"
#include "map/paint/mapimage.h"
#include "map/paint/mappainter.h"
#include "query/drawing.h"

namespace featherly {
namespace {

QString fromStored(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool mapPng(const RegionMap& map, const SpeciesRange& range, int width, const std::string& title,
            int currentRegion, std::string& png, int& height) {
    ensureGuiApplication();
    MapPainter painter(map);
    height = static_cast<int>(std::ceil(painter.heightForWidth(width)));
    QImage image(width, height, QImage::Format_RGB32);
    painter.setArea(QRectF(0, 0, width, height));
    {
        QPainter p(&image);
        MapPaintOptions options;
        options.title = fromStored(title);
        options.currentRegion = currentRegion;
        painter.paint(p, range, options);
    }
    return encodeMapPng(image, png);
}

std::string pdfOfChecklist(const Checklist& checklist, const std::string& region,
                           const std::string& list, int& pages) {
    ensureGuiApplication();
    const QByteArray pdf = checklistPdf(checklist, {fromStored(region), fromStored(list)}, &pages);
    return std::string(pdf.constData(), static_cast<size_t>(pdf.size()));
}

const Drawing TheDrawing{DrawingStamp{}, mapPng, pdfOfChecklist};

}  // namespace
}  // namespace featherly

extern "C" __attribute__((visibility("default"))) const featherly::Drawing* featherly_drawing() {
    return &featherly::TheDrawing;
}
