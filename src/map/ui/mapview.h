#pragma once
// The "Map" view of the Search and Display window: the range map of the species on display,
// with the current region outlined. Hovering a region names it with the species' status
// there; clicking it makes it the current region, as the Region menu would, and a "Back to
// REGION" link returns to the region before. From the keyboard, the arrows move from region
// to region (each named with its status), Enter or Space chooses it and Backspace goes back.
#include <QWidget>
#include <memory>
#include <optional>

#include "map/paint/mappainter.h"
#include "search/ui/searchwindow.h"

class QLabel;

namespace featherly {

class WindowContext;

class MapView : public QWidget, public SpeciesSideView {
    Q_OBJECT
public:
    // `context` must outlive the view: its region commands show the region everywhere.
    explicit MapView(const WindowContext& context, QWidget* parent = nullptr);
    ~MapView() override;

    // SpeciesSideView
    QWidget* widget() override { return this; }
    void showSpecies(const SpeciesView& view) override;
    void regionChanged() override;

    // The region under a point of the widget (markers included), or -1.
    int regionAt(QPoint point) const;
    // Where a region shows on the widget: its marker or a point well inside it.
    QPoint pointOf(int code) const;
    // The tooltip over a point: the region's name and the species' status lines there.
    QString toolTipAt(QPoint point) const;
    // The message shown in place of the map when it cannot be drawn (empty when it can).
    QString message() const { return message_; }

    void chooseRegion(int code);
    void goBack();
    // The region the arrow keys have reached, or -1.
    int keyRegion() const { return keyRegion_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    const WindowContext& context_;
    bool loadMap();
    QRectF mapArea() const;
    void layOut() const;
    void showBackLink();
    void moveKeyRegion(int dx, int dy);

    std::optional<RegionMap> map_;
    std::unique_ptr<MapPainter> painter_;
    SpeciesRange range_;
    QString title_;
    QString message_;
    int hover_ = -1;
    int keyRegion_ = -1;
    QLabel* back_ = nullptr;
    // The region to go back to, and the current region as the map last knew it (a change by
    // the Region menu makes the one before it the region to go back to).
    struct Previous {
        int code = -1;
        std::string name;
        std::string customListPath;
        bool operator==(const Previous&) const = default;
    } previous_, known_;
    static Previous currentRegion();
};

}  // namespace featherly
