#include "search/ui/searchwindow.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/bytes.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui/filepath.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "search/catalogue.h"
#include "search/closematches.h"
#include "search/engine.h"
#include "search/findname.h"
#include "search/likelihood.h"
#include "search/speciesview.h"
#include "search/startup.h"
#include "search/texts.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/sound.h"

namespace featherly {

namespace {

QLabel* boxedLabel(QWidget* parent, int left, int top, int width, int height) {
    QLabel* l = placedLabel(QString(), parent, left, top, width, height, Qt::AlignCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    paintRole(l, QPalette::Window, Qt::white);
    return l;
}

}  // namespace

SearchWindow::SearchWindow(WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search and Display"));
    setProperty("helpContext", help::SearchAndDisplay);
    setFont(designFont(8.25));
    paintRole(this, QPalette::Window, PanelGrey);
    buildControls();
    setMinimumSize(px(8640), px(5900));
}

SearchWindow::~SearchWindow() {
    // The windows closing after this one must not reach a window that is gone.
    if (context_.search == this) context_.search = nullptr;
}

void SearchWindow::buildControls() {
    // Picture area
    QFrame* frm1 = makePanel(this, 105, 105, 3480, 3585);
    frm1->setObjectName(QStringLiteral("frm1"));
    frm1_ = frm1;
    QLabel* label1 = placedLabel(QString(), frm1, 105, 105, 3270, 3375);
    label1->setObjectName(QStringLiteral("Label1"));
    paintRole(label1, QPalette::Window, Qt::white);
    picMain_ = placedLabel(QString(), frm1, 105, 105, 3270, 2745, Qt::AlignCenter);
    picMain_->setObjectName(QStringLiteral("picMain"));
    picMain_->setAccessibleName(QStringLiteral("Picture of the species"));
    paintRole(picMain_, QPalette::Window, Qt::white);
    cmdSong_ = makePictureButton(QString(), QStringLiteral("sound.bmp"), frm1, 275, 2940, 435, 435);
    cmdSong_->setObjectName(QStringLiteral("cmdSong"));
    cmdSong_->setToolTip(QStringLiteral("Play the song: ") + QString::fromUtf8(SongSketchNote));
    cmdSong_->setAccessibleName(QStringLiteral("Play the song"));
    cmdSong_->setFocusPolicy(Qt::StrongFocus);
    if (cmdSong_->icon().isNull()) cmdSong_->setText(QStringLiteral("\u266a"));
    cmdSong_->hide();
    connect(cmdSong_, &QToolButton::clicked, this, &SearchWindow::cmdSong_Click);
    // A button, not a picture: Tab reaches it, Space and Enter press it, and it shows the focus.
    picArrow_ =
        makePictureButton(QString(), QStringLiteral("arrow.bmp"), frm1, 2835, 2940, 480, 480);
    picArrow_->setObjectName(QStringLiteral("picArrow"));
    picArrow_->setToolTip(QStringLiteral("Next picture"));
    picArrow_->setAccessibleName(QStringLiteral("Next picture"));
    if (picArrow_->icon().isNull()) {
        picArrow_->setText(QStringLiteral("\u27a1"));
        picArrow_->setFont(designFont(16, true));
    }
    picArrow_->setAutoRaise(true);
    picArrow_->setFocusPolicy(Qt::StrongFocus);
    picArrow_->setCursor(Qt::PointingHandCursor);
    connect(picArrow_, &QToolButton::clicked, this, &SearchWindow::picArrow_Click);
    picArrow_->hide();
    lblCode_ = placedLabel(QString(), frm1, 735, 3150, 2010, 225, Qt::AlignCenter);
    lblCode_->setObjectName(QStringLiteral("lblCode"));
    paintRole(lblCode_, QPalette::Window, Qt::white);

    // Result list
    QFrame* panel1 = makePanel(this, 105, 3780, 3480, 2010);
    panel1->setObjectName(QStringLiteral("Panel3D1"));
    lstMain_ = new QListWidget(panel1);
    lstMain_->setObjectName(QStringLiteral("lstMain"));
    lstMain_->setAccessibleName(QStringLiteral("Species found"));
    lstMain_->setProperty("helpContext", help::SpeciesList);
    lstMain_->setSortingEnabled(false);
    lstMain_->setUniformItemSizes(true);
    lstMain_->setItemDelegate(new ResultItemDelegate(lstMain_));
    placeTwips(lstMain_, 105, 435, 3270, 1455);
    // Above the list, the Find box: a name, part of one, a four-letter code or a former name.
    txtFind_ = new QLineEdit(panel1);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setPlaceholderText(QStringLiteral("Find a species (Ctrl+F)"));
    txtFind_->setToolTip(QStringLiteral(
        "Part of an English name, a four-letter code or a former name; Enter lists the species"));
    txtFind_->setAccessibleName(QStringLiteral("Find a species by name"));
    txtFind_->setClearButtonEnabled(true);
    txtFind_->setProperty("helpContext", help::SpeciesList);
    placeTwips(txtFind_, 105, 90, 2415, 300);
    connect(txtFind_, &QLineEdit::returnPressed, this, &SearchWindow::findByName_Click);
    txtFind_->installEventFilter(this);
    // From every window of the program, not only this one: the windows are sub-windows of
    // the frame, and a window's own shortcut works only while it is the active one.
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::ApplicationShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        activate();
        txtFind_->setFocus(Qt::ShortcutFocusReason);
        txtFind_->selectAll();
    });
    // A selection by mouse or keyboard shows the species. Only a real selection counts: the
    // list makes its first entry current when it gets the focus, which selects nothing.
    connect(lstMain_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstMain_->selectedItems().isEmpty()) lstMain_Click();
    });
    // A click on the entry that is already current still shows it (after a view change, say).
    connect(lstMain_, &QListWidget::itemClicked, this, [this] { lstMain_Click(); });
    // With several selected, the current entry is the one on display, also when the current
    // entry moves to another selected one without the selection changing (Ctrl+arrow keys).
    connect(lstMain_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current && current->isSelected() && speciesOf(current) != view_.species)
            lstMain_Click();
    });
    lstMain_->installEventFilter(this);
    buildCompareControls(panel1);
    buildBestMatches(panel1);

    // Description
    fraData_ = makeFrame(QString(), this, 3780, 0, 4740, 2640);
    fraData_->setObjectName(QStringLiteral("fraData"));
    fraData_->setFont(designFont(9.75, true));
    paintText(fraData_, QPalette::WindowText, CaptionBlue);
    QFrame* panel3 = makePanel(fraData_, 105, 315, 4530, 1905);
    panel3->setObjectName(QStringLiteral("Panel3D3"));
    paintText(panel3, QPalette::WindowText, Qt::black);  // only the frame's caption is blue
    panel3->setFont(designFont(8.25));
    QLabel* lblStatus = placedLabel(QString(), panel3, 0, 15, 4485, 1850);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    paintRole(lblStatus, QPalette::Window, Qt::white);
    auto blueLabel = [&](const QString& text, int l, int t, int w, Qt::Alignment a) {
        QLabel* x = placedLabel(text, panel3, l, t, w, 225, a);
        paintText(x, QPalette::WindowText, CaptionBlue);
        QFont f = x->font();
        f.setBold(true);
        x->setFont(f);
        return x;
    };
    blueLabel(QStringLiteral("Family:"), 105, 105, 645, Qt::AlignLeft | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("lblFam"));
    lblFam1_ = placedLabel(QString(), panel3, 840, 105, 3585, 225);
    lblFam1_->setObjectName(QStringLiteral("lblFam1"));
    blueLabel(QStringLiteral("Size:"), 105, 420, 645, Qt::AlignRight | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("lblSize"));
    lblSize1_ = placedLabel(QString(), panel3, 840, 420, 3585, 225);
    lblSize1_->setObjectName(QStringLiteral("lblSize1"));
    auto* line1 = new QFrame(panel3);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Plain);
    placeTwips(line1, 0, 670, 4515, 20);
    blueLabel(QStringLiteral("Status and Abundance"), 105, 735, 2430,
              Qt::AlignLeft | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("Label3"));
    const int statTops[3] = {1050, 1315, 1575};
    for (int i = 0; i < 3; ++i) {
        lblStat_[i] = placedLabel(QString(), panel3, 105, statTops[i], 4320, 225);
        lblStat_[i]->setObjectName(QStringLiteral("lblStat%1").arg(i + 1));
    }
    txtColor_ = new QTextEdit(panel3);
    txtColor_->setObjectName(QStringLiteral("txtColor"));
    txtColor_->setAccessibleName(QStringLiteral("Species account"));
    txtColor_->setAcceptRichText(false);
    txtColor_->setFont(designFont(8.25));
    txtColor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(txtColor_, 5, 0, 4485, 1900);
    txtColor_->show();
    optData_[0] = new QRadioButton(QStringLiteral("Abundance"), fraData_);
    placeTwips(optData_[0], 945, 2310, 1380, 225);
    optData_[1] = new QRadioButton(QStringLiteral("Data"), fraData_);
    placeTwips(optData_[1], 3255, 2310, 855, 225);
    // "Map" joins the pair only when a map view is installed (setSideView).
    optData_[2] = new QRadioButton(QStringLiteral("Map"), fraData_);
    placeTwips(optData_[2], 3570, 2310, 855, 225);
    optData_[2]->hide();
    for (int i = 0; i < 3; ++i) {
        optData_[i]->setObjectName(QStringLiteral("optData%1").arg(i));
        optData_[i]->setFont(designFont(8.25));
        paintText(optData_[i], QPalette::WindowText, Qt::black);
        optData_[i]->setEnabled(false);
        connect(optData_[i], &QRadioButton::clicked, this, [this, i] { optData_Click(i); });
    }

    // Search controls
    QGroupBox* frame2 = makeFrame(QStringLiteral("Search Controls"), this, 3780, 2940, 4740, 2850);
    frame2->setObjectName(QStringLiteral("Frame3D2"));
    QFrame* panel4 = makePanel(frame2, 315, 315, 4215, 1065);
    panel4->setObjectName(QStringLiteral("Panel3D4"));
    placedLabel(QStringLiteral("Search Type"), panel4, 315, 105, 1380, 225,
                Qt::AlignRight | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("lblType"));
    lblSearchType_ = boxedLabel(panel4, 1785, 105, 2370, 225);
    lblSearchType_->setObjectName(QStringLiteral("lblSearchType"));
    lblSearchType_->setAccessibleName(QStringLiteral("Search Type"));
    placedLabel(QStringLiteral("Search Region"), panel4, 105, 420, 1590, 225,
                Qt::AlignRight | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("Label2"));
    // Wide enough for the longest region name, "Newfoundland and Labrador".
    lblRegion_ = boxedLabel(panel4, 1785, 420, 2370, 225);
    lblRegion_->setObjectName(QStringLiteral("lblRegion"));
    lblRegion_->setAccessibleName(QStringLiteral("Search Region"));
    placedLabel(QStringLiteral("# of Matches"), panel4, 105, 735, 1590, 225,
                Qt::AlignRight | Qt::AlignVCenter)
        ->setObjectName(QStringLiteral("lblMatch"));
    lblmatchNum_ = boxedLabel(panel4, 1785, 735, 750, 225);
    lblmatchNum_->setObjectName(QStringLiteral("lblmatchNum"));
    lblmatchNum_->setAccessibleName(QStringLiteral("# of Matches"));
    paintText(lblmatchNum_, QPalette::WindowText, Qt::red);
    // Beside the count, where the summary row has room: the sightings log's way in.
    cmdLog_ = new QToolButton(panel4);
    cmdLog_->setObjectName(QStringLiteral("cmdLog"));
    cmdLog_->setText(QStringLiteral("Log sighting\u2026"));
    cmdLog_->setToolTip(QStringLiteral("Record a sighting of the species on display (Ctrl+L)"));
    cmdLog_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdLog_->setFocusPolicy(Qt::StrongFocus);
    cmdLog_->setEnabled(false);
    placeTwips(cmdLog_, 2700, 690, 1395, 315);
    connect(cmdLog_, &QToolButton::clicked, this, [this] { context_.sightings().logSighting(); });

    QFrame* panel2 = makePanel(frame2, 210, 1470, 4425, 1275);
    panel2->setObjectName(QStringLiteral("Panel3D2"));
    cmdMarks_ = makePictureButton(QStringLiteral("&Marks"), QStringLiteral("marks.bmp"), panel2,
                                  210, 210, 750, 855);
    cmdMarks_->setObjectName(QStringLiteral("cmdMarks"));
    cmdMarks_->setEnabled(false);
    cmdOptions_ = makePictureButton(QStringLiteral("&Options"), QStringLiteral("options.bmp"),
                                    panel2, 1260, 210, 750, 855);
    cmdOptions_->setObjectName(QStringLiteral("cmdOptions"));
    cmdType_ = makePictureButton(QStringLiteral("&Type"), QStringLiteral("type.bmp"), panel2, 2415,
                                 210, 750, 855);
    cmdType_->setObjectName(QStringLiteral("cmdType"));
    cmdSearch_ = makePictureButton(QStringLiteral("&Search"), QStringLiteral("search.bmp"), panel2,
                                   3465, 210, 750, 855);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    paintText(cmdSearch_, QPalette::ButtonText, CaptionBlue);
    cmdSearch_->setEnabled(false);
    for (QToolButton* b : {cmdMarks_, cmdOptions_, cmdType_, cmdSearch_}) {
        b->setProperty("helpContext", help::SearchAndDisplay);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    connect(cmdMarks_, &QToolButton::clicked, this, &SearchWindow::cmdMarks_Click);
    connect(cmdOptions_, &QToolButton::clicked, this, &SearchWindow::cmdOptions_Click);
    connect(cmdType_, &QToolButton::clicked, this, &SearchWindow::cmdType_Click);
    connect(cmdSearch_, &QToolButton::clicked, this, &SearchWindow::cmdSearch_Click);
    installCommandKeys(this, nullptr, nullptr);

    // What a larger window gives more room to: the left column (picture and list) takes half
    // of the extra width, the picture half of the extra height and the list the rest; the
    // description and its texts take the other half of the width and all the height, and the
    // search controls move with them.
    using S = Share;
    const auto grows = [&](QWidget* w, S mx, S my, S gw, S gh) {
        if (w) growing_.push_back({w, mx, my, gw, gh, w->geometry()});
    };
    grows(frm1, S::None, S::None, S::First, S::First);
    grows(label1, S::None, S::None, S::First, S::First);
    grows(cmdSong_, S::None, S::First, S::None, S::None);
    grows(picArrow_, S::First, S::First, S::None, S::None);
    grows(lblCode_, S::None, S::First, S::First, S::None);
    grows(panel1, S::None, S::First, S::First, S::Second);
    grows(lstMain_, S::None, S::None, S::First, S::Second);
    grows(lstBest_, S::None, S::None, S::First, S::Second);  // in the list's place, by turns
    grows(tabList_, S::None, S::None, S::First, S::None);
    grows(txtFind_, S::None, S::None, S::First, S::None);
    grows(cmdCompare_, S::First, S::None, S::None, S::None);
    grows(fraData_, S::First, S::None, S::Second, S::All);
    for (QWidget* w : std::initializer_list<QWidget*>{panel3, lblStatus, txtColor_})
        grows(w, S::None, S::None, S::Second, S::All);
    for (QWidget* l :
         std::initializer_list<QWidget*>{lblFam1_, lblSize1_, lblStat_[0], lblStat_[1], lblStat_[2],
                                         panel3->findChild<QFrame*>(QStringLiteral("Line1"))})
        grows(l, S::None, S::None, S::Second, S::None);
    grows(frame2, S::First, S::All, S::None, S::None);
}

void SearchWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int dh = std::max(0, height() - minimumHeight());
    int dw = std::max(0, width() - minimumWidth());
    // With the map beside the texts, the map takes the width.
    const bool side = sideView_ && sideView_->widget()->isVisible();
    if (side) {
        QWidget* view = sideView_->widget();
        if (!sideViewWidth_) sideViewWidth_ = view->width();
        view->resize(sideViewWidth_ + dw, px(5685) + dh);
        dw = 0;
    } else {
        sideViewWidth_ = 0;
    }
    // Half the extra width to each column, half the extra height to the picture.
    const int first = dw / 2, firstH = dh / 2;
    const auto part = [](Share s, int whole, int firstPart) {
        switch (s) {
            case Share::First:
                return firstPart;
            case Share::Second:
                return whole - firstPart;
            case Share::All:
                return whole;
            case Share::None:
                break;
        }
        return 0;
    };
    for (const Growing& g : growing_) {
        QRect r = g.designed;
        r.translate(part(g.moveX, dw, first), part(g.moveY, dh, firstH));
        r.setWidth(r.width() + part(g.growW, dw, first));
        r.setHeight(r.height() + part(g.growH, dh, firstH));
        g.widget->setGeometry(r);
    }
    for (QRadioButton* option : optData_) option->move(option->x(), px(2310) + dh);
    if (!picture_.isNull()) showPicture();
    if (regionCaption_.isEmpty()) return;
    setRegionCaption(regionCaption_);
}

// The key tells which errors count as the same one; loadPicture and cmdSong_Click each pass a
// fixed key so that many files share one report.
void SearchWindow::reportOnce(const FileError& error, const std::string& key) {
    showFileError(this, error, key);
}

void SearchWindow::Form_Load() {
    BusyCursor busy;
    AppState& state = appState();
    state.currentSearchType = -1;
    const StartupResult start = loadStartupState(state);
    showFileErrors(this, start.errors);
    // The custom list's message starts with its numbered text ("Error 53: That file doesn't
    // exist.") and names the list; the region has already fallen back to North America.
    if (!start.message.empty())
        QMessageBox::information(this, QStringLiteral("Featherly"), toQString(start.message));
    setRegionCaption(toQString(state.regionName));
    setSearchTypeCaption(QStringLiteral("Show all pictures"));
    setMarksEnabled(false);
    setEntries(start.pictureList);
    setMatchCount(entryCount());
    state.currentSearchType = -1;
}

void SearchWindow::clearList() {
    const QSignalBlocker block(lstMain_);
    listQuery_.reset();
    lstMain_->clear();
    clearBestMatches(bestMatchesHint());
}

QListWidgetItem* SearchWindow::speciesRow(SpeciesId species, const std::string* name) const {
    auto* item = new QListWidgetItem(toQString(name ? *name : indexName(appState(), species)));
    item->setData(ResultRole::Species, species.dataRecord());
    return item;
}

void SearchWindow::addEntry(SpeciesId species) {
    const QSignalBlocker block(lstMain_);
    QListWidgetItem* item = speciesRow(species);
    lstMain_->addItem(item);
    markLogged(item);
}

void SearchWindow::setEntries(const std::vector<SpeciesId>& species) {
    listQuery_.reset();
    replaceEntries(species);
    clearBestMatches(bestMatchesHint());
    listReplaced();
}

void SearchWindow::replaceEntries(
    const std::vector<SpeciesId>& species,
    const std::function<QListWidgetItem*(size_t, const std::string&)>& makeRow) {
    const QSignalBlocker block(lstMain_);
    lstMain_->clear();
    const std::vector<std::string> names = indexNames(appState(), species);
    for (size_t i = 0; i < species.size(); ++i)
        lstMain_->addItem(makeRow ? makeRow(i, names[i]) : speciesRow(species[i], &names[i]));
    lstMain_->setCurrentRow(-1);
    refreshLoggedMarks();
}

void SearchWindow::listReplaced() {
    if (view_.species) {
        QListWidgetItem* kept = nullptr;
        for (int row = 0; row < lstMain_->count() && !kept; ++row) {
            QListWidgetItem* item = lstMain_->item(row);
            if (!(item->flags() & Qt::ItemIsSelectable)) continue;
            if (speciesOf(item) == view_.species) kept = item;
        }
        if (kept) {
            const QSignalBlocker block(lstMain_);
            lstMain_->setCurrentItem(kept);
        } else {
            // A species the new list does not hold would read as one of its answers.
            clearDisplay();
        }
    }
    lstMain_->scrollToTop();
}

void SearchWindow::clearDisplay() {
    view_ = SpeciesView{};
    shownFromSearch_ = false;
    fraData_->setTitle(QString());
    cmdSong_->hide();
    picArrow_->hide();
    cmdLog_->setEnabled(false);
    picMain_->clear();
    placeTwips(picMain_, 105, 105, 3270, 2745);
    picMain_->setText(selectHint());
    lblCode_->clear();
    lblFam1_->clear();
    lblSize1_->clear();
    for (QLabel* l : lblStat_) l->clear();
    txtColor_->clear();
    if (viewMode_ == 2 && sideView_) sideView_->showSpecies(view_);
}

void SearchWindow::showTextsAgain() {
    if (!view_.species) return;
    const auto view = describeEntry(appState(), view_.speciesNumber);
    if (!view) return;
    view_ = *view;
    if (view_.infoError) reportOnce(*view_.infoError);
    // The page of the reference book stands in for the caption of a species without a picture.
    if (view_.pictures.empty()) lblCode_->setText(toQString(view_.pageText));
    if (viewMode_ == 1)
        txtColor_->setPlainText(toQString(view_.account));
    else
        showAbundance();
    if (viewMode_ == 2 && sideView_) sideView_->showSpecies(view_);
}

// Runs the query stored by fillResultList, not the choices being made at the moment, so the list
// goes on answering the search it was made for. A list without a stored query keeps its entries.
// If the refill clears the display, showTextsAgain finds no record and returns at once.
void SearchWindow::regionOrOptionsChanged() {
    // The list first: it may no longer hold the species on display.
    if (listQuery_) fillFrom(withQuery(appState(), *listQuery_));
    showTextsAgain();
}

void SearchWindow::markLogged(QListWidgetItem* item) const {
    if (!item || !context_.hasSightings()) return;
    LoggedSightings& log = context_.sightings();
    if (!log.anyLogged()) return;
    const SpeciesId species = speciesOf(item);
    item->setData(ResultRole::Logged, species && log.isLogged(species));
}

void SearchWindow::refreshLoggedMarks() {
    if (!context_.hasSightings()) return;
    LoggedSightings& log = context_.sightings();
    const QSignalBlocker block(lstMain_);
    if (!log.anyLogged()) {
        // Nothing is logged: only ticks left from before the change need taking off.
        for (int i = 0; i < lstMain_->count(); ++i)
            if (QListWidgetItem* item = lstMain_->item(i); item->data(ResultRole::Logged).toBool())
                item->setData(ResultRole::Logged, false);
        return;
    }
    for (int i = 0; i < lstMain_->count(); ++i) {
        QListWidgetItem* item = lstMain_->item(i);
        const SpeciesId species = speciesOf(item);
        item->setData(ResultRole::Logged, species && log.isLogged(species));
    }
}

void SearchWindow::displaySpecies(SpeciesId species) {
    if (!entryNumber(appState(), species)) return;
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < lstMain_->count() && !found; ++i)
        if (speciesOf(lstMain_->item(i)) == species) found = lstMain_->item(i);
    if (found) {
        lstMain_->setCurrentItem(found);  // selecting it shows it
        lstMain_->scrollToItem(found);
    } else {
        const QSignalBlocker block(lstMain_);
        lstMain_->clearSelection();
        shownFromSearch_ = false;
        showEntry(species);
    }
    activate();
}

int SearchWindow::entryCount() const {
    // The close matches and their heading are not entries of the list the search made.
    int count = 0;
    for (int row = 0; row < lstMain_->count(); ++row)
        if (!lstMain_->item(row)->data(ResultRole::RowKind).isValid()) ++count;
    return count;
}
void SearchWindow::setMatchCount(int count) { lblmatchNum_->setText(QString::number(count)); }
void SearchWindow::setSearchTypeCaption(const QString& caption) {
    lblSearchType_->setText(caption);
}
void SearchWindow::setRegionCaption(const QString& caption) {
    regionCaption_ = caption;
    // A custom list is named by its title: the file name without ".lst", shortened in the
    // middle where it is too long (the start and the end of a name tell lists apart), with
    // the whole path in the tooltip. The stored region name stays the file name.
    const AppState& state = appState();
    QString shown = caption;
    QString tip;
    if (state.regionCode == CustomRegionCode && !state.customListPath.empty()) {
        const QFileInfo file(fromFilePath(state.customListPath));
        shown = file.completeBaseName();
        if (shown.isEmpty()) shown = caption;
        tip = QDir::toNativeSeparators(file.absoluteFilePath());
        shown = lblRegion_->fontMetrics().elidedText(shown, Qt::ElideMiddle,
                                                     lblRegion_->contentsRect().width() - 4);
    }
    lblRegion_->setText(shown);
    lblRegion_->setToolTip(tip);
    if (sideView_) {
        sideView_->regionChanged();
        sideView_->widget()->update();  // the map outlines the current region
    }
}
void SearchWindow::setSearchEnabled(bool enabled) { cmdSearch_->setEnabled(enabled); }
void SearchWindow::setMarksEnabled(bool enabled) { cmdMarks_->setEnabled(enabled); }

void SearchWindow::pressSearch() { cmdSearch_Click(); }

// Works both inside an MDI area and as a window of its own: the widget to raise is the subwindow
// around this one if there is one, else this one. The focus ends up in the list, so a caller that
// wants it elsewhere must set it after this call.
void SearchWindow::activate() {
    QWidget* outer = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget())
                         ? parentWidget()
                         : static_cast<QWidget*>(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer)) {
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    }
    outer->raise();
    outer->activateWindow();
    lstMain_->setFocus();
}

void SearchWindow::focusList() { lstMain_->setFocus(); }

void SearchWindow::lstMain_Click() {
    cmdSong_->hide();
    picArrow_->hide();
    const QList<QListWidgetItem*> selected = lstMain_->selectedItems();
    if (selected.isEmpty()) return;
    // With several selected for a comparison, the current entry is the one on display.
    QListWidgetItem* item = lstMain_->currentItem();
    if (!item || !item->isSelected()) item = selected.first();
    if (const SpeciesId species = speciesOf(item)) {
        shownFromSearch_ = listQuery_.has_value();
        const int picture = item->data(ResultRole::Picture).toInt();
        showEntry(species, picture > 0 ? picture : 1);
    }
}

int SearchWindow::searchPicture(const AppState& state, int record) {
    if (!plumages_) {
        FileError error;
        plumages_ =
            readPlumagePictures(dataPath(state.programDirectory, files::PlumagePictures), &error);
        // Without the table every species is shown as any other way in shows it.
        if (!plumages_) {
            reportOnce(error);
            plumages_.emplace();
        }
    }
    return plumages_->pictureOf(state.currentSearchType, record);
}

void SearchWindow::showEntry(SpeciesId species, int picture) {
    cmdSong_->hide();
    picArrow_->hide();
    const auto view = describeSpecies(appState(), species);
    if (!view) return;
    view_ = *view;
    fraData_->setTitle(toQString(view_.name));

    if (view_.pictureError) reportOnce(*view_.pictureError);
    if (picture > 1 && picture <= static_cast<int>(view_.pictures.size())) {
        pictureIndex_ = picture;
        const SpeciesPicture& shown = view_.pictures[static_cast<size_t>(picture - 1)];
        loadPicture(fromFilePath(shown.path));
        if (shown.caption) lblCode_->setText(toQString(*shown.caption));
    } else if (!view_.pictures.empty()) {
        pictureIndex_ = 1;
        loadPicture(fromFilePath(view_.firstPicturePath));
        if (const auto& caption = view_.pictures.front().caption)
            lblCode_->setText(toQString(*caption));
    } else {
        // Blank padding is trimmed before it is shown, so the centred caption stays centred.
        lblCode_->setText(toQString(view_.pageText));
        loadPicture(fromFilePath(view_.firstPicturePath));
    }
    if (view_.pictures.size() > 1) picArrow_->show();
    if (view_.hasRecording) cmdSong_->show();
    cmdLog_->setEnabled(true);

    if (!optData_[0]->isEnabled()) {
        optData_[0]->setChecked(true);
        optData_Click(0);
        viewMode_ = 0;
        for (QRadioButton* option : optData_) option->setEnabled(true);
        context_.commands().enableShowAll();
    }
    if (view_.infoError) reportOnce(*view_.infoError);
    if (viewMode_ == 1) {
        txtColor_->setPlainText(toQString(view_.account));
    } else {
        showAbundance();
    }
    if (viewMode_ == 2) sideView_->showSpecies(view_);
}

// Takes a view that must not be null, and makes its widget a child of this window, so Qt deletes
// the widget along with the window. The explicit hide matters: a child that was never hidden would
// appear as soon as the window is shown.
void SearchWindow::setSideView(SpeciesSideView* view) {
    sideView_ = view;
    QWidget* w = view->widget();
    w->setParent(this);
    w->hide();
    // Three options share the row: Abundance, Data and Map.
    placeTwips(optData_[0], 420, 2310, 1380, 225);
    placeTwips(optData_[1], 2100, 2310, 855, 225);
    placeTwips(optData_[2], 3360, 2310, 855, 225);
    optData_[2]->show();
}

// Widens or narrows the window around the side view. What is added on showing is remembered in
// sideViewExtra_ and sideViewShift_, so that hiding can take off exactly the same amounts even if
// the user has resized or moved the window meanwhile.
void SearchWindow::showSideView(bool shown) {
    if (!sideView_ || sideView_->widget()->isVisible() == shown) return;
    QWidget* view = sideView_->widget();
    QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    QWidget* area = outer->parentWidget();
    if (shown) {
        // The window widens by the map's panel, narrower than designed where the frame has
        // less room, and moves left as far as it must to keep the map in sight.
        int panel = px(6780);
        // Uses the room left beside the window, between 3000 and 6780 twips: spare room of 9000
        // gives 6780, 5000 gives 5000, and 1000 gives 3000.
        if (area) panel = std::clamp(area->width() - outer->width() - px(210), px(3000), panel);
        view->setGeometry(px(8625), px(105), panel, px(5685));
        sideViewExtra_ = panel + px(105);
        const int width = outer->width() + sideViewExtra_;
        // The minimum rises by the same amount as the width, so resizeEvent does not mistake the
        // side view's space for growth and stretch the texts into it.
        setMinimumSize(px(8640) + sideViewExtra_, px(5900));
        outer->resize(width, outer->height());
        if (area) {
            // The part that would stick out on the right. At x 150 and 900 wide in an area of 1000
            // it is 50, and the window moves to 100. At x 40 and 1100 wide it is 140, but the move
            // stops at 40, the left edge.
            const int overflow = outer->x() + width - area->width();
            sideViewShift_ = std::clamp(overflow, 0, std::max(0, outer->x()));
            outer->move(outer->x() - sideViewShift_, outer->y());
        }
        // Shown last, so that the resize above is handled with the view still hidden and its new
        // geometry is left as set.
        view->show();
    } else {
        view->hide();
        // The minimum has to come down before the resize, as Qt does not let a widget become
        // smaller than its minimum size.
        setMinimumSize(px(8640), px(5900));
        outer->resize(outer->width() - sideViewExtra_, outer->height());
        outer->move(outer->x() + sideViewShift_, outer->y());
        sideViewExtra_ = sideViewShift_ = 0;
    }
}

// Reads view_ alone, so view_ must be brought up to date before the call. The labels are filled
// even while the text box covers them.
void SearchWindow::showAbundance() {
    lblFam1_->setText(toQString(view_.family));
    if (view_.size) lblSize1_->setText(toQString(*view_.size));
    for (int i = 0; i < 3; ++i)
        lblStat_[i]->setText(toQString(view_.status[static_cast<size_t>(i)]));
}

void SearchWindow::loadPicture(const QString& path) {
    picMain_->hide();
    picMain_->clear();
    // An empty path is a name from DemoPic.dat that would leave the program directory; the
    // record's fault is reported with the description, so here it is only a missing picture.
    FileError error;
    const QPixmap pixmap = path.isEmpty() ? QPixmap() : loadProgramPicture(path, &error);
    if (pixmap.isNull()) {
        // An installation fault, not the user's: the window goes on without the picture. One
        // box stands for every picture that is missing, however many species lack theirs.
        if (!path.isEmpty()) {
            error.reason += "; further pictures that cannot be shown are not reported";
            reportOnce(error, "pictures");
        }
    }
    picture_ = pixmap;
    if (!picture_.isNull()) showPicture();
    placePicture();
    picMain_->show();
}

void SearchWindow::showPicture() {
    // A larger window draws the picture larger, in proportion, as far as the area has grown.
    const double wider = double(frm1_->width() - px(210)) / px(3270);
    const double higher = double(frm1_->height() - px(840)) / px(2745);
    const double grown = std::max(1.0, std::min(wider, higher));
    const QSize shown = (QSizeF(picture_.size()) * grown).toSize();
    // On a screen with more pixels to the point (a scale factor of 2, say) the picture is
    // drawn at the screen's own resolution, smoothly.
    const qreal ratio = picMain_->devicePixelRatioF();
    if (ratio > 1.0 || grown > 1.0) {
        QPixmap sharp =
            picture_.scaled(shown * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        sharp.setDevicePixelRatio(ratio);
        picMain_->setPixmap(sharp);
    } else {
        picMain_->setPixmap(picture_);
    }
    picMain_->resize(shown);
    placePicture();
}

void SearchWindow::placePicture() {
    const int areaWidth = frm1_->width();
    if (picMain_->width() < areaWidth)
        picMain_->move((areaWidth - picMain_->width()) / 2, picMain_->y());
    // The designed 3100 twips above the caption, and whatever the picture area has grown.
    const int limit = px(3100) + frm1_->height() - px(3585);
    if (picMain_->height() < limit) picMain_->move(picMain_->x(), (limit - picMain_->height()) / 2);
}

void SearchWindow::picArrow_Click() {
    const int count = static_cast<int>(view_.pictures.size());
    if (count < 2) return;
    picMain_->hide();
    picMain_->clear();
    ++pictureIndex_;
    if (pictureIndex_ > count) pictureIndex_ = 1;
    const SpeciesPicture& picture = view_.pictures[static_cast<size_t>(pictureIndex_ - 1)];
    loadPicture(fromFilePath(picture.path));
    if (picture.caption) lblCode_->setText(toQString(*picture.caption));
}

void SearchWindow::cmdSong_Click() {
    if (view_.recordingPath.empty()) return;
    FileError error;
    {
        BusyCursor busy;
        if (playRecordingAndWait(fromFilePath(view_.recordingPath), &error)) return;
    }
    if (!error.path.empty()) reportOnce(error, "songs");
}

// Switches between abundance (0), account text (1) and side view (2). The side view is opened or
// closed first, since leaving mode 2 must narrow the window whichever option follows. Choosing 2
// without an installed view changes nothing.
void SearchWindow::optData_Click(int index) {
    showSideView(index == 2 && sideView_);
    if (index == 0 || (index == 2 && sideView_)) {
        viewMode_ = index;
        // The region, units or book may have changed since the species was selected.
        if (view_.speciesNumber != 0) {
            // view_ is replaced only when the species can still be described; otherwise the texts
            // already held are shown again.
            if (auto view = describeEntry(appState(), view_.speciesNumber)) view_ = *view;
            if (view_.infoError) reportOnce(*view_.infoError);
        }
        showAbundance();
        txtColor_->hide();
        if (viewMode_ == 2) sideView_->showSpecies(view_);
    } else if (index == 1) {
        viewMode_ = 1;
        txtColor_->setPlainText(toQString(view_.account));
        txtColor_->show();
    }
}

void SearchWindow::cmdSearch_Click() { fillResultList(); }

void SearchWindow::findByName_Click() {
    const AppState& state = appState();
    if (!codesRead_) {
        codes_ = readSpeciesCodes(state.programDirectory);
        codesRead_ = true;
    }
    setSearchTypeCaption(QStringLiteral("Find by Name"));
    setEntries(findByName(state, codes_, toLatin1(txtFind_->text())));
    setMatchCount(entryCount());
    // One answer is the bird meant: show it, as a click on it would.
    if (lstMain_->count() == 1) lstMain_->setCurrentRow(0);
}

namespace {

// The status lines of a species, for its tooltip; empty when the region holds none.
QString statusTooltip(const AppState& state, SpeciesId species) {
    if (!species) return {};
    QStringList lines;
    for (const std::string& l : statusLines(state.statusOf(species)))
        if (!trimmed(l).empty()) lines.append(toQString(trimmed(l)));
    return lines.join(QLatin1Char('\n'));
}

// A row of a search's list. Its species, picture and likelihood are kept as plain members, and
// its tip (the species' status lines in the region) is made when it is first asked for: few
// rows are ever pointed at, making every row's tip took a quarter of a search, and each role
// set as item data took as long again. A change of region or options makes the list anew.
// Data set on the row later (the logged mark) is kept as on any row, and comes first.
class SearchRow : public QListWidgetItem {
public:
    SearchRow(const QString& name, SpeciesId species, int picture, int likelihood)
        : QListWidgetItem(name), species_(species), picture_(picture), likelihood_(likelihood) {}

    QVariant data(int role) const override {
        const bool own = role == ResultRole::Species || role == ResultRole::Picture ||
                         role == ResultRole::Likelihood || role == Qt::ToolTipRole;
        if (!own) return QListWidgetItem::data(role);
        if (QVariant set = QListWidgetItem::data(role); set.isValid()) return set;
        switch (role) {
            case ResultRole::Species:
                return species_.dataRecord();
            case ResultRole::Picture:
                return picture_ ? QVariant(picture_) : QVariant();
            case ResultRole::Likelihood:
                return likelihood_;
            default:
                if (!tip_) tip_ = statusTooltip(appState(), species_);
                return *tip_;
        }
    }

private:
    SpeciesId species_;
    int picture_;
    int likelihood_;
    mutable std::optional<QString> tip_;
};

// Without flags the row is neither enabled nor selectable, which is what listReplaced and
// eventFilter test to pass over it. The kind set here also keeps it out of entryCount. The caller
// hands the new item to the list, which then owns it.
QListWidgetItem* unselectableRow(RowKind kind) {
    auto* item = new QListWidgetItem;
    item->setFlags(Qt::NoItemFlags);
    item->setData(ResultRole::RowKind, static_cast<int>(kind));
    return item;
}

}  // namespace

// Stores the query before searching, so that regionOrOptionsChanged can run the same search again
// later.
void SearchWindow::fillResultList() {
    listQuery_ = currentQuery(appState());
    fillFrom(appState());
}

void SearchWindow::fillFrom(const AppState& state) {
    BusyCursor busy;
    const std::vector<SearchMatch> matches = runSearchMatches(state);
    std::vector<SpeciesId> exact;
    for (const SearchMatch& m : matches) exact.push_back(m.species);
    replaceEntries(exact, [&](size_t i, const std::string& name) {
        return new SearchRow(toQString(name), exact[i], searchPicture(state, matches[i].record),
                             static_cast<int>(occurrence(state, exact[i]).likelihood));
    });
    setMatchCount(static_cast<int>(exact.size()));
    // The ranking costs as much as the rest of a search: it is made when its tab comes forward.
    if (tabList_->currentIndex() == 1) {
        fillBestMatches(state);
    } else {
        clearBestMatches(bestMatchesHint());
        bestStale_ = true;
    }

    // Whichever way the list ends, the species on display is kept or cleared by it.
    struct Replaced {
        SearchWindow* window;
        ~Replaced() { window->listReplaced(); }
    } replaced{this};
    const QSignalBlocker block(lstMain_);

    // Close matches belong to the window whose marks were searched.
    const GroupInfo* group = groupBySearchType(state.currentSearchType);
    const size_t marks = group && group->kind == RecordKind::Songbird
                             ? SongbirdMarkRecord::MarkCount
                             : FieldMarkRecord::MarkCount;
    if (!group || static_cast<size_t>(state.criteriaCount) != marks) return;
    const std::vector<CloseMatch> close =
        closeMatches(state, *vocabulary(group->searchType), exact);
    if (close.empty()) return;
    lstMain_->addItem(unselectableRow(RowKind::Separator));
    QListWidgetItem* heading = unselectableRow(RowKind::Heading);
    heading->setToolTip(
        QStringLiteral("Not exact matches: each differs from your choices in "
                       "one mark, or is left out by the seasons or options"));
    lstMain_->addItem(heading);
    for (const CloseMatch& c : close) {
        QListWidgetItem* item = speciesRow(c.species);
        item->setData(ResultRole::RowKind, static_cast<int>(RowKind::Close));
        item->setData(ResultRole::CloseReason, toQString(c.why));
        const QString status = statusTooltip(state, c.species);
        item->setToolTip(toQString(c.why) +
                         (status.isEmpty() ? QString() : QStringLiteral("\n") + status));
        lstMain_->addItem(item);
        markLogged(item);
    }
}

void SearchWindow::cmdType_Click() { context_.commands().showTypeChooser(); }

void SearchWindow::cmdOptions_Click() { context_.commands().showOptions(); }

void SearchWindow::cmdMarks_Click() {
    const int t = appState().currentSearchType;
    if (t < 2 || t > 14) return;
    context_.groupWindows().activateGroupWindow(t);
}

// Handles the Down key for the Find box and the list before the widgets see it. Returning true
// ends the event, so the widget does not act on the same key press again; other events go on to
// the base class.
bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    // Down from the Find box goes on into the list it filled.
    if (watched == txtFind_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && lstMain_->count() > 0) {
        lstMain_->setFocus(Qt::TabFocusReason);
        // A selection already made is kept, so moving down from the box does not change the
        // species on display.
        if (lstMain_->selectedItems().isEmpty()) lstMain_->setCurrentRow(0);
        return true;
    }
    // The focus makes the first entry current without selecting it, so the list's own Down
    // would move past it: with nothing selected yet, Down selects the first entry.
    if (watched == lstMain_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && lstMain_->count() > 0 &&
        lstMain_->selectedItems().isEmpty()) {
        // Looks for the first row that can be selected. When a search has no exact matches, rows 0
        // and 1 are the separator and the heading, and the first close match in row 2 is chosen.
        for (int row = 0; row < lstMain_->count(); ++row)
            if (lstMain_->item(row)->flags() & Qt::ItemIsSelectable) {
                lstMain_->setCurrentRow(row);
                lstMain_->scrollToItem(lstMain_->item(row));
                break;
            }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace featherly
