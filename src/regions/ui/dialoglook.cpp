#include "regions/ui/dialoglook.h"

#include <QDialog>
#include <QToolButton>

#include "core/ui/widgets.h"

namespace featherly {

void makeGreyDialog(QDialog* dialog, const char* objectName, const QString& caption) {
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    QPalette grey = dialog->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    dialog->setPalette(grey);
    dialog->setAutoFillBackground(true);
}

QToolButton* makeCommandButton(const QString& caption, const QString& iconFile,
                               const char* objectName, QWidget* parent, int left, int top) {
    QToolButton* button = makePictureButton(caption, iconFile, parent, left, top, 960, 645);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace featherly
