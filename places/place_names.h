#pragma once
// The names the globe shows, read from the place index: every town (the
// capitals known by their country's entry, those of 100 000 people or more
// ranked first) and every summit.

#include <string>

#include "mapdata/place_name_list.h"

struct NameCodeTable;

// The index's entries read once (at most as many as an index holds); an
// index that is missing or damaged gives what it holds, perhaps nothing.
PlaceNames ReadPlaceNames(const NameCodeTable& names);

// A listed name as the globe shows it: without the marks that end the
// names of countries and states.
std::string ShownName(const std::string& indexName);
