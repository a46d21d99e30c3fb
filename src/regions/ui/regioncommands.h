#pragma once
// The Region menu's commands, the Options button's dialog, and the start-up step that fills
// the status table for the restored region. All of them work on appState() and show the
// region's name in the Search and Display window (the context's `search`) when it is open.
#include <QString>

#include "core/state.h"

class QWidget;

namespace featherly {

class WindowContext;

void miProv_Click(const WindowContext& context, QWidget* parent);
void miState_Click(const WindowContext& context, QWidget* parent);
void miNorth_Click(const WindowContext& context);
void miCanada_Click(const WindowContext& context);
void miLower_Click(const WindowContext& context);
// Chooses a list in a file dialog ("Custom Lists (*.lst)"); a cancelled dialog does nothing.
void mnuCustom_Click(const WindowContext& context, QWidget* parent);
// Search and Display's Options button.
void showOptionsDialog(const WindowContext& context, QWidget* parent);

// Makes the fixed region `code` current: code, name and caption first, then its statuses from
// winstat.dat under the hourglass. When winstat.dat cannot be read every status is blank and
// a message box names the file.
void selectFixedRegion(const WindowContext& context, AppState& state, int code, QWidget* parent);

// Makes the custom list at `path` the current region, as chosen from the menu. A list that
// cannot be read leaves the region entirely as it was and says so in a message box naming
// the file; returns whether the list was taken.
bool openCustomListFile(const WindowContext& context, AppState& state, const QString& path,
                        QWidget* parent);

// The start-up step after the settings are restored: fills state.regionStatus for
// state.regionCode (the custom list at customListPath for code 100; when that list cannot be
// read, its message and then North America) and shows the region's name as the caption.
void fillRegionStatusAtStartup(const WindowContext& context, AppState& state, QWidget* parent);

}  // namespace featherly
