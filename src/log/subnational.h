#pragma once
// The province and state codes eBird files carry ("CA-ON", "US-NY"), beside Featherly's
// region codes 0..61. The log stores a sighting's region as the eBird code, so a record
// imported from a province or state outside Featherly's regions (Nunavut, Hawaii) keeps
// where it was made.
#include <string>
#include <string_view>

namespace featherly {

// "CA-ON" for Featherly's region 6 (Ontario); "" for a code without a province or state
// (the large areas, a custom list).
std::string_view subnationalForRegion(int regionCode);

// Featherly's region holding `subnational` ("CA-NU" is in region 0, Northwest Territories),
// or -1. Letter case is ignored.
int regionForSubnational(std::string_view subnational);

// Whether `subnational` is one of eBird's codes of a province, territory or state of Canada
// or the United States (Featherly's regions, Nunavut and Hawaii), in capitals.
bool isKnownSubnational(std::string_view subnational);

// What the windows show for a stored code: the region's name where Featherly has one
// ("Ontario"), Nunavut by its own name, else the code as stored.
std::string subnationalName(std::string_view subnational);

}  // namespace featherly
