/*
 * Gives command buttons one common size, object name and focus policy.
 */
#include "regions/ui/dialoglook.h"

#include <QDialog>
#include <QToolButton>

#include "core/ui/widgets.h"

namespace featherly {

QToolButton* makeCommandButton(const QString& caption, const QString& iconFile,
                               const char* objectName, QWidget* parent, int left, int top) {
    QToolButton* button = makePictureButton(caption, iconFile, parent, left, top, 960, 645);
    button->setObjectName(QString::fromLatin1(objectName));
    // StrongFocus takes focus by Tab and by click; a plain QToolButton takes it by Tab only.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace featherly
