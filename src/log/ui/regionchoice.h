#pragma once
// A drop-down list of the provinces and states a sighting can be made in; each entry's data
// is eBird's code ("CA-ON"). The first entry is `noneText` with an empty code.
#include <QString>
#include <string>

class QComboBox;
class QWidget;

namespace featherly {

QComboBox* makeRegionChoice(QWidget* parent, const QString& noneText);
// Adds a stored code the list does not hold (an imported "MX-SON") and selects it.
void selectRegion(QComboBox* combo, const std::string& subnational);
std::string chosenRegion(const QComboBox* combo);
// The current region of the program when it is a province or state, else "".
std::string currentSubnational();

}  // namespace featherly
