/*
 * Pulls audio from its source and, while active, runs it through a canceller module in place.
 * SetSource builds the module before it lets SetActive switch the stage on, so an active stage has
 * both a source and a module.
 */
#include "Application/Sources/Player/sxiVoiceCanceller.h"

#include <algorithm>

namespace sxi {

VoiceCanceller::~VoiceCanceller() { DropModule(); }

void VoiceCanceller::DropModule()
{
    if (module_)
        module_->Deinitialize();
    module_.reset();
}

void VoiceCanceller::SetSource(gpoAudioSource* source)
{
    DropModule();
    source_ = source;
    module_ = std::make_unique<Vorn::Dorvek::FX::CNMO::VoiceCanceler::Module>();
    module_->Initialize();
    module_->SetSampleRate(44100.0f);
    module_->SetMaxBufferSize(kLargestBlock);
    // Checks the switch again for the new source: a mono or null one turns it off.
    SetActive(active_.load(std::memory_order_relaxed));
}

void VoiceCanceller::SetActive(bool on)
{
    active_.store(on && source_ && source_->GetChannels() > 1, std::memory_order_relaxed);
}

int VoiceCanceller::CopyAudio(gpoAudioData& data)
{
    if (!source_)
        return 0;
    const int result = source_->CopyAudio(data);
    if (!IsActive() || data.channels < 2)
        return result;
    if (result != 1)
        return 0;
    // The module was set up for at most 1024 frames a call, so 2500 go through as 1024, 1024 and
    // 452.
    for (int done = 0; done < data.frames; done += kLargestBlock) {
        const float* in[2] = {data.data[0] + done, data.data[1] + done};
        float* out[2] = {data.data[0] + done, data.data[1] + done};
        module_->Process(in, out, std::min(kLargestBlock, data.frames - done));
    }
    return 1;
}

void VoiceCanceller::SetLoopPoint(uint64_t start, uint64_t end)
{
    if (source_)
        source_->SetLoopPoint(start, end);
}

void VoiceCanceller::SetPosition(uint64_t frame)
{
    if (source_)
        source_->SetPosition(frame);
}

} // namespace sxi
