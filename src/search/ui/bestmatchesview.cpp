// The Best matches tab of the Search and Display window: the tab bar over the result list, and
// the ranking of the last field-mark search, ten rows with a five-step bar each. The exact list,
// its order and its count are the search's and stay so; the ranking only sits beside them.
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>

#include "core/state.h"
#include "core/text.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "search/catalogue.h"
#include "search/rankedmatches.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"

namespace featherly {

namespace {

// The score of a ranked row in whole percent; absent on a row that only says something.
constexpr int ScoreRole = Qt::UserRole + 60;

// Draws a ranked row: the name as stored, then at the right the five-step bar and the score.
class BestMatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant score = index.data(ScoreRole);
        if (!score.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const int cell = std::max(5, opt.rect.height() / 2);
        const int gap = 1, steps = 5;
        const int barWidth = steps * cell + (steps - 1) * gap;
        const QString percent = QString::number(score.toInt()) + QStringLiteral("%");
        const int percentWidth = opt.fontMetrics.horizontalAdvance(QStringLiteral("100%")) + 2;
        // The name, without the blanks that pad it, gets what the bar and the score leave.
        QStyleOptionViewItem text(opt);
        text.text = text.text.trimmed();
        text.rect.setRight(opt.rect.right() - barWidth - percentWidth - 6);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, opt.widget);

        painter->save();
        if (opt.state & QStyle::State_Selected)
            painter->fillRect(QRect(text.rect.right() + 1, opt.rect.top(),
                                    opt.rect.right() - text.rect.right(), opt.rect.height()),
                              opt.palette.brush(QPalette::Highlight));
        const QColor ink = opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        const QRect percentRect(opt.rect.right() - barWidth - percentWidth - 3, opt.rect.top(),
                                percentWidth, opt.rect.height());
        painter->setPen(ink);
        painter->drawText(percentRect, Qt::AlignRight | Qt::AlignVCenter, percent);
        const int filled = scoreSteps(score.toInt());
        int x = opt.rect.right() - barWidth - 2;
        const int y = opt.rect.center().y() - cell / 2;
        // Filled steps in the text colour, the empty ones as outlines in a quieter one.
        QColor empty = ink;
        empty.setAlpha(110);
        for (int s = 0; s < steps; ++s, x += cell + gap) {
            const QRect box(x, y, cell, cell);
            if (s < filled) {
                painter->fillRect(box, ink);
            } else {
                painter->setPen(empty);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(box.adjusted(0, 0, -1, -1));
            }
        }
        painter->restore();
    }
};

// A row that only says something: it cannot be chosen and stands for no species.
QListWidgetItem* noteRow(const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// "Back: Green (the record: Olive)" for each chosen mark that does not agree in full.
QString disagreements(const RankedMatch& m) {
    QStringList no, near;
    for (const MarkAgreement& a : m.marks) {
        if (a.agreement == Agreement::Yes) continue;
        (a.agreement == Agreement::No ? no : near)
            << toQString(a.label + ": " + a.chosen + " (the record: " + a.record + ")");
    }
    QString tip;
    if (!no.isEmpty()) tip += QStringLiteral("Disagrees: ") + no.join(QStringLiteral("; "));
    if (!near.isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Near: ") +
               near.join(QStringLiteral("; "));
    if (tip.isEmpty()) tip = QStringLiteral("Agrees with every mark chosen");
    return tip;
}

}  // namespace

void SearchWindow::buildBestMatches(QWidget* panel) {
    tabList_ = new QTabBar(panel);
    tabList_->setObjectName(QStringLiteral("tabList"));
    tabList_->setAccessibleName(QStringLiteral("Lists"));
    tabList_->setDrawBase(false);
    tabList_->setExpanding(false);
    tabList_->addTab(QStringLiteral("Matches"));
    tabList_->addTab(QStringLiteral("Best matches"));
    tabList_->setTabToolTip(0, QStringLiteral("The species that agree with every mark chosen"));
    tabList_->setTabToolTip(
        1, QStringLiteral("The ten species of the group that fit your marks best, most likely "
                          "first, each with its share of the whole"));
    tabList_->setFocusPolicy(Qt::TabFocus);
    placeTwips(tabList_, 105, 420, 3270, 285);
    // The lists sit under the tabs, one at a time in the same place.
    placeTwips(lstMain_, 105, 705, 3270, 1185);

    lstBest_ = new QListWidget(panel);
    lstBest_->setObjectName(QStringLiteral("lstBest"));
    lstBest_->setAccessibleName(QStringLiteral("Best matches"));
    lstBest_->setProperty("helpContext", lstMain_->property("helpContext"));
    lstBest_->setSortingEnabled(false);
    lstBest_->setUniformItemSizes(true);
    lstBest_->setItemDelegate(new BestMatchDelegate(lstBest_));
    lstBest_->setGeometry(lstMain_->geometry());
    lstBest_->hide();
    lstBest_->addItem(noteRow(bestMatchesHint()));
    connect(lstBest_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = lstBest_->selectedItems();
        if (!selected.isEmpty())
            if (const SpeciesId species = speciesOf(selected.first())) showEntry(species);
    });
    connect(lstBest_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (const SpeciesId species = speciesOf(item)) showEntry(species);
    });
    connect(tabList_, &QTabBar::currentChanged, this, &SearchWindow::showListTab);
}

void SearchWindow::showListTab(int index) {
    const bool best = index == 1;
    if (best && bestStale_ && listQuery_) fillBestMatches(withQuery(appState(), *listQuery_));
    lstBest_->setVisible(best);
    lstMain_->setVisible(!best);
    if (best) lstBest_->setGeometry(lstMain_->geometry());
}

void SearchWindow::clearBestMatches(const QString& hint) {
    bestStale_ = false;
    const QSignalBlocker block(lstBest_);
    lstBest_->clear();
    lstBest_->addItem(noteRow(hint));
}

void SearchWindow::fillBestMatches(const AppState& state) {
    bestStale_ = false;
    const GroupInfo* group = groupBySearchType(state.currentSearchType);
    const size_t marks = group && group->kind == RecordKind::Songbird
                             ? SongbirdMarkRecord::MarkCount
                             : FieldMarkRecord::MarkCount;
    if (!group || static_cast<size_t>(state.criteriaCount) != marks) {
        clearBestMatches(bestMatchesHint());
        return;
    }
    FileError error;
    const NearEntries* near = programNearEntries(state.programDirectory, &error);
    if (!near) {
        clearBestMatches(toQString(error.message()));
        return;
    }
    const GroupVocabulary& words = *vocabulary(group->searchType);
    const std::vector<RankedMatch> ranked =
        rankedMatches(state, words, *near, optionSeasons(state));
    const QSignalBlocker block(lstBest_);
    lstBest_->clear();
    if (ranked.empty()) {
        lstBest_->addItem(noteRow(QStringLiteral("No bird of the group occurs in the region")));
        return;
    }
    for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(BestMatchRows); ++i) {
        const RankedMatch& m = ranked[i];
        QListWidgetItem* item = speciesRow(m.species);
        item->setData(ScoreRole, m.score);
        item->setToolTip(disagreements(m) + QStringLiteral("\n") + toQString(m.status));
        lstBest_->addItem(item);
    }
    lstBest_->setCurrentRow(-1);
}

}  // namespace featherly
