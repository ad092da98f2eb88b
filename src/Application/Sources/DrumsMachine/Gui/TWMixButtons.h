#pragma once
// The mix ring's segments, 30 degrees each with their labels outward and no drag: the untitled
// backdrop, EXPORT, SOLO, MUTE and the effect chooser. They show their pressed image whenever
// on, and report touch-down and touch-up to their delegate. The effect segment steps to its
// next effect on every touch-down.

#include "Application/Sources/DrumsMachine/Gui/TWArcButton.h"

#include <string>
#include <vector>

class TWMixButton : public TWArcButton {
public:
    static constexpr float kSegmentDegrees = 30;

    TWMixButton();
    std::string className() const override { return "TWMixButton"; }

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesMoved(const Platform::UI::Touches&) override {}
    void touchesEnded(const Platform::UI::Touches& touches) override;
    void touchesCancelled(const Platform::UI::Touches&) override {}

protected:
    bool showsPressedWhenOn() const override { return true; }
};

class TWMixExportButton : public TWMixButton {
public:
    TWMixExportButton();
    std::string className() const override { return "TWMixExportButton"; }
};

class TWMixSoloButton : public TWMixButton {
public:
    TWMixSoloButton();
    std::string className() const override { return "TWMixSoloButton"; }
};

class TWMixMuteButton : public TWMixButton {
public:
    TWMixMuteButton();
    std::string className() const override { return "TWMixMuteButton"; }
};

class TWMixFxButton : public TWMixButton {
public:
    // The effects of the drum track: three on a tablet, two on a phone.
    explicit TWMixFxButton(bool pad = true);
    std::string className() const override { return "TWMixFxButton"; }

    // The effect's type number: 0 volume, then the sends (or the phone's reverb).
    int getSelectedFx() const { return fxIndex_; }
    // 0, 1 or 2 are kept; anything else, and an index the list lacks, goes back to 0.
    void setSelectedFx(int fx);
    void updateButtonTitle();
    const std::vector<std::string>& fxList() const { return fxList_; }

    void touchesBegan(const Platform::UI::Touches& touches) override;

private:
    std::vector<std::string> fxList_;
    int fxIndex_ = 0;
};
