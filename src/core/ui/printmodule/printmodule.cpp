// The print module: the print dialog and the printer of the Compare and Targets windows, kept
// out of the program so that Qt Print Support loads only when something is first printed.
#include "core/ui/printmodule.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace {

using featherly::printing::Outcome;

Outcome print(QWidget* parent, const featherly::printing::Job& job,
              const featherly::printing::Paint& paint) {
    QPrinter printer(QPrinter::HighResolution);
    if (job.landscape) printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(job.fullPage);
    printer.setDocName(job.documentName);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return Outcome::Cancelled;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    return paint(printer, page.translated(-page.topLeft())) ? Outcome::Printed : Outcome::Failed;
}

const featherly::printing::Module module{featherly::printing::InterfaceVersion, &print};

}  // namespace

extern "C" Q_DECL_EXPORT const void* featherlyPrintModule() { return &module; }
