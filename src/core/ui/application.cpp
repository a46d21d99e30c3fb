/*
 * Both settings hold for the whole process, not for a single window.
 */
#include "core/ui/application.h"

#include <QApplication>
#include <QThreadPool>

namespace featherly {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Featherly"));
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace featherly
