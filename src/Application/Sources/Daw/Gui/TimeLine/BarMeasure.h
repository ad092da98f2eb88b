#pragma once
// The bars of the timeline at one zoom, shared by the ruler and the grid: a bar is four
// beats, its width b in points follows the content width, and from b comes how many bars
// one labelled step (ruler) or drawn line (grid) spans.

class TimeLineManager;

struct BarMeasure {
    float beats = 0;    // in the whole project
    float barWidth = 0; // points per bar
    float factor = 1;   // bars per labelled step or line
    int bars = 0;       // steps to walk: the beats over the factor, truncated

    // For the manager's project shown over the content width.
    static BarMeasure of(const TimeLineManager& manager, float contentWidth);

    // Bars per step for a bar width: 256 under 0.3 points, 128 under 0.5, 64 under 1, 32
    // under 2, 16 under 5, 8 under 10, 4 under 20, 2 under 40, else 1.
    static float getBarWidthScaleFactor(float barWidth);

    // The factor as a whole number of bars.
    int wholeFactor() const { return static_cast<int>(factor); }
    // The first step worth walking from a scroll offset: every earlier one ends left of it.
    int firstVisibleStep(float visibleX) const;
    // Where step j starts in content points.
    float stepStart(int j) const { return barWidth * static_cast<float>(j) * static_cast<float>(wholeFactor()); }
};
