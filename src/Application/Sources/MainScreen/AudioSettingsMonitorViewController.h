#pragma once
// A diagnostic readout of the audio session and the engine: sample rates, frames per block
// and processing load, refreshed once a second while it lives.

#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>

class AudioSettingsMonitorViewController final : public Platform::UI::ViewController {
public:
    static constexpr double kRefreshSeconds = 1.0;

    AudioSettingsMonitorViewController() : ViewController("AudioSettingsMonitorViewController") {}
    ~AudioSettingsMonitorViewController() override;
    std::string className() const override { return "AudioSettingsMonitorViewController"; }
    void loadView() override;
    void viewDidLoad() override;

    void refreshGUI();

    using LabelPtr = std::shared_ptr<Platform::UI::Label>;
    LabelPtr sampleRateHW, sampleRateStreamFormat, sampleRateEngine, bufferSizeHW, actualBufferSize, cpuLoad,
        maxCpuLoad, bufferSizeEngine;

private:
    Platform::RunLoop::EntryId timer_ = 0;
};
