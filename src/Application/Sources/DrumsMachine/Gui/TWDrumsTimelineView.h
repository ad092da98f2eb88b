#pragma once
// The beat ruler over the sequence slots: from the strip's left margin, a bar number ("1",
// "2", ...) centred on every fourth beat and a thin grey tick on every other beat, as far as
// the ruler reaches.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Views/View.h"

#include <string>
#include <vector>

// What the ruler reads of its strip.
class TWDrumsTimelineSource {
public:
    virtual ~TWDrumsTimelineSource() = default;
    virtual float getBeatWidth() const = 0;
    virtual Platform::UI::Point itemOffset() const = 0;
};

class TWDrumsTimelineView : public Platform::UI::View {
public:
    struct Mark {
        float x = 0;       // the beat's place: the bar number's centre, the tick's middle
        std::string label; // the bar number; empty for a tick
        friend bool operator==(const Mark&, const Mark&) = default;
    };

    std::string className() const override { return "TWDrumsTimelineView"; }

    // The source is not kept alive; the strip clears it before it goes.
    void setDelegate(const TWDrumsTimelineSource* source) { delegate_ = source; }
    const TWDrumsTimelineSource* delegate() const { return delegate_; }
    float lineWidth() const { return lineWidth_; }
    float topMargin() const { return topMargin_; }

    // What the ruler shows at its current width.
    std::vector<Mark> marks() const;
    void draw(Platform::UI::Canvas& canvas) override;

private:
    const TWDrumsTimelineSource* delegate_ = nullptr;
    Platform::UI::Color white_ = Platform::UI::Color::white(1);
    Platform::UI::Color gray_ = Platform::UI::Color::white(0.5f);
    float textSize_ = 6;
    float lineWidth_ = 1.0f;
    float topMargin_ = 1.4f;
};
