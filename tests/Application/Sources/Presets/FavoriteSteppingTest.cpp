// The previous and next preset commands over the favourite slots.

#include "Application/Sources/Presets/FavoriteStepping.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FavoriteStepping, SkipsEmptySlotsWrapsRoundAndComesBackToTheLitOne)
{
    struct Case {
        const char* what;
        int lit; // slot number, 0 for none
        bool forward;
        std::set<int> filled; // 0-based indexes
        std::optional<int> target;
    };
    // The lit slot counts from 1, the filled set and the target from 0: from slot 128 the search
    // starts at (127 + 1) % 128 = 0. The lit slot is tried last, even when empty, so slot 9 alone
    // gives 8. With none lit, slot 1 is the sole candidate in either direction.
    const Case cases[] = {
        {"next from 128 wraps to slot 1", 128, true, {0, 4, 127}, 0},
        {"previous from 1 wraps to slot 128", 1, false, {0, 127}, 127},
        {"next skips empty slots", 2, true, {1, 6}, 6},
        {"previous skips empty slots", 7, false, {1, 6}, 1},
        {"alone, next selects the lit slot again", 5, true, {4}, 4},
        {"alone, previous selects the lit slot again", 5, false, {4}, 4},
        {"a lit empty slot with nothing else filled", 9, true, {}, 8},
        {"none lit, slot 1 filled", 0, true, {0, 3}, 0},
        {"none lit, slot 1 empty", 0, false, {3}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Captures the case by reference, which holds because the call finishes within the
        // iteration.
        const auto filled = [&c](int index) { return c.filled.count(index) > 0; };
        EXPECT_EQ(favoriteStepTarget(c.lit, c.forward, filled), c.target) << c.what;
    }
}

} // namespace
