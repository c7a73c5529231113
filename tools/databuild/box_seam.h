#pragma once
// The seam of a regional map: its own lines inside its detail box, the
// world map's lines beyond it, meeting on the box's edge.
//
// Open lines are cut where they cross the edge. Coast rings of both are cut
// there too and joined into closed rings again, so that the land stays on
// their left: where the two maps' coasts cross the edge at different
// places, the edge itself runs between the crossings, on the side where
// one map has land and the other water. Where they agree nothing runs
// along the edge, so no frame line shows.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/globe_point.h"
#include "tools/databuild/geo.h"

struct DetailBox {
    double lon0 = -180, lon1 = 180, lat0 = -90, lat1 = 90;
};

// A point as the map file stores it and where it lies; `source` is the
// caller's number for the line a point comes from, -1 for the points the
// seam makes on the edge.
struct SeamPoint {
    GlobePoint g;
    GeoLatLon at;
    int source = -1;
};
using SeamLine = std::vector<SeamPoint>;

SeamPoint FromLatLon(GeoLatLon p, int source = -1);
SeamPoint FromGlobePoint(GlobePoint g, int source = -1);

class BoxSeam {
public:
    explicit BoxSeam(const DetailBox& box);

    bool Inside(GeoLatLon p) const;  // the edge counts as inside
    bool OnEdge(GeoLatLon p) const;  // as the crossings CutLine makes lie

    // The parts of an open line inside the box (or beyond it), each ending
    // on the edge where the line crosses it.
    std::vector<SeamLine> CutLine(const SeamLine& line, bool inside) const;

    // Closed rings with the land on their left, `detail` kept inside the
    // box and `world` beyond it, cut and joined along the edge. Throws
    // when the crossings cannot be paired (coasts of one map that cross).
    std::vector<SeamLine> JoinRings(const std::vector<SeamLine>& detail, const std::vector<SeamLine>& world) const;

private:
    // Longitude east of the box's middle meridian, (-180, 180], and latitude.
    struct Plane {
        double v, lat;
    };
    struct Crossing {
        SeamPoint point;
        double along;  // place on the edge, counter-clockwise from the south-west corner
    };
    struct Piece {
        SeamLine points;
        double startAlong, endAlong;
        bool world;
    };

    struct Link {
        size_t next = SIZE_MAX;  // the piece the edge leads on to
        int direction = 0;       // +1 counter-clockwise, -1 the other way
    };

    static std::vector<Link> PairAlongEdge(const std::vector<Piece>& pieces);
    Plane ToPlane(GeoLatLon p) const;
    SeamPoint AtPlane(Plane q) const;
    bool InsidePlane(Plane q) const;
    Crossing Exit(GeoLatLon inside, GeoLatLon outside) const;
    Plane EdgeAt(double along) const;
    // The edge's points strictly between two places, walked one way.
    void AddEdge(double from, double to, int direction, SeamLine& out) const;
    void CutRing(const SeamLine& ring, bool world, std::vector<Piece>& pieces, std::vector<SeamLine>& whole) const;

    double middle_, half_, lat0_, lat1_, perimeter_;
};
