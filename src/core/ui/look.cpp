#include "core/ui/look.h"

#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QTimer>

#include "core/ui/twips.h"

namespace featherly {

namespace {

// The design's faces in the order they are wanted.
const QStringList& designFamilies() {
    static const QStringList families{
        QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    return families;
}

// The first of them this machine has, looked up once. Given the whole list, every new font
// would try the missing faces in turn first, each a search of the font configuration; the
// face chosen is the same.
const QString& installedDesignFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& wanted : designFamilies())
            for (const QString& f : installed)
                if (f.compare(wanted, Qt::CaseInsensitive) == 0) return f;
        return QString();
    }();
    return family;
}

}  // namespace

QLabel* noteLabel(QWidget* parent, const char* objectName) {
    auto* note = new QLabel(parent);
    note->setObjectName(QString::fromLatin1(objectName));
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note->setFrameShape(QFrame::StyledPanel);
    note->setMargin(4);
    note->hide();
    return note;
}

QFont designFont(double points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    if (const QString& family = installedDesignFamily(); !family.isEmpty())
        font.setFamilies({family});
    else
        font.setFamilies(designFamilies());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
    if (role == QPalette::Window || role == QPalette::Base) widget->setAutoFillBackground(true);
}

void paintText(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
    p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    widget->setPalette(p);
}

QLabel* placedLabel(const QString& text, QWidget* parent, int left, int top, int width, int height,
                    Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    placeTwips(label, left, top, width, height);
    return label;
}

QLabel* plainLabel(const QString& text, QWidget* parent, int left, int top, int width, int height,
                   Qt::Alignment align) {
    QLabel* label = placedLabel(text, parent, left, top, width, height, align);
    label->setTextFormat(Qt::PlainText);
    return label;
}

namespace {

class KeyboardFocusShown : public QObject {
public:
    explicit KeyboardFocusShown(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowActivate) {
            // After the activation has placed the focus, which clears the mark's flag.
            QTimer::singleShot(0, window_, [w = window_] {
                w->setAttribute(Qt::WA_KeyboardFocusChange);
                if (QWidget* focus = w->focusWidget()) focus->update();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

}  // namespace

void setUpDialog(QDialog* dialog, const char* objectName, const QString& caption,
                 DialogFrame frame) {
    if (objectName) dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (frame == DialogFrame::Fixed) flags |= Qt::MSWindowsFixedSizeDialogHint;
    dialog->setWindowFlags(flags);
    dialog->setModal(true);
    paintRole(dialog, QPalette::Window, PanelGrey);
    // A dialog opened from the menu or by a click has had no Tab yet, and the style draws the
    // focus mark only after one: mark the chosen option at once, so that the keyboard user
    // sees where the arrows and Space will act.
    dialog->installEventFilter(new KeyboardFocusShown(dialog));
}

QFont shrunkToFit(QFont font, double smallest, const std::function<bool(const QFont&)>& fits) {
    while (font.pointSizeF() > smallest && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

}  // namespace featherly
