/*
 * Totals the scene's list memory for the fit check in BuildGridArrays.
 */
#include "view/globe_scene.h"

#include "mapdata/free_memory.h"

int64_t SceneListBytes(const GlobeScene& s)
{
    int64_t total = ListBytes(s.stars);
    // Circles of the previous build still count, as BuildGridArrays checks before clearing them.
    for (const auto& circle : s.grid.gridCircles) total += ListBytes(circle);
    return total + ListBytes(s.grid.meridianProfile) + ListBytes(s.grid.meridianCos) + ListBytes(s.grid.meridianSin) +
           s.placeNames.Bytes();
}
