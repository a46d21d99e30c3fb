#pragma once
// How the result list draws its rows. The item text is always the index name, so selection,
// the name look-up and the species display work on it unchanged; everything else a row shows
// comes from the roles below: how likely the species is in the region and seasons, and the
// rows of the close matches under their separator and heading.
#include <QStyledItemDelegate>

namespace featherly {

enum ResultRole {
    RowKindRole = Qt::UserRole + 30,  // a RowKind; absent on a plain entry
    LikelihoodRole,                   // a Likelihood (search/likelihood.h) as an int
    CloseReasonRole,                  // the close match's reason, drawn after its name
};

enum class RowKind {
    Exact = 0,      // an entry of the search's own list
    Separator = 1,  // the line under the exact matches; cannot be selected, has no text
    Heading = 2,    // "Also consider"; cannot be selected, has no text
    Close = 3,      // a close match
};

// The heading of the close matches.
inline constexpr const char* CloseMatchHeading = "Also consider";

class ResultListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace featherly
