/*
 * Builds and reads the drop-down list of regions used by the sighting dialog and the log's filter.
 * Each entry shows a name and carries the code as its data, so callers pass codes in and out and
 * never the shown text.
 */
#include "log/ui/regionchoice.h"

#include <QComboBox>

#include "core/state.h"
#include "log/subnational.h"
#include "regions/regiontable.h"

namespace featherly {

QComboBox* makeRegionChoice(QWidget* parent, const QString& noneText) {
    auto* combo = new QComboBox(parent);
    combo->addItem(noneText, QString());
    for (int code = 0; code < ProvinceCount + StateCount; ++code) {
        const std::string sub(subnationalForRegion(code));
        combo->addItem(QString::fromStdString(subnationalName(sub)), QString::fromStdString(sub));
    }
    // Inserted after the loop at index 1, which leaves noneText at index 0 and moves the loop's
    // entries down by one.
    combo->insertItem(1, QStringLiteral("Nunavut"), QStringLiteral("CA-NU"));
    return combo;
}

void selectRegion(QComboBox* combo, const std::string& subnational) {
    const QString code = QString::fromStdString(subnational);
    int i = combo->findData(code);
    // findData() gives -1 for a code the list lacks. The new entry goes last, so its index is
    // count() - 1.
    if (i < 0) {
        combo->addItem(QString::fromStdString(subnationalName(subnational)), code);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

std::string chosenRegion(const QComboBox* combo) {
    return combo->currentData().toString().toStdString();
}

std::string currentSubnational() {
    return std::string(subnationalForRegion(appState().regionCode));
}

}  // namespace featherly
