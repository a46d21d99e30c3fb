#pragma once
// What the windows and the print module (featherly-print.so, beside the drawing and sound
// modules) share. The module alone links Qt Print Support, which start-up never needs: the
// print dialog and the printer come from it on the first Print. Built with the program, so
// the interface may be C++; its version refuses a module of another build.
#include <QRectF>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace featherly::printing {

inline constexpr int InterfaceVersion = 1;
// The module's one exported function, `extern "C" const void* featherlyPrintModule()`,
// returns its Module (see core/ui/modules.h).
inline constexpr const char* EntryPoint = "featherlyPrintModule";
inline constexpr const char* ModuleFileName = "featherly-print.so";

struct Job {
    QString documentName;
    bool landscape = false;
    bool fullPage = false;  // the page's rectangle is the whole sheet, margins the painter's
};

// Paints on the printer the user chose; `page` is the printable rectangle in device pixels,
// from (0, 0). False when nothing could be painted.
using Paint = std::function<bool(QPagedPaintDevice& printer, const QRectF& page)>;

enum class Outcome { Printed, Cancelled, Failed };

struct Module {
    int version;
    // Shows the print dialog over `parent` (modal) and, when the user accepts, paints.
    Outcome (*print)(QWidget* parent, const Job& job, const Paint& paint);
};

}  // namespace featherly::printing
