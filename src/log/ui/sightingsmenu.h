#pragma once
// The frame's Sightings menu, and the hooks through which the Search and Display window logs
// a sighting and marks the species of the log.
class QMainWindow;
class QMenu;

namespace featherly {

// Adds "&Sightings" to the frame's menu bar: Log sighting… (Ctrl+L), Log a checklist…,
// Sightings window, Import eBird CSV…, Export eBird CSV…. Returns the menu.
QMenu* addSightingsMenu(QMainWindow* frame);

// Fills windows().logSighting and windows().isLogged, and redraws the result list's marks
// whenever the log changes.
void connectSightingsLog();

}  // namespace featherly
