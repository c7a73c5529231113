#pragma once
// Line work from the coast, border and river sources: reading GMT's
// multi-segment text, joining the pieces the binned data was cut into,
// simplifying in kilometres and cutting into the short segments the map
// files want, within a budget of points per class.

#include <iosfwd>
#include <vector>

#include "tools/databuild/geo.h"

struct Polyline {
    std::vector<GeoLatLon> points;
    int level = 0;  // the coast level from the segment header; 0 when none
};

// Segments separated by lines starting with '>'; "Level N" in a header sets
// the level of the segment after it. Points are "lon lat" pairs.
std::vector<Polyline> ReadMultiSegment(std::istream& in);

// Joins pieces of the same level whose ends meet exactly (longitudes 180
// and -180 meet too), in input order, so that rings cut at bin edges are
// whole again. Pieces may be reversed to meet.
std::vector<Polyline> JoinPieces(std::vector<Polyline> pieces);

bool IsClosed(const Polyline& line);

// Douglas-Peucker with the tolerance in km, measured in space on the
// sphere. Closed rings keep at least three corners; open lines their ends.
std::vector<GeoLatLon> Simplify(const std::vector<GeoLatLon>& points, bool closed, double toleranceKm);

// Douglas-Peucker with a tolerance of its own for each stretch of points:
// `coarse[i]` tells whether point i lies where `coarseKm` applies instead of
// `fineKm`. The points where one stretch meets the next are kept, so the
// stretches join as they did.
std::vector<GeoLatLon> SimplifyZoned(const std::vector<GeoLatLon>& points, bool closed, const std::vector<bool>& coarse,
                                     double fineKm, double coarseKm);

// Rounds to GlobePoints, drops repeated points and cuts the line into
// segments of at most `maxArcKm` each (the next segment starts at the last
// point of the one before); single steps longer than that are divided
// along the great circle first.
std::vector<std::vector<GlobePoint>> CutSegments(const std::vector<GeoLatLon>& points, double maxArcKm);
// The same for points already rounded, with no step longer than that.
std::vector<std::vector<GlobePoint>> CutGlobeSegments(const std::vector<GlobePoint>& points, double maxArcKm);

struct ClassLines {
    std::vector<std::vector<GlobePoint>> segments;
    int pointCount = 0;
    double toleranceKm = 0;
};

// The finest simplification (never below `minToleranceKm`) whose points and
// segments stay within the budgets.
ClassLines FitClass(const std::vector<Polyline>& lines, int pointBudget, int segmentBudget, double minToleranceKm,
                    double maxArcKm);
