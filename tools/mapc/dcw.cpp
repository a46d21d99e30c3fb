/*
 * Opens a netCDF file once and reads the outlines of single regions from it on request. The
 * constructor leaves either a handle or an error text; each request then checks a region's two
 * variables, reads their raw values and has them split into rings of degrees. A failed request
 * returns false with the reason in the shared error text, which a later success does not clear.
 */
#include "mapc/dcw.h"

#include <netcdf.h>

namespace featherly::mapc {

namespace {
constexpr unsigned short RingMarker = 65535;
}

std::vector<Ring> splitRings(const std::vector<unsigned short>& lon,
                             const std::vector<unsigned short>& lat, double lonMin, double lonScale,
                             double latMin, double latScale) {
    std::vector<Ring> rings;
    const size_t n = std::min(lon.size(), lat.size());
    for (size_t i = 0; i < n; ++i) {
        // Only the longitude marks a new ring; the latitude at the same place is skipped unread.
        if (lon[i] == RingMarker) {
            rings.emplace_back();
            continue;
        }
        if (rings.empty()) rings.emplace_back();  // a file whose first ring lacks its marker
        rings.back().push_back({lonMin + lon[i] / lonScale, latMin + lat[i] / latScale});
    }
    // Fewer than three points enclose no area. This also removes the empty rings left by two
    // markers in a row or by one at the end.
    std::erase_if(rings, [](const Ring& r) { return r.size() < 3; });
    return rings;
}

DcwFile::DcwFile(const std::string& path) : path_(path) {
    int id = -1;
    const int status = nc_open(path.c_str(), NC_NOWRITE, &id);
    if (status != NC_NOERR) {
        error_ = path + ": " + nc_strerror(status);
        return;
    }
    // Set only after a successful open, so a handle of -1 tells rings() and the destructor that
    // there is nothing to read or close.
    id_ = id;
}

DcwFile::~DcwFile() {
    if (id_ >= 0) nc_close(id_);
}

bool DcwFile::rings(const std::string& country, const std::string& state, std::vector<Ring>& out) {
    if (id_ < 0) return false;
    const std::string name = country + state;
    struct Var {
        int id = -1;
        size_t length = 0;
        double min = 0, scale = 0;
        std::vector<unsigned short> values;
    } lon, lat;
    // The loop works through pointers, so one body checks and fills both variables: "US" and "TX"
    // give USTX_lon, then USTX_lat.
    for (auto [var, suffix] : {std::pair{&lon, "_lon"}, std::pair{&lat, "_lat"}}) {
        const std::string vname = name + suffix;
        int dims = 0, dim = 0;
        nc_type type = NC_NAT;
        if (nc_inq_varid(id_, vname.c_str(), &var->id) != NC_NOERR) {
            error_ = path_ + ": no variable " + vname + " (" + country + "." + state + ")";
            return false;
        }
        // The order counts: nc_inq_vardimid writes one id for each dimension, and there is room
        // for just one.
        if (nc_inq_varndims(id_, var->id, &dims) != NC_NOERR || dims != 1 ||
            nc_inq_vardimid(id_, var->id, &dim) != NC_NOERR ||
            nc_inq_dimlen(id_, dim, &var->length) != NC_NOERR ||
            nc_inq_vartype(id_, var->id, &type) != NC_NOERR || type != NC_USHORT) {
            error_ = path_ + ": " + vname + " is not a list of unsigned 16-bit values";
            return false;
        }
        // Written as a negation, the scale test refuses NaN as well as zero and negative values,
        // none of which could serve as a divisor.
        if (nc_get_att_double(id_, var->id, "min", &var->min) != NC_NOERR ||
            nc_get_att_double(id_, var->id, "scale", &var->scale) != NC_NOERR ||
            !(var->scale > 0)) {
            error_ = path_ + ": " + vname + " lacks its min and scale attributes";
            return false;
        }
        var->values.resize(var->length);
        if (var->length && nc_get_var_ushort(id_, var->id, var->values.data()) != NC_NOERR) {
            error_ = path_ + ": cannot read " + vname;
            return false;
        }
    }
    if (lon.length != lat.length) {
        error_ = path_ + ": " + name + "_lon and " + name + "_lat differ in length";
        return false;
    }
    // The caller's list is first touched here, so the failures above leave it as it was.
    out = splitRings(lon.values, lat.values, lon.min, lon.scale, lat.min, lat.scale);
    if (out.empty()) {
        error_ = path_ + ": " + name + " holds no outline";
        return false;
    }
    return true;
}

}  // namespace featherly::mapc
