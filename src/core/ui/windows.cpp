#include "core/ui/windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "core/geometry.h"

namespace featherly {

namespace {

void warnMissing(const char* service) {
    qWarning("Featherly: %s asked for, but this window context has none", service);
}

class MissingGroupWindows : public GroupWindows {
public:
    void showGroupWindow(int) override { warnMissing("a field-mark window"); }
    void unloadGroupWindow(int) override { warnMissing("a field-mark window"); }
    void activateGroupWindow(int) override { warnMissing("a field-mark window"); }
    QWidget* groupWindow(int) const override {
        warnMissing("a field-mark window");
        return nullptr;
    }
};

class MissingSightings : public LoggedSightings {
public:
    void logSighting() override { warnMissing("the sightings log"); }
    bool isLogged(SpeciesId) override {
        warnMissing("the sightings log");
        return false;
    }
    bool anyLogged() override {
        warnMissing("the sightings log");
        return false;
    }
};

class MissingComparisons : public Comparisons {
public:
    void compareSpecies(const std::vector<SpeciesId>&) override { warnMissing("a comparison"); }
    void addToComparison(const std::vector<SpeciesId>&) override { warnMissing("a comparison"); }
};

class MissingHelp : public HelpTopics {
public:
    void showHelp(int) override { warnMissing("the help"); }
};

class MissingCommands : public FrameCommands {
public:
    void showTypeChooser() override { warnMissing("the search-type chooser"); }
    void showOptions() override { warnMissing("the options"); }
    void enableShowAll() override { warnMissing("Show All"); }
};

// The stand-ins hold nothing, so one of each serves every context.
template <class Missing>
Missing& missing() {
    static Missing stand;
    return stand;
}

}  // namespace

GroupWindows& WindowContext::groupWindows() const {
    return groupWindows_ ? *groupWindows_ : missing<MissingGroupWindows>();
}
LoggedSightings& WindowContext::sightings() const {
    return sightings_ ? *sightings_ : missing<MissingSightings>();
}
Comparisons& WindowContext::comparisons() const {
    return comparisons_ ? *comparisons_ : missing<MissingComparisons>();
}
HelpTopics& WindowContext::help() const { return help_ ? *help_ : missing<MissingHelp>(); }
FrameCommands& WindowContext::commands() const {
    return commands_ ? *commands_ : missing<MissingCommands>();
}

QWidget* WindowContext::openWindow(const std::string& kind) const {
    // Uses find, as operator[] would add an entry for an unknown kind and cannot be used on a
    // const context.
    const auto it = open_.find(kind);
    return it == open_.end() ? nullptr : it->second.data();
}

void WindowContext::setOpenWindow(const std::string& kind, QWidget* window) {
    open_[kind] = window;
}

void placeInFrame(const WindowContext& context, QWidget* outer) {
    auto* sub = qobject_cast<QMdiSubWindow*>(outer);
    QMdiArea* mdi = sub ? sub->mdiArea() : nullptr;
    if (!mdi) return;
    // Sub-windows are children of the viewport, so this rectangle and their geometries share one
    // coordinate system.
    const QRect visible = mdi->viewport()->rect();
    AreaRect anchor;
    if (SearchDisplay* search = context.search) {
        QWidget* work = search->widget();
        // The sub-window around the search display is what takes up room in the area, title bar
        // and border included.
        if (auto* workSub = qobject_cast<QMdiSubWindow*>(work->parentWidget())) work = workSub;
        // The window cannot be placed beside itself or beside a hidden one, and geometries compare
        // only between siblings. Otherwise the anchor stays as constructed.
        if (work != outer && work->isVisible() && work->parentWidget() == outer->parentWidget()) {
            const QRect g = work->geometry();
            anchor = {g.x(), g.y(), g.width(), g.height()};
        }
    }
    const AreaRect r = placeBeside({visible.x(), visible.y(), visible.width(), visible.height()},
                                   outer->width(), outer->height(), anchor);
    outer->setGeometry(r.left, r.top, r.width, r.height);
}

QWidget* showChildWindow(const WindowContext& context, QWidget* child) {
    if (QMdiArea* mdi = context.mdi) {
        QMdiSubWindow* sub = mdi->addSubWindow(child);
        // Closing the sub-window then destroys it together with the child inside, so pointers to
        // either become invalid.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return sub;
    }
    child->show();
    return child;
}

QWidget* showPlacedChildWindow(const WindowContext& context, QWidget* child, int width,
                               int height) {
    QWidget* shown = showChildWindow(context, child);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shown)) {
        // The size must be set before placeInFrame, which reads it to find the position. A child
        // shown outside an MDI area keeps its own size and place.
        sub->resize(width, height);
        placeInFrame(context, sub);
    }
    return shown;
}

void bringToFront(QWidget* child) {
    QWidget* outer = child->parentWidget() ? child->parentWidget() : child;
    // Activation goes through the area, which keeps track of its active sub-window; raising alone
    // would change just the stacking.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    outer->show();
    outer->raise();
}

void deleteChildWindow(QWidget* child) {
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    // Deleting the sub-window deletes the child it owns; deleting the child alone would leave an
    // empty frame in the area.
    delete (sub ? static_cast<QWidget*>(sub) : child);
}

}  // namespace featherly
