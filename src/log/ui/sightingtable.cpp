/*
 * Serves the log to a view cell by cell and narrows and sorts what the view shows. The table model
 * owns the sightings as one vector, replaced whole by setSightings(); the filter model sits on
 * top, keeps one stored value per criterion and runs its test again whenever one is set. The
 * filter reads that vector directly by source row, so its source must be the table model itself,
 * while sorting goes through data() with SortRole.
 */
#include "log/ui/sightingtable.h"

#include "log/subnational.h"

namespace featherly {

// The reset tells views and the filter model that every index they hold is void, so the swap has
// to happen between the two calls.
void SightingTableModel::setSightings(std::vector<Sighting> sightings) {
    beginResetModel();
    sightings_ = std::move(sightings);
    endResetModel();
}

// A table has no child rows, so a valid parent gets 0 here and in columnCount().
int SightingTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sightings_.size());
}

int SightingTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SightingTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(sightings_.size())) return {};
    const Sighting& s = sightings_[static_cast<size_t>(index.row())];
    // The id is the same in each column, so a caller can ask it of whichever cell is current.
    if (role == IdRole) return QVariant::fromValue<qlonglong>(s.id);
    const auto text = [](const std::string& t) { return QString::fromStdString(t); };
    if (role == SortRole) {
        switch (index.column()) {
            case Date:
            case Time:
                // A time belongs to its day: either column sorts by both.
                return text(s.date + ' ' + s.time);
            case Count:
                // Returned as a number so that 9 sorts before 10; as text "10" would come first.
                return s.count;
            default:
                break;
        }
        // The remaining columns sort by the text they show.
        role = Qt::DisplayRole;
    }
    if (role == Qt::ToolTipRole && index.column() == Species)
        return text(s.scientificName + (s.identification.empty() ? "" : "\n" + s.identification));
    if (role == Qt::TextAlignmentRole && index.column() == Count)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case Date:
            return text(s.date);
        case Time:
            return text(s.time);
        case Species:
            return text(s.englishName);
        case Count:
            return text(countText(s.count));
        case Region:
            return text(subnationalName(s.region));
        case Place:
            return text(s.place);
        case Note:
            // A line break in a note becomes a space, so the cell stays on one line.
            return text(s.note).replace(QLatin1Char('\n'), QLatin1Char(' '));
        default:
            return {};
    }
}

QVariant SightingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The order must follow the Column enum, since the section number is the index.
    static const char* Titles[] = {"Date", "Time", "Species", "Count", "Region", "Place", "Note"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(Titles[section])
                                                 : QVariant();
}

SightingFilterModel::SightingFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(SightingTableModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void SightingFilterModel::setSpeciesText(const QString& text) {
    species_ = text.trimmed();
    invalidateFilter();
}

void SightingFilterModel::setDateRange(const QString& from, const QString& to) {
    from_ = from;
    to_ = to;
    invalidateFilter();
}

void SightingFilterModel::setRegion(const QString& subnational) {
    region_ = subnational;
    invalidateFilter();
}

void SightingFilterModel::setYear(int year) {
    year_ = year;
    invalidateFilter();
}

// A row must pass every criterion that is set; an empty text or a year of 0 leaves that criterion
// out.
bool SightingFilterModel::filterAcceptsRow(int row, const QModelIndex& parent) const {
    const auto* model = static_cast<const SightingTableModel*>(sourceModel());
    if (parent.isValid() || row >= static_cast<int>(model->sightings().size())) return false;
    const Sighting& s = model->sightings()[static_cast<size_t>(row)];
    const QString date = QString::fromStdString(s.date);
    // Any part of the English name matches, but a code only as a whole: "caj" does not find CAJA
    // by its code.
    if (!species_.isEmpty() &&
        !QString::fromStdString(s.englishName).contains(species_, Qt::CaseInsensitive) &&
        QString::fromStdString(s.code).compare(species_, Qt::CaseInsensitive) != 0)
        return false;
    // Dates written YYYY-MM-DD compare as text in calendar order, and both ends are included: from
    // 2020-05-01, a sighting of 2020-05-01 stays and one of 2020-04-30 goes.
    if (!from_.isEmpty() && date < from_) return false;
    if (!to_.isEmpty() && date > to_) return false;
    if (!region_.isEmpty() && QString::fromStdString(s.region) != region_) return false;
    if (year_ && s.year() != year_) return false;
    return true;
}

}  // namespace featherly
