#pragma once
// frmSearch, "Search and Display": the work window. It holds the result list of every kind of
// search and shows the selected species: picture with its caption, recording, and either its
// family, size and regional status (Abundance view) or its account (Data view).
#include <QWidget>

#include "core/recordfile.h"
#include "core/records.h"
#include "core/ui/windows.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTextEdit;
class QToolButton;

namespace featherly {

class SearchWindow : public QWidget, public SearchDisplay {
    Q_OBJECT
public:
    explicit SearchWindow(QWidget* parent = nullptr);

    // The load step: settings, region, species index, the start-up picture list.
    void Form_Load();

    // SearchDisplay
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

    int viewMode() const { return viewMode_; }
    int pictureIndex() const { return pictureIndex_; }

public slots:
    void lstMain_Click();
    void picArrow_Click();
    void cmdSong_Click();
    void optData_Click(int index);
    void cmdSearch_Click();
    void cmdType_Click();
    void cmdOptions_Click();
    void cmdMarks_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showAbundance();  // family, size and status lines of the species on display
    // Shows picture `base`.bmp of `folder` (the program directory when empty), or the program
    // directory's `fixedFile`; names from DemoPic.dat that are not plain file names count as
    // a missing picture.
    void loadPicture(const std::string& folder, const std::string& base,
                     const char* fixedFile = nullptr);
    void placePicture();
    // Reports `error` unless its file (or `key`) was reported earlier in this run.
    void reportOnce(const FileError& error, const std::string& key = {});

    // Picture area
    QLabel* picMain_ = nullptr;
    QToolButton* cmdSong_ = nullptr;
    QLabel* picArrow_ = nullptr;
    QLabel* lblCode_ = nullptr;
    QWidget* frm1_ = nullptr;
    // List
    QListWidget* lstMain_ = nullptr;
    // Description
    QGroupBox* fraData_ = nullptr;
    QTextEdit* txtColor_ = nullptr;
    QLabel* lblFam1_ = nullptr;
    QLabel* lblSize1_ = nullptr;
    QLabel* lblStat_[3] = {};
    QRadioButton* optData_[2] = {};
    // Search controls
    QLabel* lblSearchType_ = nullptr;
    QLabel* lblRegion_ = nullptr;
    QLabel* lblmatchNum_ = nullptr;
    QToolButton* cmdMarks_ = nullptr;
    QToolButton* cmdOptions_ = nullptr;
    QToolButton* cmdType_ = nullptr;
    QToolButton* cmdSearch_ = nullptr;

    // Window state
    int viewMode_ = 0;
    int pictureIndex_ = 1;
    int pictureCount_ = 0;
    QString soundFile_;
    SpeciesInfoRecord speciesInfo_;
    PictureSoundRecord pictureSound_;
    int familyCode_ = 0;
    int subfamilyCode_ = 0;
};

}  // namespace featherly
