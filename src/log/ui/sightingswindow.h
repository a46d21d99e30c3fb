#pragma once
// "Sightings": the log in a child window of the frame. The Log page is a sortable table of
// every sighting with a filter (species, dates, region, year) and the commands to log, edit,
// delete and undo a delete; the Life List, Year List and Region List pages show the first
// sighting of each species in taxonomic order with the count of species. A double-click on a
// species shows it in the Search and Display window. Changes another program makes to the log
// are seen within a few seconds. A log the user cannot change is shown as it is, with a note
// naming it and the commands that change it off.
#include <QWidget>

class QComboBox;
class QDateEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace featherly {

class LogSession;
class WindowContext;
class SightingFilterModel;
class SightingTableModel;

class SightingsWindow : public QWidget {
    Q_OBJECT
public:
    // `context` and `session` must outlive the window.
    SightingsWindow(WindowContext& context, LogSession& session, QWidget* parent = nullptr);

    // The open window, or a new one shown in the frame.
    static SightingsWindow* showWindow(WindowContext& context, LogSession& session);

    QTableView* table() const { return table_; }
    SightingTableModel* model() const { return model_; }
    SightingFilterModel* filter() const { return filter_; }

public slots:
    void reload();  // reads the log again

private:
    QWidget* buildLogPage();
    QWidget* buildListPage(const QString& name, QComboBox** chooser, QTreeWidget** list,
                           QLabel** count);
    void fillLists();
    void fillList(QTreeWidget* list, QLabel* count, const QString& scope, int year,
                  const std::string& region);
    void applyFilter();
    void updateButtons();
    qlonglong currentId() const;

    WindowContext& context_;
    LogSession& session_;
    QTabWidget* tabs_ = nullptr;
    SightingTableModel* model_ = nullptr;
    SightingFilterModel* filter_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* species_ = nullptr;
    QCheckBox* dates_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* region_ = nullptr;
    QComboBox* year_ = nullptr;
    QLabel* shown_ = nullptr;
    QLabel* readOnly_ = nullptr;
    QPushButton* log_ = nullptr;
    QPushButton* checklist_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* undo_ = nullptr;
    QTreeWidget* life_ = nullptr;
    QLabel* lifeCount_ = nullptr;
    QComboBox* yearChooser_ = nullptr;
    QTreeWidget* yearList_ = nullptr;
    QLabel* yearCount_ = nullptr;
    QComboBox* regionChooser_ = nullptr;
    QTreeWidget* regionList_ = nullptr;
    QLabel* regionCount_ = nullptr;
};

}  // namespace featherly
