#include "map/ui/mapview.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "core/paths.h"
#include "core/state.h"
#include "core/ui/widgets.h"
#include "regions/regiontable.h"
#include "regions/ui/regioncommands.h"
#include "search/texts.h"

namespace featherly {

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mapView"));
    setProperty("helpContext", MapHelpContext);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    back_ = new QLabel(this);
    back_->setObjectName(QStringLiteral("lblBack"));
    back_->setTextFormat(Qt::RichText);
    back_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    back_->setAutoFillBackground(false);
    back_->hide();
    connect(back_, &QLabel::linkActivated, this, [this] { goBack(); });
}

MapView::~MapView() = default;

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
    if (loadMap()) {
        FileError error;
        if (readSpeciesRange(appState().programDirectory, view.dataRecord, range_, &error)) {
            message_.clear();
        } else {
            range_ = SpeciesRange{};
            message_ =
                QStringLiteral("The statuses cannot be read.\n") + toQString(error.message());
        }
    }
    update();
}

QRectF MapView::mapArea() const { return QRectF(rect()).adjusted(2, 2, -2, -2); }

void MapView::layOut() const {
    if (painter_) painter_->setArea(mapArea());
}

int MapView::regionAt(QPoint point) const {
    if (!painter_) return -1;
    layOut();
    return painter_->regionAt(QPointF(point) + QPointF(0.5, 0.5));
}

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
    for (const std::string& line : statusLines(range_.status[static_cast<size_t>(code)]))
        if (!line.empty()) text += QStringLiteral("<br>") + toQString(line).toHtmlEscaped();
    return text;
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(128, 128, 128));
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
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const int code = regionAt(event->position().toPoint());
    setCursor(code >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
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

void MapView::chooseRegion(int code) {
    AppState& state = appState();
    if (code == state.regionCode) return;
    previous_ = {state.regionCode, state.regionName, state.customListPath};
    selectFixedRegion(state, code, this);
    showBackLink();
    update();
}

void MapView::goBack() {
    AppState& state = appState();
    const Previous target = previous_;
    if (target.code < 0) return;
    previous_ = {state.regionCode, state.regionName, state.customListPath};
    if (target.code == CustomRegionCode) {
        if (!openCustomListFile(state, QString::fromStdString(target.customListPath), this))
            previous_ = target;  // the list is gone: the region stays, and so does the link
    } else {
        selectFixedRegion(state, target.code, this);
    }
    showBackLink();
    update();
}

void MapView::showBackLink() {
    if (previous_.code < 0) {
        back_->hide();
        return;
    }
    back_->setText(QStringLiteral("<a href=\"back\">Back to ") +
                   toQString(previous_.name).toHtmlEscaped() + QStringLiteral("</a>"));
    back_->adjustSize();
    back_->move(8, 6);
    back_->show();
}

}  // namespace featherly
