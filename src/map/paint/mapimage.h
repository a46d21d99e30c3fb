#pragma once
// A species' range map as an image: what featherly-query writes and the printed guide places.
#include <QImage>
#include <QString>

#include "map/paint/mappainter.h"

namespace featherly {

// The whole map `width` pixels wide (height from the map's proportions), with legend and
// `title`.
QImage rangeMapImage(const RegionMap& map, const SpeciesRange& range, int width,
                     const QString& title, bool legend = true);

// A Qt Gui application for a command-line program that draws: the offscreen platform unless
// the caller chose another, created once and kept for the run.
void ensureGuiApplication();

}  // namespace featherly
