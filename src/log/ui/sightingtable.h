#pragma once
// The log as a table for the Sightings window: a model over the sightings and a filter by
// species, date range, region and year.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "log/sighting.h"

namespace featherly {

class SightingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Time, Species, Count, Region, Place, Note, ColumnCount };
    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int SortRole = Qt::UserRole + 2;

    explicit SightingTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setSightings(std::vector<Sighting> sightings);
    const std::vector<Sighting>& sightings() const { return sightings_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Sighting> sightings_;
};

class SightingFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit SightingFilterModel(QObject* parent = nullptr);

    void setSpeciesText(const QString& text);  // part of the English name or the code
    void setDateRange(const QString& from, const QString& to);  // YYYY-MM-DD, empty: open
    void setRegion(const QString& subnational);                 // empty: every region
    void setYear(int year);                                     // 0: every year

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QString species_, from_, to_, region_;
    int year_ = 0;
};

}  // namespace featherly
