#pragma once
// frmSearch, "Search and Display": the work window. It holds the result list of every kind of
// search and shows the selected species: picture with its caption, recording, and either its
// family, size and regional status (Abundance view) or its account (Data view), all as
// describeEntry gives them.
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/recordfile.h"
#include "core/ui/windows.h"
#include "search/engine.h"
#include "search/plumages.h"
#include "search/speciesview.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTabBar;
class QTextEdit;
class QToolButton;

namespace featherly {

// A further view of the species on display, provided by a layer above this one (the range
// map): the window shows it beside its controls while the user has chosen it.
class SpeciesSideView {
public:
    virtual ~SpeciesSideView() = default;
    virtual QWidget* widget() = 0;
    // The species on display, or the current region, has changed. A view whose dataRecord
    // is 0 means no species is on display.
    virtual void showSpecies(const SpeciesView& view) = 0;
    // The current region has changed, by whatever command.
    virtual void regionChanged() {}
};

class SearchWindow : public QWidget, public SearchDisplay {
    Q_OBJECT
public:
    // `context` must outlive the window; the window is its `search` while it exists, once
    // the creator has made it so.
    explicit SearchWindow(WindowContext& context, QWidget* parent = nullptr);
    ~SearchWindow() override;

    // The load step: settings, region, species index, the start-up picture list.
    void Form_Load();

    // SearchDisplay
    void clearList() override;
    void addEntry(SpeciesId species) override;
    void setEntries(const std::vector<SpeciesId>& species) override;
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
    void displaySpecies(SpeciesId species) override;
    SpeciesId displayedSpecies() const override { return view_.species; }
    int displayedPicture() const override { return view_.species ? pictureIndex_ : 0; }
    void refreshLoggedMarks() override;
    std::vector<SpeciesId> selectedSpecies() const override;
    void regionOrOptionsChanged() override;

    // viewMode 0 Abundance, 1 Data, 2 Map (the side view beside the Abundance texts).
    int viewMode() const { return viewMode_; }
    // Adds the "Map" option, which shows `view` (owned by the caller) to the right.
    void setSideView(SpeciesSideView* view);

    // Runs the field-mark search on the shared state and fills the list: the exact matches,
    // each drawn by how likely it is in the region, and below them, when there are fewer than
    // five, the close matches. Search does this; so may anything that changes what the list
    // should show (a new region, new options).
    void fillResultList();

    // The search whose list the species on display was chosen from; none when it was shown in
    // another way (Find, a list that no field-mark search made, a comparison or the log).
    std::optional<SearchQuery> displayedQuery() const {
        return shownFromSearch_ && view_.species ? listQuery_ : std::nullopt;
    }

    // Opens a comparison of the species selected in the list (Compare, Ctrl+K).
    void compareSelected();

    // The tabs over the list, "Matches" (the search's own list, shown at every start) and
    // "Best matches" (the ranking of the last field-mark search), and the ranking's list.
    QTabBar* listTabs() const { return tabList_; }
    QListWidget* bestMatchesList() const { return lstBest_; }
    // How many Best matches the tab shows.
    static constexpr int BestMatchRows = 10;
    // What the tab says when the list did not come from a field-mark search.
    static QString bestMatchesHint() {
        return QStringLiteral("Best matches rank the birds of a field-mark search");
    }

    // The hint shown in place of a species when none is on display.
    static QString selectHint() { return QStringLiteral("Select a species from the list"); }

public slots:
    void lstMain_Click();
    void picArrow_Click();
    void cmdSong_Click();
    void optData_Click(int index);
    void cmdSearch_Click();
    void cmdType_Click();
    void cmdOptions_Click();
    void cmdMarks_Click();
    void findByName_Click();  // Enter in the Find box

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext& context_;
    void buildControls();
    // The ways from the list into a comparison: its context menu, Compare and Ctrl+K.
    void buildCompareControls(QWidget* panel);
    // The tab bar and the Best matches list (bestmatchesview.cpp).
    void buildBestMatches(QWidget* panel);
    // Ranks the group of a field-mark search for the tab, or says why there is nothing to rank.
    void fillBestMatches(const AppState& state);
    void clearBestMatches(const QString& hint);
    void showListTab(int index);
    void showListMenu(const QPoint& position);
    void updateCompareButton();
    void showAbundance();  // family, size and status lines of the species on display
    void loadPicture(const QString& path);
    void placePicture();
    // Reports `error` unless its file (or `key`) was reported earlier in this run.
    void reportOnce(const FileError& error, const std::string& key = {});
    // What a selection of its entry shows: `picture` (from 1) first, when the species has it.
    void showEntry(SpeciesId species, int picture = 1);
    // The picture of the plumage through which the search listed each entry (plumages.txt).
    int searchPicture(const AppState& state, int record);
    // The row of a species: its index name (`name`, when it has been looked up already), with
    // the species as item data.
    QListWidgetItem* speciesRow(SpeciesId species, const std::string* name = nullptr) const;
    void markLogged(QListWidgetItem* item) const;
    // The list made anew of `species`' rows: speciesRow's, or what `makeRow` makes of the
    // position in `species` and the species' index name, with all its data set before it
    // joins the list (data set on a row already listed costs a change signal each time).
    void replaceEntries(
        const std::vector<SpeciesId>& species,
        const std::function<QListWidgetItem*(size_t, const std::string&)>& makeRow = {});
    void fillFrom(const AppState& asked);  // the list of one field-mark search
    void listReplaced();    // keeps the species on display when the new list holds it
    void clearDisplay();    // no species on display, only the hint
    void showTextsAgain();  // the displayed species' texts for the region and options now

    // Picture area
    QLabel* picMain_ = nullptr;
    QToolButton* cmdSong_ = nullptr;
    QToolButton* picArrow_ = nullptr;
    QLabel* lblCode_ = nullptr;
    QWidget* frm1_ = nullptr;
    // List
    QListWidget* lstMain_ = nullptr;
    QTabBar* tabList_ = nullptr;
    QListWidget* lstBest_ = nullptr;
    QLineEdit* txtFind_ = nullptr;
    std::vector<std::pair<std::string, int>> codes_;  // four-letter codes, read at the first Find
    bool codesRead_ = false;
    std::optional<PlumagePictures> plumages_;  // read at the first field-mark search
    // Description
    QGroupBox* fraData_ = nullptr;
    QTextEdit* txtColor_ = nullptr;
    QLabel* lblFam1_ = nullptr;
    QLabel* lblSize1_ = nullptr;
    QLabel* lblStat_[3] = {};
    QRadioButton* optData_[3] = {};
    SpeciesSideView* sideView_ = nullptr;
    // How each control that a larger window enlarges or moves was designed.
    // A larger window is shared between the two columns: the picture and the list on the
    // left, the description and the search controls on the right. Each control moves and
    // grows by some share of the extra width and height.
    enum class Share {
        None,
        First,
        Second,
        All
    };  // of the extra: nothing, a first or second part, all
    struct Growing {
        QWidget* widget;
        Share moveX, moveY, growW, growH;
        QRect designed;
    };
    QPixmap picture_;    // the picture on display as loaded, before it is enlarged
    void showPicture();  // picture_ at the size the picture area now allows
    std::vector<Growing> growing_;
    int sideViewWidth_ = 0;  // the side view's width before the window grew
    QString regionCaption_;  // as given, before it is shortened to fit
    int sideViewExtra_ = 0;  // how much wider the window is for the side view
    int sideViewShift_ = 0;  // how far it moved left to show it
    void showSideView(bool shown);
    // Search controls
    QLabel* lblSearchType_ = nullptr;
    QLabel* lblRegion_ = nullptr;
    QLabel* lblmatchNum_ = nullptr;
    QToolButton* cmdMarks_ = nullptr;
    QToolButton* cmdOptions_ = nullptr;
    QToolButton* cmdType_ = nullptr;
    QToolButton* cmdSearch_ = nullptr;
    QToolButton* cmdLog_ = nullptr;
    QToolButton* cmdCompare_ = nullptr;  // Compare, for the species selected in the list  // Log
                                         // sighting…, for the species on display

    // Window state
    int viewMode_ = 0;
    int pictureIndex_ = 1;
    SpeciesView view_;  // the species on display; the window only renders it
    // The search that made the list on display; none for a list that tests no region.
    std::optional<SearchQuery> listQuery_;
    bool bestStale_ = false;        // the Best matches tab still lacks the ranking of listQuery_
    bool shownFromSearch_ = false;  // the species on display was chosen from listQuery_'s list
};

}  // namespace featherly
