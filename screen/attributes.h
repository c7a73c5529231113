#pragma once
// The 16 attributes: what a pixel or a text cell holds, an index into the
// palette. Each is named after the colour the reset palette shows it in
// (display_colours.h names those colours); an attribute whose palette entry
// a drawing sets to a colour of its own has a name for its part instead.

inline constexpr int kBlackAttr = 0;
inline constexpr int kBlueAttr = 1;
inline constexpr int kGreenAttr = 2;
inline constexpr int kCyanAttr = 3;
inline constexpr int kRedAttr = 4;
inline constexpr int kMagentaAttr = 5;
inline constexpr int kBrownAttr = 6;
inline constexpr int kLightGreyAttr = 7;
inline constexpr int kDarkGreyAttr = 8;
inline constexpr int kLightBlueAttr = 9;
inline constexpr int kLightGreenAttr = 10;
inline constexpr int kLightCyanAttr = 11;
inline constexpr int kLightRedAttr = 12;
inline constexpr int kLightMagentaAttr = 13;
inline constexpr int kYellowAttr = 14;
inline constexpr int kWhiteAttr = 15;

// All four planes: XORed into the page it turns every attribute into its
// complement, as the menu highlight and the edit cursor do.
inline constexpr int kInvertAttr = 15;
