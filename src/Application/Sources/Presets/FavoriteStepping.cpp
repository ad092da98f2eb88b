/*
 * Steps round the ring of favourite slots, asking the caller which are filled.
 */
#include "Application/Sources/Presets/FavoriteStepping.h"

#include "Application/Sources/Presets/FavoritesFile.h"

std::optional<int> favoriteStepTarget(int lastSelected, bool forward, const std::function<bool(int)>& filled)
{
    if (lastSelected < 1 || lastSelected > kFavoriteSlotCount)
        return filled(0) ? std::optional<int>(0) : std::nullopt;
    // Back is +127, so the remainder is never negative: from index 0 it gives 127.
    const int lit = lastSelected - 1, step = forward ? 1 : kFavoriteSlotCount - 1;
    int index = (lit + step) % kFavoriteSlotCount;
    while (index != lit && !filled(index))
        index = (index + step) % kFavoriteSlotCount;
    return index;
}
