/*
 * Checks the date and time texts of a sighting, which have a fixed width, and reads the year from
 * them. The digits are checked before std::stoi runs, since it would throw on text without a
 * number.
 */
#include "log/sighting.h"

#include <cctype>

namespace featherly {

namespace {
// True when the n characters starting at from exist and are digits.
bool digits(const std::string& s, size_t from, size_t n) {
    if (s.size() < from + n) return false;
    for (size_t i = from; i < from + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
}  // namespace

int Sighting::year() const { return isValidDate(date) ? std::stoi(date.substr(0, 4)) : 0; }

std::string countText(int count) {
    return count == Sighting::Present ? "X" : std::to_string(count);
}

bool isValidDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !digits(date, 0, 4) ||
        !digits(date, 5, 2) || !digits(date, 8, 2))
        return false;
    const int y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(5, 2)),
              d = std::stoi(date.substr(8, 2));
    // The month must be in range before it indexes days below.
    if (y < 1800 || m < 1 || m > 12 || d < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 divides by 100 but not by 400, so it has no February 29; 2000 has one.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

bool isValidTime(const std::string& time) {
    if (time.empty()) return true;
    if (time.size() != 5 || time[2] != ':' || !digits(time, 0, 2) || !digits(time, 3, 2))
        return false;
    return std::stoi(time.substr(0, 2)) < 24 && std::stoi(time.substr(3, 2)) < 60;
}

}  // namespace featherly
