#pragma once
// Finding a place by (part of) its name: the Find menu's name entry, which
// centres the view on the place found, and the distance command's name
// entry, which only picks one.

#include <optional>
#include <string>

#include "places/place_index.h"
#include "places/place_prompt.h"

enum class SearchMode { View, Pick };

struct FoundPlace {
    std::string name;  // the index name
    ViewTarget target;
    float lat = 0;  // degrees
    float lon = 0;
};

// The characters the place-name prompts accept.
extern const char kPlaceNameChars[];

// Prompts for a name and offers the matches one by one on the status line;
// returns the match accepted, nothing when none was. View mode starts the
// field with what it holds, pick mode with `pickName`; the two differ only
// in their words. What follows (centring, the menu bar again) is the
// caller's.
std::optional<FoundPlace> FindPlaceByName(PlacePrompt& prompt, SearchMode mode, const std::string& pickName = {});

// When there is no index file, says so on the status line, waits for a
// key and returns true; putting the menu bar back is the caller's.
bool IndexMissing(PlacePrompt& prompt);

// The first match the name search would offer for `name`, without asking.
std::optional<FoundPlace> FirstPlaceNamed(const NameCodeTable& nameCodes, const std::string& name);

// The search key of a typed text: leading and trailing spaces removed,
// an accented first letter read as its plain letter, letters upper-cased
// (the accented ones too, where the code page has their capitals).
std::string SearchKey(const std::string& typed);
