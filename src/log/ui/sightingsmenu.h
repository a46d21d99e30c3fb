#pragma once
// The frame's Sightings menu, and the sightings log as the Search and Display window uses it
// to log a sighting and to mark the species of the log.
#include <QObject>

#include "core/ui/windows.h"

class QMainWindow;
class QMenu;

namespace featherly {

class LogSession;

// The log of `session` as the windows of `context` use it; its changes redraw the result
// list's marks. The owner provides it to `context`; both must outlive it.
class LogSightings : public QObject, public LoggedSightings {
    Q_OBJECT
public:
    LogSightings(WindowContext& context, LogSession& session);

    // The record-a-sighting dialog for the species on display, over the frame.
    void logSighting() override;
    bool isLogged(SpeciesId species) override;
    bool anyLogged() override;

private:
    WindowContext& context_;
    LogSession& session_;
};

// Adds "&Sightings" to the frame's menu bar: Log sighting… (Ctrl+L), Log a checklist…,
// Sightings window, Import eBird CSV…, Export eBird CSV…. Returns the menu. Its commands use
// `context` and `session`, which must outlive the frame.
QMenu* addSightingsMenu(QMainWindow* frame, WindowContext& context, LogSession& session);

}  // namespace featherly
