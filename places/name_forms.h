#pragma once
// How the name search compares names and orders what it finds. A name is
// compared in its plain form: accented letters as their plain letters
// (so a typed Cádiz finds Cadiz and a typed Cadiz finds Cádiz), capitals,
// apostrophes and periods dropped, any other mark a space between words,
// and the short and foreign words people type for Mount, Saint and Fort
// read as those words (Mt, Mont, St, Sankt, Ft). A place is known by every form it is
// commonly typed in: "Mexico, Gulf of" as Mexico, Mexico Gulf of and Gulf
// of Mexico, a river X also as X River and River X, a summit X also as
// Mount X, a state X also as X State and X Province, a feature without
// the word for its kind (the Gobi Desert as Gobi, the Isle of Skye as
// Skye).

#include <string>
#include <string_view>
#include <vector>

struct NameCodeTable;
struct Place;

// The plain form of a code page 437 text; the country and state marks
// count as nothing.
std::string NameForm(std::string_view cp437);

// The plain forms the place is found under as a whole name.
std::vector<std::string> PlaceForms(const Place& place, const NameCodeTable& names);

// How a whole-name match ranks among others of the same name: countries
// first, then capitals, then every other place by its size.
struct PlaceRank {
    int group = 2;    // 0 country, 1 capital, 2 other
    double size = 0;  // larger first within the group
};
PlaceRank RankOf(const Place& place, bool capital);
// Whether `a` is offered before `b`.
bool RanksBefore(const PlaceRank& a, const PlaceRank& b);
