#pragma once
// The shaded triangle of a clip's fade: the part of the volume the fade takes away, with
// its slope stroked.

#include "Platform/UI/Views/View.h"

class ClipFade : public Platform::UI::View {
public:
    enum Type { kFadeIn = 0, kFadeOut = 1 };

    explicit ClipFade(Type type);
    Type fadeType() const { return type_; }

    void draw(Platform::UI::Canvas& canvas) override;

private:
    Type type_;
};
