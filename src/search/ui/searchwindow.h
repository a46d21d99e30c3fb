#pragma once
// frmSearch, "Search and Display": the work window of the program.
#include <QWidget>

#include "core/ui/windows.h"

class QListWidget;
class QLabel;
class QToolButton;

namespace featherly {

class SearchWindow : public QWidget, public SearchDisplay {
    Q_OBJECT
public:
    explicit SearchWindow(QWidget* parent = nullptr);

    // The load step: settings, region, species index, the start-up picture list.
    void Form_Load();

    void clearList() override;
    void addEntry(const QString& indexName) override;
    void setEntries(const QStringList& indexNames) override;
    int entryCount() const override;
    void setMatchCount(int count) override;
    void setSearchTypeCaption(const QString& caption) override;
    void setRegionCaption(const QString& caption) override;
    void setSearchEnabled(bool enabled) override;
    void setMarksEnabled(bool enabled) override;
    void pressSearch() override;
    void activate() override;
    void focusList() override;
    QWidget* widget() override { return this; }

private:
    QListWidget* lstMain_ = nullptr;
    QLabel* lblmatchNum_ = nullptr;
    QLabel* lblSearchType_ = nullptr;
    QLabel* lblRegion_ = nullptr;
    QToolButton* cmdSearch_ = nullptr;
    QToolButton* cmdMarks_ = nullptr;
};

}  // namespace featherly
