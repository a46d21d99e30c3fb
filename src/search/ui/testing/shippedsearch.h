#pragma once
// What the window tests over the shipped data set share: the data set's folder, which CMake
// hands every test (a test without it fails, as it would find nothing to test), and a Search
// and Display window loaded from it with the real field-mark windows behind it. A test class
// derives from ShippedSearch and calls its steps from initTestCase, init and cleanup.
#include <QTest>
#include <string>

#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/groupwindows.h"
#include "search/ui/searchwindow.h"

namespace featherly::testing {

class ShippedSearch {
public:
    enum class Visible { Shown, Hidden };

protected:
    // initTestCase: the shipped data set's folder.
    void findShippedData() {
        dir_ = qEnvironmentVariable("FEATHERLY_PROGRAM_DIR").toStdString();
        QVERIFY2(!dir_.empty(), "FEATHERLY_PROGRAM_DIR is not set");
    }

    // init: the program's state as at start-up, over the shipped data set; a Search and
    // Display window loaded and known to the other windows through the context; the
    // field-mark windows provided.
    void openSearchWindow(Visible visible = Visible::Shown) {
        appState() = AppState{};
        appState().programDirectory = dir_;
        search_ = new SearchWindow(context_);
        context_.search = search_;
        search_->Form_Load();
        if (visible == Visible::Shown) search_->show();
        context_.provide(&groups_);
    }

    // cleanup: every field-mark window unloaded, the Search and Display window gone and the
    // live counts off, so that the next test starts from nothing.
    void closeSearchWindow() {
        for (int t = 2; t <= 14; ++t) groups_.unloadGroupWindow(t);
        delete search_;
        search_ = nullptr;
        groups_.setLiveCounter({});
    }

    std::string dir_;
    WindowContext context_;
    GroupWindowTable groups_{context_};
    SearchWindow* search_ = nullptr;
};

}  // namespace featherly::testing
