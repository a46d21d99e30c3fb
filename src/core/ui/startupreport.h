#pragma once
// The start-up figures scripts/bench.sh compares with a bare Qt program: the time from the
// application object to the first paint of a window, and the resident memory then. Only a run
// with FEATHERLY_STARTUP_REPORT set reports (one line on standard output) and quits; the
// program and the bare program use the same code, so their figures are taken alike.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace featherly {

// Resident memory of this process in KiB, from /proc; 0 where that cannot be read.
inline long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Bytes this process has read through read calls so far (the data files, fonts, settings;
// not the libraries, which are mapped), in KiB, from /proc; 0 where that cannot be read.
inline long readKilobytes() {
    std::ifstream io("/proc/self/io");
    std::string line;
    while (std::getline(io, line))
        if (line.rfind("rchar:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10) / 1024;
    return 0;
}

inline bool startupReportWanted() { return std::getenv("FEATHERLY_STARTUP_REPORT") != nullptr; }

// Waits for the first paint of `watched`, then runs `afterwards` (if any), prints
// "startup_ms=... rss_kb=... read_kb=... [after_...]" and quits the event loop.
class StartupReport : public QObject {
public:
    StartupReport(const QElapsedTimer& sinceApplication, QWidget* watched,
                  std::function<void()> afterwards = {})
        : since_(sinceApplication), afterwards_(std::move(afterwards)) {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            watched->removeEventFilter(this);
            // After this paint has finished: the figure includes the whole first paint.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report() {
        const double startupMs = static_cast<double>(since_.nsecsElapsed()) / 1e6;
        const long startupKb = residentKilobytes();
        const long readKb = readKilobytes();
        std::printf("startup_ms=%.3f rss_kb=%ld read_kb=%ld", startupMs, startupKb, readKb);
        if (afterwards_) {
            QElapsedTimer t;
            t.start();
            afterwards_();
            std::printf(" after_ms=%.3f after_rss_kb=%ld after_read_kb=%ld",
                        static_cast<double>(t.nsecsElapsed()) / 1e6, residentKilobytes(),
                        readKilobytes());
        }
        std::printf("\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    const QElapsedTimer& since_;
    std::function<void()> afterwards_;
    bool painted_ = false;
};

}  // namespace featherly
