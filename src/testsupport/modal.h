#pragma once
// Acting on a modal dialog while the command that opened it waits in its event loop.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace featherly::testing {

// How long a watch waits for its dialog before it gives up, in clock time: on a loaded machine
// a file dialog can take seconds to appear, and a count of timer ticks runs slow there.
inline constexpr int ModalPatienceMs = 60000;

// Runs `act` on the first modal widget of type W to appear (polling, so that it runs inside
// the modal wait of the command under test) and sets *done when it ran. Gives up after
// ModalPatienceMs, closing whatever is modal then, so that a failing test cannot hang.
template <class W>
void whenModal(std::function<void(W*)> act, bool* done = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=]() {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            if (done) *done = true;
            act(w);
        } else if (clock->elapsed() > ModalPatienceMs) {
            timer->stop();
            timer->deleteLater();
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    timer->start();
}

}  // namespace featherly::testing
