/*
 * Draws a species' range on a map of regions and turns mouse and key input into a change of the
 * application's current region. showSpecies loads the map on first need and fills range_,
 * paintEvent draws either that or message_, and the hit tests ask the same painter, laid out
 * afresh before each use. Choosing and going back change the shared AppState through the region
 * commands. previous_ and known_ follow that state, whether a change began here or was reported to
 * regionChanged from outside.
 */
#include "map/ui/mapview.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "core/paths.h"
#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/widgets.h"
#include "map/directions.h"
#include "regions/regiontable.h"
#include "regions/ui/regioncommands.h"
#include "search/texts.h"

namespace featherly {

MapView::MapView(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("mapView"));
    setProperty("helpContext", help::RangeMap);
    // Without tracking, Qt sends move events only while a button is down, and hovering would not
    // highlight a region.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Range map"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    back_ = new QLabel(this);
    back_->setObjectName(QStringLiteral("lblBack"));
    back_->setTextFormat(Qt::RichText);
    back_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    back_->setAutoFillBackground(false);
    back_->hide();
    connect(back_, &QLabel::linkActivated, this, [this] { goBack(); });
    // With no region name yet, known_ keeps its code of -1 and showSpecies fills it in later.
    if (!appState().regionName.empty()) known_ = currentRegion();
}

MapView::~MapView() = default;

// A failed read leaves map_ empty, so the next showSpecies tries the file again. After a success
// map_ is not replaced, and painter_ stays matched to it.
bool MapView::loadMap() {
    if (map_) return true;
    FileError error;
    auto map = readMapFile(dataPath(appState().programDirectory, MapFileName), &error);
    if (!map) {
        message_ = QStringLiteral("The map cannot be drawn.\n") + toQString(error.message());
        return false;
    }
    map_ = std::move(map);
    painter_ = std::make_unique<MapPainter>(*map_);
    return true;
}

void MapView::showSpecies(const SpeciesView& view) {
    title_ = toQString(view.name);
    if (known_.code < 0) known_ = currentRegion();
    if (!view.species) {
        // Nothing on display (a list of several names, none chosen): the bare outlines.
        range_ = SpeciesRange{};
        if (loadMap()) message_.clear();
        update();
        return;
    }
    if (loadMap()) {
        FileError error;
        if (readSpeciesRange(appState().programDirectory, view.species.dataRecord(), range_,
                             &error)) {
            message_.clear();
        } else {
            // Drops the range of the species before, so that its statuses cannot turn up in a
            // tooltip under the new title.
            range_ = SpeciesRange{};
            message_ =
                QStringLiteral("The statuses cannot be read.\n") + toQString(error.message());
        }
    }
    update();
}

QRectF MapView::mapArea() const { return QRectF(rect()).adjusted(2, 2, -2, -2); }

// Called before each use of the painter's geometry, so a resize needs no handler of its own.
void MapView::layOut() const {
    if (painter_) painter_->setArea(mapArea());
}

// The half pixel tests the centre of the pixel: (10, 20) is looked up at (10.5, 20.5).
int MapView::regionAt(QPoint point) const {
    if (!painter_) return -1;
    layOut();
    return painter_->regionAt(QPointF(point) + QPointF(0.5, 0.5));
}

// Markers are searched first, so a region that has one is pointed at there and not inside its
// outline. An unknown code gives the point (0, 0).
QPoint MapView::pointOf(int code) const {
    if (!painter_) return {};
    layOut();
    for (const auto& m : painter_->markers())
        if (m.code == code) return m.centre.toPoint();
    const RegionShape* shape = map_->find(code);
    return shape ? painter_->toDevice(shape->inside).toPoint() : QPoint();
}

QString MapView::toolTipAt(QPoint point) const {
    const int code = regionAt(point);
    if (code < 0) return {};
    QString text = QStringLiteral("<b>") + toQString(std::string(findRegion(code)->name)) +
                   QStringLiteral("</b>");
    // The statuses are indexed by region code. Blank lines are left out so the tooltip has no
    // gaps, and the text is escaped because the tooltip is rich text.
    for (const std::string& line : statusLines(range_.status[static_cast<size_t>(code)]))
        if (!line.empty()) text += QStringLiteral("<br>") + toQString(line).toHtmlEscaped();
    return text;
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1: a
    // widget 100 wide is framed on columns 0 to 99.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!message_.isEmpty() || !painter_) {
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    layOut();
    MapPaintOptions options;
    options.title = title_;
    const int code = appState().regionCode;
    options.currentRegion = code >= 0 && code < MapRegionCount ? code : -1;
    options.hoverRegion = hover_;
    painter_->paint(p, range_, options);
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight), 1, Qt::DotLine);
        p.setPen(focus);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

// Takes dx and dy as -1, 0 or 1, with y growing downwards. The first arrow only lands on the
// starting region; later ones ask regionInDirection, and a negative answer leaves everything as it
// was.
void MapView::moveKeyRegion(int dx, int dy) {
    if (!painter_ || !message_.isEmpty()) return;
    int from = keyRegion_;
    if (from < 0) {
        // The first arrow starts from the current region, or from Kansas in the middle of
        // the map when the current region is all of North America or a list of one's own.
        const int current = appState().regionCode;
        const RegionInfo* middle = findRegionByName("Kansas");
        from = current >= 0 && current < MapRegionCount ? current : middle ? middle->code : 0;
    } else {
        std::vector<RegionPlace> places;
        places.reserve(MapRegionCount);
        for (int code = 0; code < MapRegionCount; ++code) {
            const QPoint at = pointOf(code);
            places.push_back({code, double(at.x()), double(at.y())});
        }
        const int next = regionInDirection(places, from, dx, dy);
        if (next < 0) return;
        from = next;
    }
    keyRegion_ = from;
    hover_ = from;
    const QString tip = toolTipAt(pointOf(from));
    setAccessibleDescription(QTextDocumentFragment::fromHtml(tip).toPlainText());
    QToolTip::showText(mapToGlobal(pointOf(from)), tip, this);
    update();
}

// A handled key returns. One with nothing to act on, such as Enter before any arrow, breaks out to
// QWidget, which ignores it so that the parent may use it.
void MapView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            moveKeyRegion(-1, 0);
            return;
        case Qt::Key_Right:
            moveKeyRegion(1, 0);
            return;
        case Qt::Key_Up:
            moveKeyRegion(0, -1);
            return;
        case Qt::Key_Down:
            moveKeyRegion(0, 1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (keyRegion_ >= 0) {
                chooseRegion(keyRegion_);
                return;
            }
            break;
        case Qt::Key_Backspace:
            if (previous_.code >= 0) {
                goBack();
                return;
            }
            break;
        case Qt::Key_Escape:
            if (keyRegion_ >= 0) {
                keyRegion_ = hover_ = -1;
                QToolTip::hideText();
                update();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void MapView::focusOutEvent(QFocusEvent* event) {
    // When the focus comes back, the first arrow starts from the current region again.
    keyRegion_ = -1;
    QWidget::focusOutEvent(event);
    update();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const int code = regionAt(event->position().toPoint());
    setCursor(code >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Repaints only on crossing into another region, not on each pixel of movement.
    if (code != hover_) {
        hover_ = code;
        update();
    }
}

void MapView::leaveEvent(QEvent*) {
    hover_ = -1;
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int code = regionAt(event->position().toPoint());
    if (code >= 0) chooseRegion(code);
}

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

MapView::Previous MapView::currentRegion() {
    const AppState& state = appState();
    return {state.regionCode, state.regionName, state.customListPath};
}

void MapView::regionChanged() {
    const Previous now = currentRegion();
    // Keeps a notice about a change already recorded here from making the current region its own
    // back target.
    if (known_ == now) return;
    if (known_.code >= 0) previous_ = known_;
    known_ = now;
    showBackLink();
}

void MapView::chooseRegion(int code) {
    AppState& state = appState();
    // Choosing the current region again must not replace the back target with that same region.
    if (code == state.regionCode) return;
    // Recorded before the command runs: if it calls regionChanged on the way, known_ still holds
    // the old region and previous_ comes out the same.
    previous_ = known_ = currentRegion();
    selectFixedRegion(context_, state, code, this);
    known_ = currentRegion();
    showBackLink();
    update();
}

void MapView::goBack() {
    AppState& state = appState();
    // Copied because previous_ is about to be overwritten with the region being left. Going back
    // twice therefore swaps the two: from Texas to Ontario, then to Texas again.
    const Previous target = previous_;
    if (target.code < 0) return;
    previous_ = known_ = currentRegion();
    if (target.code == CustomRegionCode) {
        if (!openCustomListFile(context_, state, fromFilePath(target.customListPath), this))
            previous_ = target;  // the list is gone: the region stays, and so does the link
    } else {
        selectFixedRegion(context_, state, target.code, this);
    }
    known_ = currentRegion();
    showBackLink();
    update();
}

void MapView::showBackLink() {
    if (previous_.code < 0) {
        back_->hide();
        return;
    }
    // The label shows rich text, so the name is escaped. The handler ignores the href and calls
    // goBack for any link.
    back_->setText(QStringLiteral("<a href=\"back\">Back to ") +
                   toQString(previous_.name).toHtmlEscaped() + QStringLiteral("</a>"));
    back_->adjustSize();
    back_->move(8, 6);
    back_->show();
}

}  // namespace featherly
