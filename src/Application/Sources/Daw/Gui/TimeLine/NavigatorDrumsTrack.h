#pragma once
// The drum song's row in the navigator: one block per pattern of the song, placed by beats
// with the project's length in beats across the row. It follows no project item: it is
// rebuilt whenever the navigator takes a new snapshot. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/NavigatorTrack.h"

#include <functional>
#include <vector>

// A pattern of the drum song: its first beat and its length, in whole beats.
struct NavigatorDrumPattern {
    int startBeat = 0;
    int length = 0;
};

class NavigatorDrumsTrack : public NavigatorTrack {
public:
    using Patterns = std::function<std::vector<NavigatorDrumPattern>()>;

    // The patterns come from `patterns` at each rebuild (none when it is empty).
    static std::shared_ptr<NavigatorDrumsTrack> make(const TimeLineManager& timeLine, const Platform::UI::Rect& frame,
                                                     Patterns patterns);
    NavigatorDrumsTrack(const TimeLineManager& timeLine, const Platform::UI::Rect& frame, Patterns patterns);
    std::string className() const override { return "NavigatorDrumsTrack"; }

    void createClips() override;
    void updateClipsPositions() override;

private:
    Patterns patterns_;
};
