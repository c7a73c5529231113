#pragma once
// The files about places: the name-code table, the mountain and city marks
// and the place index, from the country and city tables of the npm
// packages, the Natural Earth polygons and our own feature table.
//
// Regions: every country belongs to one of five regions by its continent,
// and the region is the name-code group, the mark group and the feature
// level bit at once (1 Europe, 2 the Americas, 4 Africa, 8 Asia,
// 16 Oceania and Antarctica).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/databuild/admin_polygons.h"
#include "tools/databuild/geo.h"

struct CountryRow {
    std::string code;  // ISO 3166 alpha-2
    std::string name, continent, capital;
    int64_t population = 0;
    int64_t areaKm2 = 0;
};

struct CityRow {
    std::string name, country, featureCode, adminCode;
    int64_t population = 0;
    LatLon position;
};

// One row of tools/sources/features.csv.
struct FeatureRow {
    std::string type;  // summit, volcano, active-volcano, crater, river, sea, island, area, ocean, see
    std::string name, prefix;
    LatLon position;
    int altitudeM = 0;   // summit height, or the highest point / greatest depth (negative)
    int64_t areaKm2 = 0;
    int lengthKm = 0;
    int magnificationTenths = 0;
    std::string country, country2;  // ISO codes; may be empty
    std::string surface;            // "land", "water" or "" (not checked)
};

struct CountryFix {
    bool exclude = false;
    int64_t population = -1;  // -1: keep
    int64_t areaKm2 = -1;
};

struct PlaceSources {
    std::vector<CountryRow> countries;
    std::vector<CityRow> cities;  // largest first
    std::vector<AdminPolygon> states;
    std::vector<AdminPolygon> countryShapes;
    std::vector<FeatureRow> features;
    std::map<std::string, CountryFix> fixes;
    // Features whose position must lie on land or in water, checked against
    // this test; when it is empty nothing is checked.
    std::vector<LatLon> landPoints;  // the feature positions found on land
};

struct PlaceSettings {
    int64_t indexCityPopulation = 100000;  // capitals and state seats need less
    int64_t seatPopulation = 50000;
    int64_t markCityPopulation = 300000;
    int64_t plainNamePopulation = 300000;  // plain-letter cross-references from this size (and capitals)
    double stateCountryAreaKm2 = 300000;  // states of smaller countries stay out of the index
    double clusterKm = 120;
};

struct PlaceFiles {
    std::string nameCodes;
    std::vector<uint8_t> mountains, cities, index;
    std::vector<std::string> problems;  // reasons the build is refused
    std::string summary;
};

PlaceFiles BuildPlaces(const PlaceSources& sources, const PlaceSettings& settings = {});

// Region number 0..4 of a continent name; -1 for an unknown one.
int RegionOfContinent(const std::string& continent);

// Readers of the tab-separated exports and of the CSV source tables.
std::vector<CountryRow> ReadCountries(const std::string& path);
std::vector<CityRow> ReadCities(const std::string& path);
std::vector<FeatureRow> ReadFeatures(const std::string& path);
std::map<std::string, CountryFix> ReadCountryFixes(const std::string& path);
