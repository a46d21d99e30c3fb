#pragma once
// The frame's Sightings menu, and the hooks through which the Search and Display window logs
// a sighting and marks the species of the log.
class QMainWindow;
class QMenu;

namespace featherly {

class LogSession;

// Adds "&Sightings" to the frame's menu bar: Log sighting… (Ctrl+L), Log a checklist…,
// Sightings window, Import eBird CSV…, Export eBird CSV…. Returns the menu. Its commands use
// `session`, which must outlive the frame.
QMenu* addSightingsMenu(QMainWindow* frame, LogSession& session);

// Fills windows().logSighting and windows().isLogged from `session`, and redraws the result
// list's marks whenever its log changes.
void connectSightingsLog(LogSession& session);

}  // namespace featherly
