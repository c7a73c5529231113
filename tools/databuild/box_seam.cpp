#include "tools/databuild/box_seam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Steps of a line laid along the edge, in degrees: a parallel drawn
// between points further apart would cut its chord across the globe.
constexpr double kEdgeStepDeg = 0.25;

bool SameGlobePoint(const SeamPoint& a, const SeamPoint& b) { return a.g == b.g; }

void Append(SeamLine& line, const SeamPoint& p)
{
    if (line.empty() || !SameGlobePoint(line.back(), p)) line.push_back(p);
}

}  // namespace

SeamPoint FromLatLon(GeoLatLon p, int source) { return {ToGlobePoint(p), p, source}; }
SeamPoint FromGlobePoint(GlobePoint g, int source) { return {g, GlobePointLatLon(g), source}; }

BoxSeam::BoxSeam(const DetailBox& box)
    : middle_(NormalizeLon((box.lon0 + box.lon1) / 2)), half_((box.lon1 - box.lon0) / 2), lat0_(box.lat0),
      lat1_(box.lat1), perimeter_(4 * half_ + 2 * (box.lat1 - box.lat0))
{
}

BoxSeam::Plane BoxSeam::ToPlane(GeoLatLon p) const { return {NormalizeLon(p.lon - middle_), p.lat}; }

SeamPoint BoxSeam::AtPlane(Plane q) const { return FromLatLon({q.lat, NormalizeLon(q.v + middle_)}); }

bool BoxSeam::InsidePlane(Plane q) const { return std::fabs(q.v) <= half_ && q.lat >= lat0_ && q.lat <= lat1_; }

bool BoxSeam::Inside(GeoLatLon p) const { return InsidePlane(ToPlane(p)); }

bool BoxSeam::OnEdge(GeoLatLon p) const
{
    constexpr double kEpsilonDeg = 1e-9;
    const Plane q = ToPlane(p);
    return InsidePlane(q) &&
           (std::fabs(q.v) >= half_ - kEpsilonDeg || q.lat <= lat0_ + kEpsilonDeg || q.lat >= lat1_ - kEpsilonDeg);
}

// Where the straight step (in longitude and latitude) from a point inside
// to one beyond leaves the box: the first of the four edges it reaches.
BoxSeam::Crossing BoxSeam::Exit(GeoLatLon inside, GeoLatLon outside) const
{
    const Plane a = ToPlane(inside);
    const Plane d{NormalizeLon(outside.lon - inside.lon), outside.lat - inside.lat};
    enum Edge { South, East, North, West };
    double t = 2;  // beyond the step: any edge reached comes first
    Edge edge = South;
    auto consider = [&](double limit, double from, double step, Edge e) {
        const double at = std::max(0.0, (limit - from) / step);
        if (at < t) t = at, edge = e;
    };
    if (d.v > 0) consider(half_, a.v, d.v, East);
    if (d.v < 0) consider(-half_, a.v, d.v, West);
    if (d.lat > 0) consider(lat1_, a.lat, d.lat, North);
    if (d.lat < 0) consider(lat0_, a.lat, d.lat, South);
    t = std::min(t, 1.0);
    Plane q{a.v + t * d.v, a.lat + t * d.lat};
    double along = 0;
    switch (edge) {
    case South:
        q.lat = lat0_, along = q.v + half_;
        break;
    case East:
        q.v = half_, along = 2 * half_ + (q.lat - lat0_);
        break;
    case North:
        q.lat = lat1_, along = 2 * half_ + (lat1_ - lat0_) + (half_ - q.v);
        break;
    case West:
        q.v = -half_, along = 4 * half_ + (lat1_ - lat0_) + (lat1_ - q.lat);
        break;
    }
    return {AtPlane(q), along};
}

BoxSeam::Plane BoxSeam::EdgeAt(double along) const
{
    const double w = 2 * half_, h = lat1_ - lat0_;
    along = std::fmod(std::fmod(along, perimeter_) + perimeter_, perimeter_);
    if (along <= w) return {along - half_, lat0_};
    if (along <= w + h) return {half_, lat0_ + (along - w)};
    if (along <= 2 * w + h) return {half_ - (along - w - h), lat1_};
    return {-half_, lat1_ - (along - 2 * w - h)};
}

void BoxSeam::AddEdge(double from, double to, int direction, SeamLine& out) const
{
    const double w = 2 * half_, h = lat1_ - lat0_;
    double length = direction > 0 ? to - from : from - to;
    if (length < 0) length += perimeter_;
    // The corners passed, and steps of at most kEdgeStepDeg between them.
    std::vector<double> stops;
    for (const double corner : {0.0, w, w + h, 2 * w + h}) {
        double distance = direction > 0 ? corner - from : from - corner;
        distance = std::fmod(std::fmod(distance, perimeter_) + perimeter_, perimeter_);
        if (distance > 0 && distance < length) stops.push_back(distance);
    }
    stops.push_back(length);
    std::sort(stops.begin(), stops.end());
    double last = 0;
    for (const double stop : stops) {
        const int steps = std::max(1, static_cast<int>(std::ceil((stop - last) / kEdgeStepDeg)));
        for (int k = 1; k <= steps; ++k) {
            const double distance = last + (stop - last) * k / steps;
            if (distance >= length) break;
            Append(out, AtPlane(EdgeAt(from + direction * distance)));
        }
        last = stop;
    }
}

std::vector<SeamLine> BoxSeam::CutLine(const SeamLine& line, bool inside) const
{
    std::vector<SeamLine> parts;
    SeamLine part;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool kept = Inside(line[i].at) == inside;
        if (kept && part.empty() && i > 0) {
            const GeoLatLon in = inside ? line[i].at : line[i - 1].at, out = inside ? line[i - 1].at : line[i].at;
            part.push_back(Exit(in, out).point);
        }
        if (kept) Append(part, line[i]);
        if (!kept && !part.empty()) {
            const GeoLatLon in = inside ? line[i - 1].at : line[i].at, out = inside ? line[i].at : line[i - 1].at;
            Append(part, Exit(in, out).point);
            if (part.size() > 1) parts.push_back(std::move(part));
            part.clear();
        }
    }
    if (part.size() > 1) parts.push_back(std::move(part));
    return parts;
}

// A ring wholly on its side goes to `whole`; one across the edge is cut
// into pieces from one crossing to the next.
void BoxSeam::CutRing(const SeamLine& ring, bool world, std::vector<Piece>& pieces, std::vector<SeamLine>& whole) const
{
    size_t n = ring.size();
    if (n > 1 && SameGlobePoint(ring.front(), ring.back())) --n;  // the closing point
    if (n < 3) return;
    std::vector<bool> kept(n);
    for (size_t i = 0; i < n; ++i) kept[i] = Inside(ring[i].at) != world;
    const auto first = std::find(kept.begin(), kept.end(), false);
    if (first == kept.end()) {
        whole.push_back(ring);
        return;
    }
    if (std::find(kept.begin(), kept.end(), true) == kept.end()) return;
    const size_t start = static_cast<size_t>(first - kept.begin());  // a point that goes
    auto crossing = [&](size_t a, size_t b) {                        // of the step from point a to point b
        return kept[a] != world ? Exit(ring[a].at, ring[b].at) : Exit(ring[b].at, ring[a].at);
    };
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (start + k) % n, before = (start + k - 1) % n;
        if (kept[i] && !kept[before]) {
            const Crossing c = crossing(before, i);
            pieces.push_back({{c.point}, c.along, 0, world});
        }
        if (kept[i]) Append(pieces.back().points, ring[i]);
        if (!kept[i] && kept[before]) {
            const Crossing c = crossing(before, i);
            Append(pieces.back().points, c.point);
            pieces.back().endAlong = c.along;
            // A ring that only touches the edge leaves nothing there.
            if (pieces.back().points.size() < 2) pieces.pop_back();
        }
    }
}

// Along the edge counter-clockwise, a detail piece's start takes the land
// from the box's inside side and its end gives it back; a world piece's
// start gives land to the outside side and its end takes it. Between two
// crossings the edge is a shore where the two sides differ: it leads from
// the end of one piece to the start of the next, one way round or the other.
std::vector<BoxSeam::Link> BoxSeam::PairAlongEdge(const std::vector<Piece>& pieces)
{
    struct Event {
        double along;
        size_t piece;
        bool start;
    };
    std::vector<Event> events;
    for (size_t p = 0; p < pieces.size(); ++p) {
        events.push_back({pieces[p].startAlong, p, true});
        events.push_back({pieces[p].endAlong, p, false});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.along < b.along; });
    std::vector<int> inner(events.size()), outer(events.size());  // land counts after each crossing
    int in = 0, out = 0, inLow = 0, inHigh = 0, outLow = 0, outHigh = 0;
    for (size_t k = 0; k < events.size(); ++k) {
        const Piece& piece = pieces[events[k].piece];
        int& count = piece.world ? out : in;
        count += piece.world == events[k].start ? 1 : -1;
        inner[k] = in;
        outer[k] = out;
        inLow = std::min(inLow, in), inHigh = std::max(inHigh, in);
        outLow = std::min(outLow, out), outHigh = std::max(outHigh, out);
    }
    if (inHigh - inLow > 1 || outHigh - outLow > 1)
        throw std::runtime_error("coasts crossing the detail box's edge do not pair up");
    std::vector<Link> links(pieces.size());
    for (size_t k = 0; k < events.size(); ++k) {
        const size_t after = (k + 1) % events.size();
        const bool landInside = inner[k] - inLow == 1, landOutside = outer[k] - outLow == 1;
        if (landInside == landOutside) continue;
        // Land inside: the shore runs counter-clockwise from the crossing
        // before to the one after; land outside: the other way.
        const Event& from = landInside ? events[k] : events[after];
        const Event& to = landInside ? events[after] : events[k];
        if (from.start || !to.start || links[from.piece].direction != 0)
            throw std::runtime_error("coasts crossing the detail box's edge do not pair up");
        links[from.piece] = {to.piece, landInside ? 1 : -1};
    }
    return links;
}

std::vector<SeamLine> BoxSeam::JoinRings(const std::vector<SeamLine>& detail, const std::vector<SeamLine>& world) const
{
    std::vector<SeamLine> rings;
    std::vector<Piece> pieces;
    for (const SeamLine& ring : detail) CutRing(ring, false, pieces, rings);
    for (const SeamLine& ring : world) CutRing(ring, true, pieces, rings);
    const std::vector<Link> links = PairAlongEdge(pieces);
    std::vector<bool> used(pieces.size(), false);
    for (size_t first = 0; first < pieces.size(); ++first) {
        if (used[first]) continue;
        SeamLine ring;
        size_t p = first;
        do {
            if (used[p] || links[p].direction == 0)
                throw std::runtime_error("coasts crossing the detail box's edge do not close");
            used[p] = true;
            for (const SeamPoint& q : pieces[p].points) Append(ring, q);
            const size_t next = links[p].next;
            AddEdge(pieces[p].endAlong, pieces[next].startAlong, links[p].direction, ring);
            p = next;
        } while (p != first);
        Append(ring, pieces[first].points.front());
        if (!SameGlobePoint(ring.front(), ring.back())) ring.push_back(ring.front());
        if (ring.size() >= 4) rings.push_back(std::move(ring));
    }
    return rings;
}
