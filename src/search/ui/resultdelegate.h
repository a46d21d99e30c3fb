#pragma once
// Draws the entries of a result list: the name exactly as stored, then what the list knows of
// the species beside it. The item's text is never changed. One delegate for every such mark,
// so that each list gets all of them.
//
// Every entry that stands for a species holds it as ResultRole::Species (its data record, an
// int): the selection, the comparisons and the log's marks read that, never the text.
//
// Item data roles it reads:
//   ResultRole::Logged       bool: the species has a sighting in the log; a tick after the name.
//   ResultRole::Likelihood   a Likelihood (search/likelihood.h) as an int: abundant and common
//                            species in bold, uncommon plain, rare dimmed, very rare and vagrant
//                            dimmed with a small open diamond after the name.
//   ResultRole::RowKind      a RowKind; absent on an entry of the search's own list.
//   ResultRole::CloseReason  a close match's reason, drawn in small italics after its name.
//   ResultRole::Picture      (not drawn) the picture, from 1, of the plumage through which the
//                            search listed the species; shown first when it is selected.
#include <QListWidgetItem>
#include <QStyledItemDelegate>

#include "core/species.h"

namespace featherly {

namespace ResultRole {
inline constexpr int Species = Qt::UserRole;
inline constexpr int Logged = Qt::UserRole + 40;
inline constexpr int Likelihood = Qt::UserRole + 41;
inline constexpr int RowKind = Qt::UserRole + 42;
inline constexpr int CloseReason = Qt::UserRole + 43;
inline constexpr int Picture = Qt::UserRole + 44;
}  // namespace ResultRole

enum class RowKind {
    Separator = 1,  // the line under the exact matches; cannot be selected, has no text
    Heading = 2,    // "Also consider"; cannot be selected, has no text
    Close = 3,      // a close match, chosen like any entry
};

// The species an entry stands for; none for a separator, a heading or no entry.
inline SpeciesId speciesOf(const QListWidgetItem* item) {
    return item ? SpeciesId(item->data(ResultRole::Species).toInt()) : SpeciesId();
}

// The heading of the close matches.
inline constexpr const char* CloseMatchHeading = "Also consider";

class ResultItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ResultItemDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The mark drawn after a logged species' name.
    static QString loggedMark();
};

}  // namespace featherly
