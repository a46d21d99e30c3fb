/*
 * Converts between degrees and metres on the cone. The constructor derives three constants from
 * the parallels and the latitude of origin, and forward() and inverse() both rest on them, so a
 * change to one formula needs the matching change in the other.
 */
#include "map/projection.h"

#include <numbers>

namespace featherly {

namespace {
constexpr double Radians = std::numbers::pi / 180.0;
}

AlbersConic::AlbersConic(double lon0, double lat0, double parallel1, double parallel2)
    : lon0_(lon0), lat0_(lat0), parallel1_(parallel1), parallel2_(parallel2) {
    const double s1 = std::sin(parallel1 * Radians);
    const double s2 = std::sin(parallel2 * Radians);
    // Both directions divide by this, so the parallels must not lie symmetrically about the
    // equator.
    n_ = (s1 + s2) / 2;
    const double c1 = std::cos(parallel1 * Radians);
    c_ = c1 * c1 + 2 * n_ * s1;
    rho0_ = EarthRadius * std::sqrt(c_ - 2 * n_ * std::sin(lat0 * Radians)) / n_;
}

ProjectedPoint AlbersConic::forward(double lon, double lat) const {
    double d = std::fmod(lon - lon0_, 360.0);
    // With lon0 -96, longitude 175 gives 271 and becomes -89, next to -79 for longitude -175.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    const double theta = n_ * d * Radians;
    const double rho = EarthRadius * std::sqrt(c_ - 2 * n_ * std::sin(lat * Radians)) / n_;
    return {rho * std::sin(theta), rho0_ - rho * std::cos(theta)};
}

GeoPoint AlbersConic::inverse(double x, double y) const {
    const double dy = rho0_ - y;
    const double rho = std::sqrt(x * x + dy * dy);
    const double theta = std::atan2(x, dy);
    const double q = rho * n_ / EarthRadius;
    double s = (c_ - q * q) / (2 * n_);
    // Rounding, or a point off the projected globe, can push the sine past 1, where asin() gives
    // NaN.
    s = std::fmax(-1.0, std::fmin(1.0, s));
    double lon = lon0_ + theta / n_ / Radians;
    while (lon > 180) lon -= 360;
    while (lon <= -180) lon += 360;
    return {lon, std::asin(s) / Radians};
}

}  // namespace featherly
