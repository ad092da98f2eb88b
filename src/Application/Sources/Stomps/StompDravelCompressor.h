#pragma once
// The firm's compressor: its type knob steps through four types, 16 points of drag each.

#include "Application/Sources/Stomps/StompPanel.h"

class StompDravelCompressor final : public StompPanel {
public:
    static constexpr int kTypes = 4;
    static constexpr float kPointsPerType = 16;

    std::string className() const override { return "StompDravelCompressor"; }
    void viewDidLoad() override;
};
