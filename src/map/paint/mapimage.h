#pragma once
// A species' range map as an image: what featherly-query writes and the printed guide places.
#include <QImage>
#include <QString>
#include <string>

#include "map/paint/mappainter.h"

namespace featherly {

// The whole map `width` pixels wide (height from the map's proportions), with legend and
// `title`.
QImage rangeMapImage(const RegionMap& map, const SpeciesRange& range, int width,
                     const QString& title, bool legend = true);

// `image` (Format_RGB32) as a PNG: true colour, rows unfiltered and deflated at the fastest
// level. A map is large areas of flat colour, which this packs smaller than Qt's own writer
// (every filter tried on every row, default level) does and in about a third of its time.
// False when the encoder fails.
bool encodeMapPng(const QImage& image, std::string& png);

// A Qt Gui application for a command-line program that draws: the offscreen platform unless
// the caller chose another, created once and kept for the run.
void ensureGuiApplication();

}  // namespace featherly
