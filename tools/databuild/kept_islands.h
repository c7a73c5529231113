#pragma once
// GMT drops every ring below a map's smallest area, and with them the
// small island states (Maldives, Tuvalu, Nauru) and the islands whose
// cities the index lists. The coasts are therefore read without a limit
// and the limit applied here: a ring below it stays when it is land
// (levels 1 and 3) holding one of the places, or within 3 km of one.

#include <vector>

#include "tools/databuild/line_work.h"

std::vector<Polyline> KeepIslandsWithPlaces(std::vector<Polyline> rings, const std::vector<LatLon>& places,
                                            double minAreaKm2);
