/*
 * Works out where the beats fall across the ruler's width and draws them as bar numbers or ticks.
 * draw() asks marks() afresh, so a new width or beat width shows at the next drawing.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsTimelineView.h"

using namespace Platform::UI;

std::vector<TWDrumsTimelineView::Mark> TWDrumsTimelineView::marks() const
{
    std::vector<Mark> out;
    if (!delegate_)
        return out;
    const float x0 = delegate_->itemOffset().x, beat = delegate_->getBeatWidth(), end = bounds().width();
    // A beat width of zero would never carry the loop past the end.
    if (x0 > end || beat <= 0)
        return out;
    // With a margin of 10, beats of 20 and a width of 100, marks fall at 10 ("1"), 30, 50, 70 and
    // 90 ("2").
    for (int k = 0; x0 + static_cast<float>(k) * beat <= end; ++k) {
        const float x = x0 + static_cast<float>(k) * beat;
        out.push_back({x, k % 4 == 0 ? std::to_string(k / 4 + 1) : std::string()});
    }
    return out;
}

void TWDrumsTimelineView::draw(Canvas& canvas)
{
    View::draw(canvas);
    const Font font = Font::system(textSize_);
    const float h = bounds().height();
    for (const Mark& mark : marks()) {
        if (mark.label.empty()) {
            canvas.fillRect(Rect(mark.x - lineWidth_ / 2, 2, lineWidth_, h - 4), gray_);
            continue;
        }
        // Centred on the beat: a box wide enough for any bar number, split at the beat.
        constexpr float kHalfBox = 12;
        canvas.drawText(mark.label, font, white_, Rect(mark.x - kHalfBox, topMargin_, 2 * kHalfBox, textSize_),
                        TextAlignment::Center);
    }
}
