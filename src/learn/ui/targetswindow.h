#pragma once
// "Targets": the species of the current region and the chosen seasons that are not yet on
// the life, year or region list of the log, commonest first, with the range map of the one
// selected beside them. A double-click shows the species in the Search and Display window;
// Print… and Export PDF… give the region's checklist.
#include <QWidget>
#include <vector>

#include "core/species.h"
#include "learn/checklist.h"
#include "learn/targets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;

namespace featherly {

class LogSession;
class WindowContext;

class TargetsWindow : public QWidget {
    Q_OBJECT
public:
    TargetsWindow(WindowContext& context, LogSession& session, QWidget* parent = nullptr);

    // The open window, or a new one shown in the frame.
    static TargetsWindow* showWindow(WindowContext& context, LogSession& session);

    QTreeWidget* list() const { return list_; }
    QLabel* map() const { return map_; }
    const std::vector<Target>& targets() const { return targets_; }
    // Writes the region's checklist, ticked from the chosen list, to `path`; false after a
    // message naming the file.
    bool exportPdf(const QString& path);

public slots:
    void reload();  // the log, the region or a choice changed

private:
    TargetList chosenList() const;
    SeenSpecies seen(TargetList list);
    // The region's checklist with the chosen list's species ticked, for printing and the PDF.
    Checklist currentChecklist();
    void showMap();
    void print();

    WindowContext& context_;
    LogSession& session_;
    QComboBox* listChoice_ = nullptr;
    QCheckBox* summer_ = nullptr;
    QCheckBox* migration_ = nullptr;
    QCheckBox* winter_ = nullptr;
    QComboBox* group_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* map_ = nullptr;
    std::vector<Target> targets_;
};

// Adds "&Targets…" to the frame's Sightings menu.
void addTargetsCommand(QMenu* sightings, WindowContext& context, LogSession& session);

}  // namespace featherly
