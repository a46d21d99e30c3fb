#pragma once
// The printed checklist: US Letter pages, three columns of species under family headings,
// each with a tick box and its abundance in summer, migration and winter. One painter serves
// the printer and the PDF file, so what is printed is what is exported.
#include <QByteArray>
#include <QPagedPaintDevice>
#include <QString>
#include <string>

#include "core/recordfile.h"
#include "learn/checklist.h"

namespace featherly {

// What the ticks stand for: "the life list", "the 2025 list", "the Ontario list".
struct ChecklistTitle {
    QString region;  // "Ontario"
    QString list;    // "life list"
};

// Paints the checklist on `device` (a QPdfWriter or a QPrinter set up by the caller for
// Letter paper); returns the number of pages.
int paintChecklist(QPagedPaintDevice& device, const Checklist& checklist,
                   const ChecklistTitle& title);

// The checklist as a PDF document.
QByteArray checklistPdf(const Checklist& checklist, const ChecklistTitle& title, int* pages);

// Writes the PDF to `path` through the one atomic writer: a failed write keeps what was there.
bool writeChecklistPdf(const std::string& path, const Checklist& checklist,
                       const ChecklistTitle& title, int* pages, FileError* error);

}  // namespace featherly
