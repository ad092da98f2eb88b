#pragma once
// A continuous gesture of scale: two touches moving apart or together (the scale is their
// distance over the first), or a magnify gesture from a trackpad, which gives the scale
// itself. It begins once the scale has changed noticeably.

#include "Platform/UI/Views/GestureRecognizer.h"

namespace Platform::UI {

class PinchGestureRecognizer : public GestureRecognizer {
public:
    float scale() const { return scale_; }
    void setScale(float scale) { scale_ = scale; }

    void magnify(TouchPhase phase, float scale) override;
    bool takesMagnify() const override { return true; }

protected:
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void reset() override;

private:
    float spread() const;
    float scale_ = 1, startSpread_ = 0;
};

} // namespace Platform::UI
