// The current preset as XML, and applying it to the chain.

#include "Application/Sources/Engine/DspEngine.h"

#include "Application/Sources/Contracts/ChainSections.h"
#include "MTK/Nxux/CXNameEscaping.h"
#include "Platform/Sync/OSSpinLock.h"

#include <utility>

namespace {

CXText::XmlChunk SinglePresetOf(std::string_view text) { return CXText::XmlChunk(text).chunkOf("singlepreset"); }
} // namespace

void DspEngine::CurrentPresetXmlSave(CXText::Text& text) const
{
    text.Add("<singlepreset>");
    if (phoneSized_ && !unshownFourthStomp_.code.empty()) {
        // The phone plays the fourth slot empty but writes back what was stored in it.
        Preset stored;
        stored.CopyFrom(currentPreset_);
        stored.name = currentPreset_.name;
        stored.valid = currentPreset_.valid;
        stored.sections[ChainSections::kLastStomp] = unshownFourthStomp_;
        stored.XmlSave(text);
    } else {
        currentPreset_.XmlSave(text);
    }
    CXText::Text bindings;
    midiBinding_->SaveToXml(bindings);
    text.Add(bindings);
    text.Add("<drums>");
    if (presetDrums_)
        text.Add(presetDrums_->saveDrumsAsXml().c_str());
    text.Add("</drums>");
    text.Add("</singlepreset>");
}

bool DspEngine::CurrentPresetXmlLoad(std::string_view text, bool loadDrums)
{
    const CXText::XmlChunk element = SinglePresetOf(text);
    if (element.nullChunk())
        return false;

    // Read into a copy of the rig, so that sections the text lacks keep what they hold.
    Preset scratch;
    scratch.CopyFrom(currentPreset_);
    scratch.XmlLoad(element, phoneSized_);
    if (phoneSized_) { // also when the text has no fourth slot: the phone shows three
        // What the text stores in the fourth slot is kept, unplayed, for the next save.
        Preset stored;
        stored.sections[ChainSections::kLastStomp] = unshownFourthStomp_;
        stored.XmlLoad(element, false);
        unshownFourthStomp_ = stored.sections[ChainSections::kLastStomp];
        scratch.sections[ChainSections::kLastStomp].code =
            ProductCodes::cShortProductCodeForStomps[ProductCodes::kEmptyStompIndex];
    }
    currentPreset_.CopyFrom(scratch);
    // The name exactly as stored, surrounding white space included.
    currentPreset_.name = CXText::DecodeName(element.chunkOf("name").view());

    ApplyCurrentPreset();
    midiBinding_->LoadFromXml(element.view());
    if (loadDrums)
        CurrentPresetXmlDrumsLoad(text);
    return true;
}

bool DspEngine::CurrentPresetXmlDrumsLoad(std::string_view text)
{
    const CXText::XmlChunk element = SinglePresetOf(text);
    if (element.nullChunk())
        return false;
    if (presetDrums_)
        presetDrums_->loadDrumsFromXml(element.chunkOf("drums").toText());
    return true;
}

void DspEngine::ApplyCurrentPreset()
{
    // Declared first so that the held host calls are made after the lock is released.
    struct HostCallsHeld {
        DspEngine& engine;
        explicit HostCallsHeld(DspEngine& e) : engine(e) { engine.HoldHostCalls(); }
        ~HostCallsHeld() { engine.ReleaseHeldHostCalls(); }
    } held(*this);
    const ChainLock lock(*this);

    for (int s = ChainSections::kFirstEdited; s <= ChainSections::kLastEdited; ++s) {
        const auto& section = currentPreset_.sections[static_cast<size_t>(s)];
        DspSelectStompOrAmp(s, GetEffectIndexForCode(section.code, s), false);
        const int rows = DspGetParametersCount(s);
        for (int j = 0; j < rows; ++j)
            DspSetParameter(s, j, section.positions.At(j));
        SettleSection(s);
    }
}

void DspEngine::HostEnforceBypassForCNFX()
{
    if (hostCallsHeld_ > 0)
        heldEnforceBypassForCNFX_ = true;
    else if (host_)
        host_->enforceBypassForCNFX();
}

void DspEngine::HostCheckAccelerometerActivation()
{
    if (hostCallsHeld_ > 0)
        heldAccelerometerCheck_ = true;
    else if (host_)
        host_->checkAccelerometerActivation();
}

void DspEngine::ReleaseHeldHostCalls()
{
    if (--hostCallsHeld_ > 0)
        return;
    if (std::exchange(heldEnforceBypassForCNFX_, false))
        HostEnforceBypassForCNFX();
    if (std::exchange(heldAccelerometerCheck_, false))
        HostCheckAccelerometerActivation();
}
