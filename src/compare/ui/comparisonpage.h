#pragma once
// The comparison as one printed page: the species' pictures and names at the top, the rows
// below by kind. The same drawing serves the printer and the PDF
// file; it shrinks to fit, so the comparison never runs onto a second page.
#include <QRectF>
#include <QStringList>
#include <string>

#include "compare/comparison.h"

class QPainter;

namespace featherly {

// Draws `comparison` into `page` (device coordinates of the painter's device), as large as
// the page allows and centred across it.
void paintComparisonPage(QPainter& painter, const QRectF& page, const Comparison& comparison,
                         const std::string& regionName);

// The labels of the page's lines below the names, in order (each mark, the length and the
// status once).
QStringList comparisonPageLabels(const Comparison& comparison);

}  // namespace featherly
