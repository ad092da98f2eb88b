#pragma once
// The eight-track kind of master effects: two sends, each playing one of eight effects
// (three reverbs, two choruses, three tempo delays), a three-band parametric master EQ and a
// master compressor; thirty-two rows, of which 0 to 4 are track rows. Each send remembers the
// settings of every effect it played, and with the "retainSettings" setting on an effect
// chosen again comes back with them; otherwise it starts from its factory settings.

#include "Application/Sources/Daw/MasterFx/MasterFxTableAdapter.h"
#include "Application/Sources/Daw/MasterFx/OctoTrack/MasterEffectParamManager.h"
#include "Application/Sources/Daw/MasterFx/PendingDspValues.h"
#include "Dorvek/FX/TWMO/OctoTrack/TWMO_OctoMasterFx_Module.h"

#include <array>
#include <atomic>
#include <memory>

namespace Platform {
class UserDefaults;
}

namespace OctoTrack {

inline constexpr int kParameterCount = 32;
extern const std::array<tParameterInfo, kParameterCount> cParamsMapping;
extern const std::array<const char*, kParameterCount> cParamsName;
// The adjust control of each send effect, in effect order: only its default and display
// range are used, for the effect's factory adjust position and the adjust text.
extern const std::array<tParameterInfo, MasterEffectParamManager::kEffects> cAdjustMapping;

class OctoWrapper final : public MasterFxTableAdapter {
public:
    static constexpr int kSends = 2;

    // `defaults` holds "retainSettings" (absent: on); it outlives the wrapper.
    OctoWrapper(const Vorn::DAW::Project::Item& item, const Platform::UserDefaults& defaults);

    // The adjust row of a send effect; null outside 0 to 7.
    static const tParameterInfo* ParamInfoForMasterAdjust(int effect);

    // The adjust rows give the factory position of their send's default effect.
    float GetFactoryParameter(int index) const override;
    void ReloadFromItem() override;
    void ApplyDefaults() override;
    void Initialize() override;
    void SetMaxBufferSize(int frames) override;
    // Any thread.
    void SetBPM(float bpm) override;
    void DspProcess(const float** in, float** out, int frames) noexcept override;
    bool DspAtRest() const noexcept override;
    // The compressor's smoothed gain (linear, 1 when nothing is reduced).
    float GetMeterCompressorGR() const override;
    float GetMeterCompressorOutput() const override { return 0.0f; }
    bool IsOctoTrack() const override { return true; }
    // The master rows, then both sends' remembered settings, which the sends take up again.
    bool LoadFromOldXml(std::string_view text) override;

    // Both sends remember the factory settings of every effect (and have effect 7 selected).
    void LoadDefaultsIntoParamManager();
    // The send takes up its selected effect's remembered settings with "retainSettings" on,
    // else that effect's factory settings.
    void RestorePreviousParams(int send);
    bool LoadQuattroParametersFromOldXml(std::string_view text) { return LoadMasterParametersFromOldXml(text); }

private:
    // A row of one send: input, mix, output, adjust, effect, active.
    struct SendRows;
    static const SendRows& RowsOf(int send);

    void ApplyToModule(int index, float position, float value) override;
    void ApplyOnRenderThread(std::size_t key, float value) noexcept;
    // Selects in each send's manager the effect its stored effect row names, so that the
    // rows set after it are remembered for that effect and it is not taken up again.
    void SelectEffectsOfPositions(float send0Effect, float send1Effect);
    // The send's four settings from its selected effect's record.
    void ApplySelectedRecord(int send);
    MasterEffectParamManager::Records FactoryRecords() const;

    const Platform::UserDefaults& defaults_;
    std::unique_ptr<Vorn::Dorvek::FX::TWMO::OctoMasterFx::Module> module_;
    std::array<MasterEffectParamManager, kSends> managers_;
    // Rows come from the main thread; the tempo may come from any thread (the engine sets it
    // on the render thread too), so it has a mailbox of its own rather than a queue key.
    PendingDspValues<kParameterCount> pending_;
    std::atomic<float> tempo_{120.0f};
    std::atomic<bool> tempoChanged_{false};
};

} // namespace OctoTrack
