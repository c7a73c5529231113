#include "view/globe_scene.h"

#include "mapdata/free_memory.h"

int64_t GlobeScene::OtherListBytes() const
{
    int64_t total = ListBytes(stars);
    for (const auto& circle : grid.gridCircles) total += ListBytes(circle);
    return total + ListBytes(grid.meridianProfile) + ListBytes(grid.meridianCos) + ListBytes(grid.meridianSin) +
           placeNames.Bytes();
}
