#pragma once
// Helpers for the region and options window tests: a stand-in for the Search and Display
// window, a winstat.dat whose every field names its own offset, and a way to act on a modal
// dialog while the command that opened it waits. Header-only, used by the QtTest programs.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "core/ui/windows.h"

namespace featherly::testing {

class FakeSearchDisplay : public SearchDisplay {
public:
    QString regionCaption;
    int regionCaptionChanges = 0;

    void clearList() override {}
    void addEntry(const QString&) override {}
    void setEntries(const QStringList&) override {}
    int entryCount() const override { return 0; }
    void setMatchCount(int) override {}
    void setSearchTypeCaption(const QString&) override {}
    void setRegionCaption(const QString& caption) override {
        regionCaption = caption;
        ++regionCaptionChanges;
    }
    void setSearchEnabled(bool) override {}
    void setMarksEnabled(bool) override {}
    void pressSearch() override {}
    void activate() override {}
    void focusList() override {}
    QWidget* widget() override { return nullptr; }
};

// A valid status string of three entries that stands for the number v (below 135^3), so
// that a status names where it came from and still passes the status-string check.
inline std::string numberedStatus(unsigned v) {
    static const char Abundance[] = "CFURX", Status[] = "PpSsWwTVR", Qualifier[] = "LI-";
    std::string text;
    for (int entry = 0; entry < 3; ++entry, v /= 135) {
        const unsigned d = v % 135;
        text += Abundance[d / 27];
        text += Status[d / 3 % 9];
        text += Qualifier[d % 3];
    }
    return text;
}

// The field at byte `offset` of record n: distinct for every field and record.
inline std::string winstatField(size_t offset, int n) {
    return numberedStatus(static_cast<unsigned>(offset / 9 * 1000 + static_cast<size_t>(n)));
}

inline std::string listStatus(int n) { return numberedStatus(70000u + static_cast<unsigned>(n)); }

inline bool writeWinstat(const std::string& directory, int records = SpeciesCount) {
    std::vector<uint8_t> bytes;
    for (int n = 1; n <= records; ++n)
        for (size_t offset = 0; offset < RegionStatusRecord::Size; offset += 9) {
            const std::string f = winstatField(offset, n);
            bytes.insert(bytes.end(), f.begin(), f.end());
        }
    return writeFileAtomically(dataPath(directory, files::RegionStatus), bytes, nullptr);
}

inline bool writeList(const std::string& path, int records = SpeciesCount) {
    std::vector<uint8_t> bytes;
    for (int n = 1; n <= records; ++n) {
        const std::string s = listStatus(n);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return writeFileAtomically(path, bytes, nullptr);
}

// Runs `act` on the first modal widget of type W to appear (polling, so that it runs inside
// the modal wait of the command under test). Gives up after a minute of clock time, closing
// whatever is modal then, so that a failing test cannot hang; the limit is wall time, since on
// a loaded machine a file dialog can take seconds to appear.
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
        } else if (clock->elapsed() > 60000) {
            timer->stop();
            timer->deleteLater();
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    timer->start();
}

// Watches for message boxes while a command runs, records their texts and answers them.
class MessageBoxWatch {
public:
    MessageBoxWatch() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text());
                box->accept();
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

}  // namespace featherly::testing
