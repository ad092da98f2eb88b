#pragma once
// The vertical bar and subdivision lines behind the studio's tracks, following the zoom and
// the scroll position. Subdivisions appear at the bar widths where snapping turns finer:
// beats from 80-point bars, eighths from 120, sixteenths from 160. The lines show whether
// snapping is on or off. At most 24 bar lines and 90 subdivision lines show.

#include "Application/Sources/Daw/Gui/TimeLine/TickLines.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class TimeLineManager;

class GridView : public Platform::UI::View {
public:
    static constexpr std::size_t kBarLines = 24;
    static constexpr std::size_t kSubLines = 90;

    // The manager is not owned and outlives the grid.
    static std::shared_ptr<GridView> make(TimeLineManager& manager, const Platform::UI::Rect& frame);
    explicit GridView(TimeLineManager& manager);

    std::string className() const override { return "GridView"; }

    // The tracks' scroll offset and content width (the zoomed width of the project).
    float visibleX() const { return visibleX_; }
    void setVisibleX(float x) { visibleX_ = x; }
    float visibleWidth() const { return visibleWidth_; }
    void setVisibleWidth(float width) { visibleWidth_ = width; }
    // 1: bars and beats, the only kind drawn.
    int gridType() const { return gridType_; }
    void setGridType(int type) { gridType_ = type; }
    Platform::UI::Color linesColor() const { return linesColor_; }
    void setLinesColor(Platform::UI::Color color);
    Platform::UI::Color subLinesColor() const { return subLinesColor_; }
    void setSubLinesColor(Platform::UI::Color color);

    // Places the lines for the current zoom and scroll position.
    void updateView() { updateLines(); }
    void updateLines();
    void layoutSubviews() override { setNeedsDisplay(); }

    const TickLines& barLines() const { return *bars_; }
    const TickLines& subLines() const { return *subs_; }

private:
    void build();

    TimeLineManager& manager_;
    float visibleX_ = 0;
    float visibleWidth_ = 1024;
    int gridType_ = 1;
    Platform::UI::Color linesColor_, subLinesColor_;
    std::unique_ptr<TickLines> bars_, subs_;
};
