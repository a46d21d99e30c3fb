// The Search and Display window's ways into a comparison of look-alikes. The comparison
// itself is a window of a layer above; the list reaches it through its window context.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>

#include "core/state.h"
#include "core/ui/twips.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "search/ui/resultdelegate.h"
#include "search/ui/searchwindow.h"

namespace featherly {

namespace {

bool isClose(const QListWidgetItem* item) {
    return item->data(ResultRole::RowKind).toInt() == static_cast<int>(RowKind::Close);
}

}  // namespace

void SearchWindow::buildCompareControls(QWidget* panel) {
    // Ctrl+click and Shift+click pick several species; the current one is still on display.
    lstMain_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstMain_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstMain_, &QWidget::customContextMenuRequested, this, &SearchWindow::showListMenu);

    cmdCompare_ = new QToolButton(panel);
    cmdCompare_->setObjectName(QStringLiteral("cmdCompare"));
    cmdCompare_->setText(QStringLiteral("Compare"));
    cmdCompare_->setToolTip(
        QStringLiteral("Compare the species selected in the list side by side (Ctrl+K); "
                       "Ctrl+click selects several"));
    cmdCompare_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdCompare_->setFocusPolicy(Qt::StrongFocus);
    cmdCompare_->setEnabled(false);
    placeTwips(cmdCompare_, 2565, 90, 810, 300);
    connect(cmdCompare_, &QToolButton::clicked, this, &SearchWindow::compareSelected);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &SearchWindow::compareSelected);
    connect(lstMain_, &QListWidget::itemSelectionChanged, this, &SearchWindow::updateCompareButton);
}

void SearchWindow::updateCompareButton() {
    cmdCompare_->setEnabled(context_.hasComparisons() && selectedSpecies().size() >= 2);
}

std::vector<SpeciesId> SearchWindow::selectedSpecies() const {
    std::vector<SpeciesId> species;
    for (int row = 0; row < lstMain_->count(); ++row) {
        const QListWidgetItem* item = lstMain_->item(row);
        if (!item->isSelected()) continue;
        const SpeciesId n = speciesOf(item);
        if (n && std::find(species.begin(), species.end(), n) == species.end())
            species.push_back(n);
    }
    return species;
}

void SearchWindow::compareSelected() {
    const std::vector<SpeciesId> species = selectedSpecies();
    if (species.empty() || !context_.hasComparisons()) return;
    context_.comparisons().compareSpecies(species);
}

void SearchWindow::showListMenu(const QPoint& position) {
    QListWidgetItem* item = lstMain_->itemAt(position);
    if (!item || !(item->flags() & Qt::ItemIsSelectable) || !context_.hasComparisons()) return;
    // A right click on an entry outside the selection makes it the selection, as a file
    // manager does; inside it, the selection stays for the comparison.
    if (!item->isSelected()) lstMain_->setCurrentItem(item);
    const SpeciesId clicked = speciesOf(item);
    if (!clicked) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuCompare"));
    QAction* with = menu.addAction(QStringLiteral("Compare with\u2026"));
    with->setObjectName(QStringLiteral("mnuCompareWith"));
    QAction* add = menu.addAction(QStringLiteral("Add to comparison"));
    add->setObjectName(QStringLiteral("mnuAddToComparison"));
    add->setEnabled(context_.hasComparisons());
    QAction* exact = nullptr;
    if (isClose(item)) {
        exact = menu.addAction(QStringLiteral("Compare with the exact matches"));
        exact->setObjectName(QStringLiteral("mnuCompareExact"));
    }
    QAction* chosen = menu.exec(lstMain_->viewport()->mapToGlobal(position));
    if (!chosen) return;
    if (chosen == with) {
        // The species clicked first, then the others selected with it; with none, the
        // comparison opens with one column and waits for the next species.
        std::vector<SpeciesId> species{clicked};
        for (const SpeciesId n : selectedSpecies())
            if (n != clicked) species.push_back(n);
        context_.comparisons().compareSpecies(species);
    } else if (chosen == add) {
        context_.comparisons().addToComparison(selectedSpecies());
    } else if (chosen == exact) {
        std::vector<SpeciesId> species;
        for (int row = 0; row < lstMain_->count(); ++row) {
            const QListWidgetItem* entry = lstMain_->item(row);
            if (entry->data(ResultRole::RowKind).isValid()) continue;  // not an exact match
            const SpeciesId n = speciesOf(entry);
            if (n && std::find(species.begin(), species.end(), n) == species.end())
                species.push_back(n);
        }
        species.push_back(clicked);
        context_.comparisons().compareSpecies(species);
    }
}

}  // namespace featherly
