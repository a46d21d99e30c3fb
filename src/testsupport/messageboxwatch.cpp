/*
 * A timer ticking every 10 ms inside the box's own event loop notes the text of the active message
 * box and closes it, so the waiting command can continue.
 */
#include "testsupport/messageboxwatch.h"

#include <QApplication>
#include <QMessageBox>

namespace featherly::testing {

MessageBoxWatch::MessageBoxWatch(Answer answer) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(box->text());
            if (answer == Answer::Accept)
                box->accept();
            else
                box->close();
        }
    });
    timer_.start();
}

}  // namespace featherly::testing
