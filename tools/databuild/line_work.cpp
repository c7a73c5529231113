/*
 * Turns shoreline, border and river text into short runs of whole-kilometre points. The text is
 * read into polylines, their pieces are chained end to end, points that matter less than a
 * tolerance are dropped, and what remains is rounded and cut by length. FitClass repeats the last
 * two steps at changing tolerances until the counts fit. Joining has to come before simplifying,
 * because pieces meet only where their end coordinates are exactly equal. The functions share no
 * state beyond their arguments and results.
 */
#include "tools/databuild/line_work.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

std::vector<Polyline> ReadMultiSegment(std::istream& in)
{
    std::vector<Polyline> out;
    std::string line;
    bool open = false;
    int level = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == '>') {
            // A header without a level must not inherit the one before it.
            level = 0;
            if (auto at = line.find("Level "); at != std::string::npos) level = std::atoi(line.c_str() + at + 6);
            open = false;
            continue;
        }
        if (line[0] == '#') continue;
        std::istringstream fields(line);
        GeoLatLon p;
        // A line that does not begin with two numbers is skipped without ending the segment.
        if (!(fields >> p.lon >> p.lat)) continue;
        // The polyline is created at its first point, so a header with no points under it leaves
        // nothing behind, and points ahead of any header form a polyline of level 0.
        if (!open) {
            out.push_back({{}, level});
            open = true;
        }
        out.back().points.push_back(p);
    }
    return out;
}

namespace {

// Compared exactly, with no tolerance. Only -180 is mapped, to 180, so both spellings of the date
// line give one key.
std::pair<double, double> EndKey(const GeoLatLon& p) { return {p.lat, p.lon == -180 ? 180 : p.lon}; }

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(Vec3 a) { return std::sqrt(Dot(a, a)); }

// Distance to the straight chord through space, not to the arc. Clamping t to 0..1 measures to the
// nearer end when the foot of the perpendicular falls outside; a chord of no length measures to a.
double SegmentDistance(Vec3 p, Vec3 a, Vec3 b)
{
    Vec3 ab = Sub(b, a), ap = Sub(p, a);
    double len2 = Dot(ab, ab);
    double t = len2 > 0 ? Dot(ap, ab) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    Vec3 q{a.x + t * ab.x, a.y + t * ab.y, a.z + t * ab.z};
    return Norm(Sub(p, q));
}

// Marks only points strictly between first and last; the caller marks those two itself. The split
// point lies inside its span, so both halves are shorter and the work ends.
void Reduce(const std::vector<Vec3>& v, size_t first, size_t last, double tol, std::vector<bool>& keep)
{
    // An explicit stack: long border lines would recurse deeply.
    std::vector<std::pair<size_t, size_t>> work{{first, last}};
    while (!work.empty()) {
        auto [a, b] = work.back();
        work.pop_back();
        if (b <= a + 1) continue;
        double best = -1;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            double d = SegmentDistance(v[i], v[a], v[b]);
            if (d > best) best = d, at = i;
        }
        if (best > tol) {
            keep[at] = true;
            work.push_back({a, at});
            work.push_back({at, b});
        }
    }
}

}  // namespace

std::vector<Polyline> JoinPieces(std::vector<Polyline> pieces)
{
    // Ends by key, in input order, so the joining does not depend on the
    // order a hash happens to give.
    std::multimap<std::pair<double, double>, size_t> ends;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].points.empty()) continue;
        ends.insert({EndKey(pieces[i].points.front()), i});
        ends.insert({EndKey(pieces[i].points.back()), i});
    }
    std::vector<bool> used(pieces.size(), false);
    // Gives the lowest-numbered unused piece of this level with an end here, or -1. Where several
    // pieces meet, input order decides.
    auto take = [&](const GeoLatLon& at, int level) -> long {
        auto range = ends.equal_range(EndKey(at));
        long best = -1;
        for (auto it = range.first; it != range.second; ++it)
            if (!used[it->second] && pieces[it->second].level == level && (best < 0 || long(it->second) < best))
                best = long(it->second);
        return best;
    };
    std::vector<Polyline> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (used[i] || pieces[i].points.empty()) continue;
        used[i] = true;
        Polyline line = pieces[i];
        // The first pass extends the back of the line, the second its front, made the back by the
        // reversal. The second reversal restores the first piece's direction.
        for (int direction = 0; direction < 2; ++direction) {
            // Stopping at closure keeps a finished ring from running on into another piece that
            // touches it at the same point.
            while (!IsClosed(line)) {
                long next = take(line.points.back(), line.level);
                if (next < 0) break;
                used[next] = true;
                std::vector<GeoLatLon> add = pieces[next].points;
                // If the piece's front does not match, its back does. Its first point is then left
                // out, since the line already ends there.
                if (EndKey(add.front()) != EndKey(line.points.back())) std::reverse(add.begin(), add.end());
                line.points.insert(line.points.end(), add.begin() + 1, add.end());
            }
            std::reverse(line.points.begin(), line.points.end());
        }
        out.push_back(std::move(line));
    }
    return out;
}

bool IsClosed(const Polyline& line)
{
    return line.points.size() > 2 && EndKey(line.points.front()) == EndKey(line.points.back());
}

// Returns input points unchanged and in order, which lets SimplifyJoined match them back by
// equality. A closed ring must repeat its first point at the end.
std::vector<GeoLatLon> Simplify(const std::vector<GeoLatLon>& points, bool closed, double toleranceKm)
{
    if (points.size() < 3) return points;
    std::vector<Vec3> v;
    v.reserve(points.size());
    for (const GeoLatLon& p : points) v.push_back(ToVec3(p));
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    if (closed) {
        // A ring is split at the point farthest from its start, and each
        // corner of the triangle start - far - middle is kept.
        size_t far = 0;
        double best = -1;
        for (size_t i = 1; i + 1 < v.size(); ++i)
            if (double d = Norm(Sub(v[i], v[0])); d > best) best = d, far = i;
        keep[far] = true;
        Reduce(v, 0, far, toleranceKm, keep);
        Reduce(v, far, v.size() - 1, toleranceKm, keep);
        int kept = 0;
        for (bool k : keep) kept += k;
        // The start counts twice, as first and last point, so three marks are only two corners.
        // With far at 6 the extra one is point 3; with far at 1 in a ring of five points it is (1
        // + 4) / 2 = 2.
        if (kept < 4) {
            size_t other = far / 2 > 0 ? far / 2 : (far + v.size() - 1) / 2;
            keep[other] = true;
        }
    } else {
        Reduce(v, 0, v.size() - 1, toleranceKm, keep);
    }
    std::vector<GeoLatLon> out;
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

// Needs one flag per point once there are two points or more.
std::vector<GeoLatLon> SimplifyZoned(const std::vector<GeoLatLon>& points, bool closed, const std::vector<bool>& coarse,
                                     double fineKm, double coarseKm)
{
    size_t n = points.size();
    bool mixed = false;
    for (size_t i = 1; i < n && !mixed; ++i) mixed = coarse[i] != coarse[0];
    if (!mixed || n < 3) return Simplify(points, closed, coarse.empty() || !coarse[0] ? fineKm : coarseKm);
    // Cut at every change of zone; in a ring, start at one so that no
    // stretch wraps round the end.
    size_t start = 0;
    // A ring has n - 1 distinct points, and (start + n - 2) % (n - 1) is the one before start: for
    // n = 6 and start 0, point 4. The search finds a change because the repeated last point is
    // expected to carry the first one's flag.
    if (closed) {
        while (coarse[start] == coarse[(start + n - 2) % (n - 1)]) ++start;
    }
    std::vector<GeoLatLon> ring;
    if (closed) {
        for (size_t k = 0; k < n - 1; ++k) ring.push_back(points[(start + k) % (n - 1)]);
        ring.push_back(ring.front());
    } else {
        ring = points;
    }
    std::vector<bool> zone;
    for (size_t k = 0; k < ring.size(); ++k) zone.push_back(coarse[closed ? (start + k) % (n - 1) : k]);
    std::vector<GeoLatLon> out;
    size_t a = 0;
    while (a + 1 < ring.size()) {
        // b stops on the first point of the next zone, so the step across the change belongs to
        // the earlier stretch. Flags 0 0 1 1 0 give stretches 0..2 and 2..4; the shared point 2 is
        // written once.
        size_t b = a + 1;
        while (b + 1 < ring.size() && zone[b] == zone[a]) ++b;
        std::vector<GeoLatLon> stretch(ring.begin() + long(a), ring.begin() + long(b) + 1);
        auto kept = Simplify(stretch, false, zone[a] ? coarseKm : fineKm);
        out.insert(out.end(), kept.begin() + (out.empty() ? 0 : 1), kept.end());
        a = b;
    }
    return out;
}

std::vector<std::vector<GlobePoint>> CutSegments(const std::vector<GeoLatLon>& points, double maxArcKm)
{
    // Long steps divided along the great circle.
    std::vector<GeoLatLon> dense;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            double arc = ArcKm(points[i - 1], points[i]);
            // An arc of 25 km with a limit of 10 makes 3 parts, so two points are added. They are
            // spaced evenly on the chord, and ToLatLon, which uses direction alone, puts them on
            // the great circle.
            int parts = int(std::ceil(arc / maxArcKm));
            Vec3 a = ToVec3(points[i - 1]), b = ToVec3(points[i]);
            for (int k = 1; k < parts; ++k) {
                double t = double(k) / parts;
                Vec3 m{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
                dense.push_back(ToLatLon(m));
            }
        }
        dense.push_back(points[i]);
    }
    std::vector<GlobePoint> rounded;
    rounded.reserve(dense.size());
    for (const GeoLatLon& p : dense) rounded.push_back(ToGlobePoint(p));
    return CutGlobeSegments(rounded, maxArcKm);
}

std::vector<std::vector<GlobePoint>> CutGlobeSegments(const std::vector<GlobePoint>& points, double maxArcKm)
{
    std::vector<std::vector<GlobePoint>> out;
    std::vector<GlobePoint> current;
    // Lengths are measured between the rounded points, which are what the
    // program draws.
    double run = 0;
    GeoLatLon previous;
    for (const GlobePoint& g : points) {
        GeoLatLon drawn = GlobePointLatLon(g);
        if (current.empty()) {
            current.push_back(g);
            previous = drawn;
            continue;
        }
        if (g == current.back()) continue;
        double step = ArcKm(previous, drawn);
        // With a limit of 10 and steps of 4 km, the third step would make 12, so the segment
        // closes at 8 and the next begins with that step. A lone point is never closed off, so a
        // single step over the limit is still taken whole.
        if (run + step > maxArcKm && current.size() > 1) {
            GlobePoint last = current.back();
            out.push_back(std::move(current));
            current = {last};
            run = 0;
        }
        current.push_back(g);
        run += step;
        previous = drawn;
    }
    // A line whose points all round to one place yields no segment.
    if (current.size() > 1) out.push_back(std::move(current));
    return out;
}

// Each trial starts again from the full lines, so tolerances do not add up. The minimum must be
// above zero, or doubling it would get nowhere.
ClassLines FitClass(const std::vector<Polyline>& lines, int pointBudget, int segmentBudget, double minToleranceKm,
                    double maxArcKm)
{
    auto build = [&](double tol) {
        ClassLines result;
        result.toleranceKm = tol;
        for (const Polyline& line : lines) {
            for (auto& segment : CutSegments(Simplify(line.points, IsClosed(line), tol), maxArcKm)) {
                result.pointCount += int(segment.size());
                result.segments.push_back(std::move(segment));
            }
        }
        return result;
    };
    auto fits = [&](const ClassLines& c) {
        return c.pointCount <= pointBudget && int(c.segments.size()) <= segmentBudget;
    };
    ClassLines finest = build(minToleranceKm);
    if (fits(finest)) return finest;
    double lo = minToleranceKm, hi = minToleranceKm * 2;
    ClassLines best = build(hi);
    // Doubling brackets the answer: lo failed, hi fits. It gives up once hi reaches 1000 km, so
    // the result can still be over budget.
    while (!fits(best) && hi < 1000) {
        lo = hi;
        hi *= 2;
        best = build(hi);
    }
    // Fourteen halvings narrow a bracket of 2 to 4 km to about 0.0001 km. best is replaced only by
    // a trial that fits.
    for (int step = 0; step < 14; ++step) {
        double mid = (lo + hi) / 2;
        ClassLines c = build(mid);
        if (fits(c))
            best = std::move(c), hi = mid;
        else
            lo = mid;
    }
    return best;
}
