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
    GeoLatLon position;
};

// One row of tools/sources/features.csv.
struct FeatureRow {
    std::string type;  // summit, volcano, active-volcano, crater, river, sea, island, area, ocean, see
    std::string name, prefix;
    GeoLatLon position;
    int altitudeM = 0;  // summit height, or the highest point / greatest depth (negative)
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

// One row of tools/sources/exonyms.csv or common_names.csv: another
// well-known name of a place, and the index name of the entry it leads to
// (in the country given, when the name is not unique).
struct ExonymRow {
    std::string name, target, country;
};

struct PlaceSources {
    std::vector<CountryRow> countries;
    std::vector<CityRow> cities;  // largest first
    std::vector<AdminPolygon> states;
    std::vector<AdminPolygon> countryShapes;
    std::vector<FeatureRow> features;
    std::map<std::string, CountryFix> fixes;
    std::vector<ExonymRow> exonyms;  // and the common names
    // Source names too long for their field, by the short form to file
    // them under (tools/sources/short_names.csv).
    std::map<std::string, std::string> shortNames;
    // GeoNames' first-order divisions by code ("FR.11"), for the seats.
    std::map<std::string, std::string> admin1Names;
    // Features whose position must lie on land or in water, checked against
    // this test; when it is empty nothing is checked.
    std::vector<GeoLatLon> landPoints;  // the feature positions found on land
};

struct PlaceSettings {
    int64_t indexCityPopulation = 100000;  // capitals and state seats need less
    int64_t seatPopulation = 50000;
    int64_t markCityPopulation = 300000;
    size_t maxIndexEntries = 8712;        // the index's limit; smaller towns fill what the other places leave
    double stateCountryAreaKm2 = 300000;  // states of smaller countries stay out of the index
    double clusterKm = 120;
};

struct PlaceFiles {
    std::string nameCodes;
    std::vector<uint8_t> mountains, cities, index;
    std::vector<uint8_t> nameTable;     // the other names of the indexed places
    std::vector<std::string> problems;  // reasons the build is refused
    std::string summary;
    // Where the indexed towns, islands, summits and craters are: the maps
    // keep the small islands that hold one.
    std::vector<GeoLatLon> islandPlaces;
};

PlaceFiles BuildPlaces(const PlaceSources& sources, const PlaceSettings& settings = {});

// Region number 0..4 of a continent name; -1 for an unknown one.
int RegionOfContinent(const std::string& continent);

// Readers of the tab-separated exports and of the CSV source tables.
std::vector<CountryRow> ReadCountries(const std::string& path);
std::vector<CityRow> ReadCities(const std::string& path);
std::vector<FeatureRow> ReadFeatures(const std::string& path);
std::map<std::string, CountryFix> ReadCountryFixes(const std::string& path);
std::vector<ExonymRow> ReadExonyms(const std::string& path);
std::map<std::string, std::string> ReadShortNames(const std::string& path);
std::map<std::string, std::string> ReadAdmin1Names(const std::string& path);

// Whether a GeoNames record is a populated place of its own: not a part of
// a city (PPLX), abandoned (PPLQ), historical (PPLH), destroyed (PPLW),
// nor a lodging filed as a locality.
bool IsPopulatedPlace(const CityRow& city);
