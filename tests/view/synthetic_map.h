#pragma once
// A generated world of about the size of the full world map, for measuring
// and for looking at the drawing when no built map file is at hand:
// star-shaped continents (CoastA) with lakes (CoastB) inside them, islands
// in the lakes and small lakes on land (CoastC), borders, provinces and
// rivers inside the continents. Every line is cut into segments of at most
// 30 points that join end to start, as the map files store them, and every
// coast runs with the land on its left, as the data builder turns them.
// Deterministic: the same seed gives the same world.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "mapdata/map_data.h"
#include "view/view_geometry.h"

namespace synthetic {

inline constexpr int kMaxSegmentPoints = 30;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kRad = kPi / 180;

struct Target {
    int coastPoints = 30000;   // each of CoastA, CoastB, CoastC
    int borderPoints = 20000;  // Country
    int statePoints = 10000;
    int riverPoints = 20000;
};

struct LatLonD {
    double lat = 0, lon = 0;  // degrees
};

// The point reached from `from` going `distanceDeg` along `bearingRad`.
inline LatLonD Destination(LatLonD from, double bearingRad, double distanceDeg)
{
    const double p0 = from.lat * kRad, l0 = from.lon * kRad, d = distanceDeg * kRad;
    const double p = std::asin(std::sin(p0) * std::cos(d) + std::cos(p0) * std::sin(d) * std::cos(bearingRad));
    const double l =
        l0 + std::atan2(std::sin(bearingRad) * std::sin(d) * std::cos(p0), std::cos(d) - std::sin(p0) * std::sin(p));
    double lon = l / kRad;
    while (lon > 180) lon -= 360;
    while (lon <= -180) lon += 360;
    return {p / kRad, lon};
}

inline double AngularDistanceDeg(LatLonD a, LatLonD b)
{
    const double p1 = a.lat * kRad, p2 = b.lat * kRad, dl = (b.lon - a.lon) * kRad;
    const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

// A closed star-shaped outline: radius(bearing) = radius * shape(bearing).
struct Blob {
    LatLonD centre;
    double radiusDeg = 10;
    std::vector<double> amplitude, phase;  // harmonics 2, 3, ...

    double Factor(double bearing) const
    {
        double f = 1;
        for (size_t k = 0; k < amplitude.size(); ++k) {
            f += amplitude[k] * std::sin(static_cast<double>(k + 2) * bearing + phase[k]);
        }
        return std::clamp(f, 0.5, 1.5);
    }
    double RadiusAt(double bearing) const { return radiusDeg * Factor(bearing); }
    LatLonD At(double bearing, double fraction) const
    {
        return Destination(centre, bearing, RadiusAt(bearing) * fraction);
    }
};

class Generator {
public:
    explicit Generator(uint32_t seed) : rng_(seed) {}

    MapData Make(Target target, double percent)
    {
        auto scaled = [&](int n) { return std::max(1, static_cast<int>(n * percent / 100)); };
        Layout();
        MapData map;
        map.Class(LineClass::CoastA) = Fit(scaled(target.coastPoints), [&](double step, PolylineSet& set) {
            for (const Blob& b : continents_) AddClosed(set, b, step, true);
        });
        map.Class(LineClass::CoastB) = Fit(scaled(target.coastPoints), [&](double step, PolylineSet& set) {
            for (const Blob& b : lakes_) AddClosed(set, b, step, false);
        });
        map.Class(LineClass::CoastC) = Fit(scaled(target.coastPoints), [&](double step, PolylineSet& set) {
            for (size_t i = 0; i < islands_.size(); ++i) AddClosed(set, islands_[i], step, islandIsLand_[i]);
        });
        map.Class(LineClass::Country) = Fit(scaled(target.borderPoints), [&](double step, PolylineSet& set) {
            for (const Path& p : borders_) AddPath(set, p, step);
        });
        map.Class(LineClass::State) = Fit(scaled(target.statePoints), [&](double step, PolylineSet& set) {
            for (const Path& p : states_) AddPath(set, p, step);
        });
        map.Class(LineClass::River) = Fit(scaled(target.riverPoints), [&](double step, PolylineSet& set) {
            for (const Path& p : rivers_) AddPath(set, p, step);
        });
        map.maxMagnification = 30;
        return map;
    }

    // Points known to be sea, for the water fill.
    std::vector<LatLonD> SeaPoints() const { return seaPoints_; }
    // The outlines of the last Make: coasts, lakes, and islands in lakes
    // together with the small lakes (CoastC).
    const std::vector<Blob>& Continents() const { return continents_; }
    const std::vector<Blob>& Lakes() const { return lakes_; }
    const std::vector<Blob>& CoastC() const { return islands_; }

private:
    struct Path {
        std::vector<LatLonD> knots;  // joined by great circles, meandering
        double wiggleDeg = 0.3;
        uint32_t seed = 0;
    };

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

    Blob MakeBlob(LatLonD centre, double radiusDeg, double roughness, int harmonics)
    {
        Blob b{centre, radiusDeg, {}, {}};
        for (int k = 2; k < 2 + harmonics; ++k) {
            b.amplitude.push_back(roughness * Uniform(0, 1) / std::pow(k, 1.1));
            b.phase.push_back(Uniform(0, 2 * kPi));
        }
        return b;
    }

    // The lakes with their islands, the ponds, borders, states and rivers
    // of one continent.
    void Decorate(const Blob& land)
    {
        // Lakes within the core, which the outline never reaches (its
        // factor is at least 0.5).
        std::vector<Blob> here;
        for (int tries = 0; here.size() < 3 && tries < 200; ++tries) {
            const double r = land.radiusDeg * Uniform(0.05, 0.12);
            const LatLonD c = Destination(land.centre, Uniform(0, 2 * kPi), land.radiusDeg * Uniform(0, 0.3));
            bool clear = true;
            for (const Blob& o : here) {
                if (AngularDistanceDeg(c, o.centre) < 1.6 * (r + o.radiusDeg)) clear = false;
            }
            if (clear) here.push_back(MakeBlob(c, r, 0.25, 12));
        }
        for (const Blob& lake : here) {
            lakes_.push_back(lake);
            islands_.push_back(MakeBlob(lake.centre, lake.radiusDeg * 0.3, 0.2, 8));
            islandIsLand_.push_back(true);
        }
        // Small lakes out in the land, clear of the big ones.
        for (int n = 0; n < 6; ++n) {
            const double bearing = Uniform(0, 2 * kPi);
            const LatLonD c = land.At(bearing, 0.75);
            const double r = land.radiusDeg * 0.04;
            bool clear = true;
            for (const Blob& o : here) {
                if (AngularDistanceDeg(c, o.centre) < 1.6 * (r + o.radiusDeg)) clear = false;
            }
            if (clear) {
                islands_.push_back(MakeBlob(c, r, 0.2, 6));
                islandIsLand_.push_back(false);
            }
        }
        // Borders: chords between points near the coast.
        for (int n = 0; n < 4; ++n) {
            const double a = Uniform(0, 2 * kPi);
            const double b = a + Uniform(2.2, 4.0);
            borders_.push_back({{land.At(a, 0.97), land.At((a + b) / 2 + 0.8, 0.35), land.At(b, 0.97)},
                                land.radiusDeg * 0.015,
                                static_cast<uint32_t>(rng_())});
        }
        for (int n = 0; n < 5; ++n) {
            const double a = Uniform(0, 2 * kPi);
            states_.push_back(
                {{land.At(a, 0.9), land.At(a + 0.7, 0.55)}, land.radiusDeg * 0.01, static_cast<uint32_t>(rng_())});
        }
        // Rivers run from inland to the sea.
        for (int n = 0; n < 5; ++n) {
            const double a = Uniform(0, 2 * kPi);
            rivers_.push_back({{land.At(a + 0.6, 0.45), land.At(a + 0.2, 0.75), land.At(a, 0.995)},
                               land.radiusDeg * 0.02,
                               static_cast<uint32_t>(rng_())});
        }
    }

    void Layout()
    {
        continents_.clear();
        lakes_.clear();
        islands_.clear();
        islandIsLand_.clear();
        borders_.clear();
        states_.clear();
        rivers_.clear();
        seaPoints_.clear();
        // Continents far enough apart that their outlines never touch.
        for (int tries = 0; continents_.size() < 11 && tries < 5000; ++tries) {
            const double radius = Uniform(9, 26);
            const LatLonD c{std::asin(Uniform(-0.85, 0.85)) / kRad, Uniform(-180, 180)};
            bool clear = true;
            for (const Blob& o : continents_) {
                if (AngularDistanceDeg(c, o.centre) < 1.55 * (radius + o.radiusDeg)) clear = false;
            }
            if (clear) continents_.push_back(MakeBlob(c, radius, 0.3, 30));
        }
        for (const Blob& land : continents_) Decorate(land);
        // Sea points on a coarse lattice, off every continent.
        for (double lat = -75; lat <= 75; lat += 15) {
            for (double lon = -180; lon < 180; lon += 20) {
                const LatLonD p{lat, lon};
                bool sea = true;
                for (const Blob& c : continents_) {
                    if (AngularDistanceDeg(p, c.centre) < 1.55 * c.radiusDeg + 2) sea = false;
                }
                if (sea) seaPoints_.push_back(p);
            }
        }
    }

    // Builds a class with a point step (degrees) that brings it near the
    // target count: the count is inversely proportional to the step.
    template <typename Build>
    static PolylineSet Fit(int target, Build build)
    {
        double step = 0.5;
        PolylineSet set;
        for (int round = 0; round < 3; ++round) {
            set = {};
            build(step, set);
            const double ratio = static_cast<double>(set.points.size()) / target;
            if (std::fabs(ratio - 1) < 0.02) break;
            step *= ratio;
        }
        // Classes hold at most 32767 points.
        while (set.points.size() > 32767) {
            step *= 1.05;
            set = {};
            build(step, set);
        }
        return set;
    }

    // Appends a line as segments of at most 30 points; each segment starts
    // at the point where the previous one ended.
    static void AddLine(PolylineSet& set, const std::vector<LatLonD>& line)
    {
        size_t start = 0;
        while (start + 1 < line.size()) {
            const size_t end = std::min(line.size() - 1, start + kMaxSegmentPoints - 1);
            set.segmentLength.push_back(static_cast<int16_t>(end - start + 1));
            for (size_t i = start; i <= end; ++i) {
                set.points.push_back(
                    LatLonToGlobePoint(static_cast<float>(line[i].lat), static_cast<float>(line[i].lon)));
            }
            ++set.segmentCount;
            start = end;
        }
    }

    // Bearings grow clockwise: a ring round land runs the other way.
    static void AddClosed(PolylineSet& set, const Blob& b, double stepDeg, bool landInside)
    {
        const double around = 2 * kPi * b.radiusDeg;
        const int n = std::max(8, static_cast<int>(around / stepDeg));
        std::vector<LatLonD> line;
        line.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) line.push_back(b.At(2 * kPi * (i % n) / n, 1));
        if (landInside) std::reverse(line.begin(), line.end());
        AddLine(set, line);
    }

    static void AddPath(PolylineSet& set, const Path& p, double stepDeg)
    {
        std::mt19937 rng(p.seed);  // the same meanders at every step size
        std::vector<LatLonD> line;
        double phase = std::uniform_real_distribution<double>(0, 2 * kPi)(rng);
        for (size_t k = 0; k + 1 < p.knots.size(); ++k) {
            const LatLonD a = p.knots[k], b = p.knots[k + 1];
            const double length = AngularDistanceDeg(a, b);
            const int n = std::max(2, static_cast<int>(length / stepDeg));
            for (int i = (k == 0 ? 0 : 1); i <= n; ++i) {
                const double t = static_cast<double>(i) / n;
                LatLonD q{a.lat + (b.lat - a.lat) * t, a.lon + (b.lon - a.lon) * t};
                if (std::fabs(b.lon - a.lon) > 180) q.lon = a.lon;  // keep clear of the date line
                const double w = p.wiggleDeg * std::sin(t * length * 0.9 + phase) * std::sin(kPi * t);
                line.push_back({q.lat + w, q.lon + w * 0.7});
            }
            phase += 1.3;
        }
        AddLine(set, line);
    }

    std::mt19937 rng_;
    std::vector<Blob> continents_, lakes_, islands_;
    std::vector<bool> islandIsLand_;  // per CoastC ring: an island in a lake
    std::vector<Path> borders_, states_, rivers_;
    std::vector<LatLonD> seaPoints_;
};

}  // namespace synthetic
