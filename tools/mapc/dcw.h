#pragma once
// Reading the province and state outlines of the Digital Chart of the World as the gmt-dcw
// package ships them (/usr/share/gmt-dcw/dcw-gmt.nc, netCDF-4).
//
// Each country or state "XXYY" is a pair of variables XXYY_lon and XXYY_lat of unsigned
// 16-bit values, quantised per variable: degrees = min + value / scale, with min and scale in
// the variable's attributes. One variable pair holds every ring of the region one after the
// other, each ring opened by a marker whose longitude value is 65535. Longitudes run 0..360.
#include <string>
#include <vector>

namespace featherly::mapc {

struct LonLat {
    double lon = 0;  // degrees, 0..360
    double lat = 0;
};

using Ring = std::vector<LonLat>;

class DcwFile {
public:
    // Opens the file; on failure error() says why and rings() returns nothing.
    explicit DcwFile(const std::string& path);
    ~DcwFile();
    DcwFile(const DcwFile&) = delete;
    DcwFile& operator=(const DcwFile&) = delete;

    bool ok() const { return id_ >= 0; }
    const std::string& error() const { return error_; }

    // The rings of "US.TX", "CA.NU" and the like; false with error() when the file lacks the
    // region or its variables are not what the format promises.
    bool rings(const std::string& country, const std::string& state, std::vector<Ring>& out);

private:
    int id_ = -1;
    std::string path_;
    std::string error_;
};

// Splits one region's dequantised values into rings at the 65535 markers; a pure function so
// that the splitting can be tested without the package.
std::vector<Ring> splitRings(const std::vector<unsigned short>& lon,
                             const std::vector<unsigned short>& lat, double lonMin, double lonScale,
                             double latMin, double latScale);

}  // namespace featherly::mapc
