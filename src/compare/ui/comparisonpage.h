#pragma once
// The comparison as one printed page: the species' pictures, names, sizes, families and
// statuses at the top, the rows below by kind. The same drawing serves the printer and the PDF
// file; it shrinks to fit, so the comparison never runs onto a second page.
#include <QRectF>
#include <string>

#include "compare/comparison.h"

class QPainter;

namespace featherly {

// Draws `comparison` into `page` (device coordinates of the painter's device).
void paintComparisonPage(QPainter& painter, const QRectF& page, const Comparison& comparison,
                         const std::string& regionName);

}  // namespace featherly
