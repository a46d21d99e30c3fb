#pragma once
// Opens a file Featherly was given at start-up: a custom list becomes the region for the run
// (checked as one chosen from the Region menu; File > Save settings keeps it), an eBird CSV
// file goes to the import, with its outcome shown as the Sightings menu's import shows it.
class QString;
class QWidget;

namespace featherly {

class LogSession;
class WindowContext;
void openDocument(const WindowContext& context, LogSession& log, QWidget* parent,
                  const QString& path);

}  // namespace featherly
