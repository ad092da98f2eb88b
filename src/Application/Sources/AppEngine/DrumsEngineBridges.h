#pragma once
// The drum machine's engine as two track sources of the multitrack engine: the drum song
// and the pads' preview. Both run on the render thread and add nothing of their own.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"

class DrumsEngineBridge final : public DawMultiTrax::DawTrack::DawTrackSource {
public:
    explicit DrumsEngineBridge(DrumMachineEngine* engine) : engine_(engine) {}
    void Process(float* left, float* right, int frames, int position) noexcept override
    {
        float* channels[2] = {left, right};
        engine_->Process(channels, frames, position);
    }

private:
    DrumMachineEngine* engine_;
};

class DrumsEnginePreviewBridge final : public DawMultiTrax::DawTrack::DawTrackSource {
public:
    explicit DrumsEnginePreviewBridge(DrumMachineEngine* engine) : engine_(engine) {}
    void Process(float* left, float* right, int frames, int) noexcept override
    {
        engine_->ProcessPreview(left, right, frames);
    }
    bool IsIdle() noexcept override { return engine_->PreviewIsIdle(); }
    void WatchStarts(void (*started)() noexcept) override { engine_->SetPreviewStartHook(started); }

private:
    DrumMachineEngine* engine_;
};
