#pragma once
// The Albers equal-area conic projection on a sphere, the one the region outlines are drawn
// in. Equal area keeps the eye's sense of how much of the continent a range covers true.
#include <cmath>

namespace featherly {

struct ProjectedPoint {
    double x = 0;  // metres east of the central meridian
    double y = 0;  // metres north of the latitude of origin
};

struct GeoPoint {
    double lon = 0;  // degrees, -180..180
    double lat = 0;
};

class AlbersConic {
public:
    // All in degrees: central meridian, latitude of origin, the two standard parallels.
    AlbersConic(double lon0, double lat0, double parallel1, double parallel2);

    // `lon` may be given in 0..360 or -180..180: the difference from the central meridian is
    // taken within -180..180, so the Aleutians stay continuous across the 180th meridian.
    ProjectedPoint forward(double lon, double lat) const;
    GeoPoint inverse(double x, double y) const;

    double lon0() const { return lon0_; }
    double lat0() const { return lat0_; }
    double parallel1() const { return parallel1_; }
    double parallel2() const { return parallel2_; }

    // The mean radius of the earth, in metres.
    static constexpr double EarthRadius = 6371007.0;

private:
    double lon0_, lat0_, parallel1_, parallel2_;
    double n_ = 0, c_ = 0, rho0_ = 0;
};

}  // namespace featherly
