#include "core/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/geometry.h"

namespace featherly {

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int px(int twips) { return twipsToPixels(twips, screenDpi()); }

QRect pxRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(pxRect(left, top, width, height));
}

void centreWindow(QWidget* window, int widthTwips, int heightTwips, int raise) {
    const int w = px(widthTwips);
    const int h = px(heightTwips);
    QSize area;
    if (window->parentWidget() && !window->isWindow()) {
        area = window->parentWidget()->size();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry().size();
    } else {
        area = QSize(1280, 1024);
    }
    // The outer size includes the title bar and border; the frame adds them for a top-level
    // window, so the client is made smaller by what the frame will take.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int extraW = window->isVisible() ? frame.width() - inner.width() : 0;
    const int extraH = window->isVisible() ? frame.height() - inner.height() : 0;
    const TwipsRect r = centred(area.width(), area.height(), w, h, px(raise));
    window->resize(w - extraW, h - extraH);
    window->move(r.left < 0 ? 0 : r.left, r.top < 0 ? 0 : r.top);
}

}  // namespace featherly
