#pragma once
// Draws the entries of a result list: the name exactly as stored, then what the list knows of
// the species beside it. The item's text is never changed, because other windows and the
// selection find species by their entry's text. One delegate for every such mark, so that
// each list gets all of them.
//
// Item data roles it reads:
//   ResultRole::Logged  bool: the species has a sighting in the log; a tick after the name.
#include <QStyledItemDelegate>

namespace featherly {

namespace ResultRole {
inline constexpr int Logged = Qt::UserRole + 40;
}  // namespace ResultRole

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
