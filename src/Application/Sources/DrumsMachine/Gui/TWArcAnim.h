#pragma once
// The segment that follows the finger while a pattern is dragged out of the ring: as the finger
// moves up to 120 points vertically the sector bends into a bar turned toward 12 or 6 o'clock,
// its label turns upright, and in the last quarter it stretches sideways by the pattern's
// length in beats.

#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class TWArcButton;

class TWArcAnim : public Platform::UI::View {
public:
    static constexpr float kTravel = 120;
    static constexpr double kFadeInSeconds = 0.1;

    static std::shared_ptr<TWArcAnim> make(const Platform::UI::Rect& frame, bool fourInchOrPad);
    explicit TWArcAnim(bool fourInchOrPad);
    std::string className() const override { return "TWArcAnim"; }

    // Starts from the segment's shape, fading in.
    void setShapeFrom(const std::shared_ptr<TWArcButton>& segment);
    void updateCenter(Platform::UI::Point centre);
    void updateShape();

    // The morphed sector for the parent's geometry at a position 0..1, about a centre.
    struct Shape {
        float inner = 0, outer = 0, start = 0, size = 0;
        float position = 0;
        float beats = 0;
        bool fourInchOrPad = true;
    };
    static Platform::UI::Path shapePath(const Shape& shape, Platform::UI::Point centre);
    Shape shape() const;

    float animPosition() const { return animPosition_; }
    float startPosition() const { return startPosition_; }
    const std::shared_ptr<Platform::UI::Label>& rotatedLabel() const { return rotatedLabel_; }
    void draw(Platform::UI::Canvas& canvas) override;

private:
    std::weak_ptr<TWArcButton> parent_;
    std::shared_ptr<Platform::UI::Label> rotatedLabel_;
    float animPosition_ = 0;
    float startPosition_ = 0;
    bool fourInchOrPad_;
};
