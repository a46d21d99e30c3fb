#pragma once
// Opening, closing and raising the thirteen field-mark windows by search type number.
#include <QPointer>
#include <map>

#include "core/ui/windows.h"
#include "fieldmarks/ui/fieldmarkwindow.h"

namespace featherly {

struct GroupInfo;

// The open field-mark window of each search type, as the other windows reach them through
// their context. The owner provides it to `context`, which must outlive it.
class GroupWindowTable : public GroupWindows {
public:
    explicit GroupWindowTable(WindowContext& context);
    ~GroupWindowTable() override;
    GroupWindowTable(const GroupWindowTable&) = delete;
    GroupWindowTable& operator=(const GroupWindowTable&) = delete;

    // The counter every window opened from now on shows its live counts with.
    void setLiveCounter(LiveCounter counter) { liveCounter_ = std::move(counter); }

    void showGroupWindow(int searchType) override;
    void unloadGroupWindow(int searchType) override;
    void activateGroupWindow(int searchType) override;
    QWidget* groupWindow(int searchType) const override;

private:
    FieldMarkWindow* openWindow(int searchType) const;

    WindowContext& context_;
    LiveCounter liveCounter_;
    // A window leaves the table as soon as it unloads, even though Qt deletes it a moment
    // later.
    mutable std::map<int, QPointer<FieldMarkWindow>> open_;
};

// A new, unopened window of `group`: the songbird, shorebird, other-bird or owl window, or
// the list-based window of the other nine groups.
FieldMarkWindow* createGroupWindow(WindowContext& context, const GroupInfo& group);

}  // namespace featherly
