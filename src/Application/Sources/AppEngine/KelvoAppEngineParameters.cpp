// Model indexes, model selection, parameters, presets, tilt and the vocal-effect bypass.
#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "MTK/Nxux/NXXmlNode.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Catalogue/ParameterRowRoles.h"
#include "Application/Sources/Contracts/ChainSections.h"

#include <algorithm>
#include <cmath>

namespace {

bool StartsWithAny(const std::string& text, std::initializer_list<const char*> prefixes)
{
    // rfind(p, 0) can match at position 0 only, so this is a prefix test that does not search the
    // rest of the text: "iPhone2,1" matches "iPhone2".
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return text.rfind(p, 0) == 0; });
}

} // namespace

std::optional<std::string> KelvoAppEngine::productCodeForAmpIndex(int index)
{
    // An empty lookup result passes through as nullopt; a code that was found is copied into a
    // string the caller owns.
    if (auto code = ProductCodes::ProductCodeForAmpIndex(index))
        return std::string(*code);
    return std::nullopt;
}

std::optional<std::string> KelvoAppEngine::productCodeForStompIndex(int index)
{
    if (auto code = ProductCodes::ProductCodeForStompIndex(index))
        return std::string(*code);
    return std::nullopt;
}

int KelvoAppEngine::indexForAmpProductCode(std::string_view code) { return ProductCodes::IndexForAmpProductCode(code); }

int KelvoAppEngine::indexForStompProductCode(std::string_view code)
{
    return ProductCodes::IndexForStompProductCode(code);
}

// Puts a model into a section, then writes the default of each parameter over whatever value was
// there. The chain lock is held until return, so for other holders of that lock the selection, the
// defaults and the final settling happen as one step.
void KelvoAppEngine::selectInSection(int section, int effect)
{
    DspEngine::ChainLock lock(*dspEngine_);
    dspEngine_->DspSelectStompOrAmp(section, effect, true);
    // An emptied stomp slot is finished here: no defaults are written and SettleSection is not
    // called. The amp section is kept out of this exit, so an amp whose index equals
    // kEmptyStompIndex still gets its defaults.
    if (effect == ProductCodes::kEmptyStompIndex && section != ChainSections::kAmp)
        return;
    for (int p = 0; p < dspEngine_->DspGetParametersCount(section, -1); ++p) {
        dspEngine_->DspSetParameter(section, p, dspEngine_->DspGetDefaultParameter(section, p));
        if (stompdeckWasEverConnected())
            updateStompdeckLedFromParameter(p, section);
    }
    // Comes after the loop so that it acts on the defaults, not on the values they replace.
    dspEngine_->SettleSection(section);
}

int KelvoAppEngine::getEffectSelectedInSection(int section) const
{
    // The check has to precede the array access, because the cast would turn -1 into a huge index.
    // A section outside the table reports 0.
    if (section < 0 || section >= EngineTables::kSectionCount)
        return 0;
    return DspEngine::GetEffectIndexForCode(dspEngine_->CurrentPreset().sections[static_cast<size_t>(section)].code,
                                            section);
}

float KelvoAppEngine::getDataForEffect(int effect, int section) const
{
    return dspEngine_->GetDataDspData(effect, section);
}

bool KelvoAppEngine::getLastAmpBypassStatus()
{
    return getLastBypassStatusInSection(ChainSections::kAmp,
                                        dspEngine_->DspGetBypassParameterForEffectInSection(ChainSections::kAmp));
}

bool KelvoAppEngine::getLastBypassStatusInSection(int section, int bypassParameter)
{
    // A parameter with no recorded value counts as not bypassed. The comparison is exact, which
    // suits a switch written as 1.0f, as enforceBypassForCNFX does; 0.99 would count as not
    // bypassed.
    const auto* last = dspEngine_->DspGetLastForParameter(section, bypassParameter);
    return last && last->value == 1.0f;
}

// Bypasses the amp effects, and on the listed device models the master effects too, then tells the
// delegate and perhaps the user. The alert's button leads to doNotShowWarningForCNFX and from
// there to disableAlertForCNFX, which stores the choice that the next call tests.
void KelvoAppEngine::enforceBypassForCNFX()
{
    // Must be read before the amp bypass is set below; afterwards it would reflect that new value
    // and the alert would be held back.
    const bool alreadyBypassed = getLastAmpBypassStatus();
    std::string message;
    if (StartsWithAny(probes_.readHWModelID(), {"iPod1", "iPod2", "iPod3", "iPhone1", "iPhone2"})) {
        dspEngine_->BypassMasterEffects(services_.device.Idiom() == Platform::DeviceIdiom::Pad);
        message = "Amp FX and Master FX have been bypassed to optimize the sound and avoid glitches and pops.\n"
                  "FXs may be re-enabled manually.";
    } else {
        message = "Amp FX have been bypassed to optimize the sound and avoid glitches and pops.\n"
                  "FXs may be re-enabled manually.";
    }
    dspEngine_->DspSetParameter(ChainSections::kAmp,
                                dspEngine_->DspGetBypassParameterForEffectInSection(ChainSections::kAmp), 1.0f);
    if (delegate_)
        delegate_->updateGUIForCNFXBypass();

    // A missing key means the user has not turned the warning off, so it is shown. KeyExists tells
    // that case from a stored false.
    const bool suppressed = defaults().KeyExists("showWarningForCNFX") && !defaults().BoolForKey("showWarningForCNFX");
    if (suppressed || alreadyBypassed)
        return;
    // The callback captures this, so the engine has to outlive a pending alert.
    services_.alerts->showWithTitle("FX Bypass", message,
                                    UXDeferredAlert::Button{"Ok", [this] { doNotShowWarningForCNFX(); }});
}

void KelvoAppEngine::doNotShowWarningForCNFX()
{
    // Only "No" changes anything; "Yes" carries no action, so the stored setting stays as it is.
    services_.alerts->showWithTitle({}, "Continue showing this message?",
                                    UXDeferredAlert::Button{"No", [this] { disableAlertForCNFX(); }},
                                    {UXDeferredAlert::Button{"Yes", {}}});
}

void KelvoAppEngine::disableAlertForCNFX() { defaults().SetBool("showWarningForCNFX", false); }

void KelvoAppEngine::setRow(RowRef row, float position)
{
    // The engine gets the resolved handle, while the LED update below goes by the caller's own row
    // and section numbers.
    dspEngine_->SetRow(dspEngine_->Resolve(row), position);
    if (stompdeckWasEverConnected())
        updateStompdeckLedFromParameter(row.row, row.section);
}

float KelvoAppEngine::rowPosition(RowRef row)
{
    const auto* last = dspEngine_->LastPosition(dspEngine_->Resolve(row));
    // A row with no recorded position reads as 0.0. The relaxed load promises no ordering with
    // other data, so the value must not be used to infer what another thread has already done.
    return last ? last->value.load(std::memory_order_relaxed) : 0.0f;
}

bool KelvoAppEngine::rowIsSwitch(RowRef row) const
{
    const RowHandle resolved = dspEngine_->Resolve(row);
    return resolved && resolved.Info().isTwoState;
}

float KelvoAppEngine::rowFactoryPosition(RowRef row) const
{
    return dspEngine_->FactoryPosition(dspEngine_->Resolve(row));
}

std::string KelvoAppEngine::rowDisplay(RowRef row)
{
    const RowHandle resolved = dspEngine_->Resolve(row);
    // An unresolved row gives an empty text; testing first keeps Info() from being called on an
    // empty handle.
    if (!resolved)
        return {};
    return EngineParameterMapper::UIToDisplayText(&resolved.Info(), rowPosition(row));
}

std::string KelvoAppEngine::rowName(RowRef row)
{
    const RowHandle resolved = dspEngine_->Resolve(row);
    if (!resolved)
        return {};
    // The same words the layout generator captions the panel's control with.
    const std::string_view model = ParameterRowRoles::ModelName(resolved.model->rows);
    return ParameterRowRoles::Caption(ParameterRowRoles::ControlName(resolved.Info(), model));
}

void KelvoAppEngine::setTrimmingParameter(int trim, float value, int section)
{
    dspEngine_->DspSetTrimmingParameter(section, trim, value);
}

float KelvoAppEngine::getTrimmingParameter(int trim, int section) const
{
    return dspEngine_->DspGetTrimmingParameter(section, trim);
}

void KelvoAppEngine::setTrimmingAmpBypass() { dspEngine_->bypassAmp(); }

void KelvoAppEngine::setTrimmingCabBypass() { dspEngine_->bypassCab(); }

bool KelvoAppEngine::loadPresetFromXML(const std::string& xml, bool loadDrums)
{
    const CXText::Text text(xml);
    if (dspEngine_->CurrentPresetXmlLoad(text, loadDrums))
        return true;
    // The failure is reported twice, to the delegate as a message and to the caller as false, so a
    // caller that shows its own error would repeat it.
    if (delegate_)
        delegate_->loadPresetFailedWithError(
            "The text holds no preset (no <singlepreset> element); the rig is unchanged.");
    return false;
}

std::string KelvoAppEngine::getCurrentPresetAsXML() const
{
    CXText::Text text;
    dspEngine_->CurrentPresetXmlSave(text);
    return text;
}

std::string KelvoAppEngine::saveDrumsAsXml() { return drumMachine_ ? drumMachine_->saveAsXml() : std::string(); }

void KelvoAppEngine::loadDrumsFromXml(const std::string& xml)
{
    if (!drumMachine_)
        return;
    // The tree belongs to this function and is freed on return, so the drum machine may use the
    // pointer only during the call.
    auto tree = NXXmlNode::parseText(xml);
    drumMachine_->loadFromXml(tree.get(), xml);
}

void KelvoAppEngine::storePreset(int slot)
{
    dspEngine_->StorePreset(slot);
    savePresets();
}

bool KelvoAppEngine::savePresets() { return dspEngine_->PresetXmlSave(services_.files->folders().Documents()); }

void KelvoAppEngine::invalidatePreset(int slot)
{
    if (slot < 0 || slot >= DspEngine::kPresetSlots)
        return;
    auto& preset = dspEngine_->StoredPresets()[static_cast<size_t>(slot)];
    preset.ClearPresetName();
    preset.valid = 0;
    // Saving comes last so that it sees the slot with its name and valid mark already cleared.
    savePresets();
}

void KelvoAppEngine::resumePreset(int slot) { dspEngine_->ResumePreset(slot); }

bool KelvoAppEngine::isPresetValid(int slot) const { return dspEngine_->IsPresetValid(slot); }

std::string KelvoAppEngine::getPresetNameAtIndex(int slot) const
{
    if (slot < 0 || slot >= DspEngine::kPresetSlots)
        return {};
    return dspEngine_->StoredPresets()[static_cast<size_t>(slot)].GetPresetName();
}

void KelvoAppEngine::setPresetName(const std::string& name, int slot)
{
    // Changes the name in memory only. Unlike invalidatePreset this does not call savePresets, so
    // a caller that wants the name on disk must save afterwards. Slots out of range are ignored.
    if (slot >= 0 && slot < DspEngine::kPresetSlots)
        dspEngine_->StoredPresets()[static_cast<size_t>(slot)].SetPresetName(name);
}

void KelvoAppEngine::checkAccelerometerActivation()
{
    // Linux has no motion sensor: tilt arrives only through accelerometerDidAccelerate.
    accelerometerOn_ = dspEngine_->GetNeedsAccelerometer();
}

void KelvoAppEngine::accelerometerDidAccelerate(double x, double y)
{
    // Phones read the y axis, other devices the x axis. The sign is dropped on the next line, so
    // tilting either way has the same effect.
    const double a = services_.device.Idiom() == Platform::DeviceIdiom::Phone ? y : x;
    // This equals 1.2 - 2|a|: a reading of 0.35 gives 0.5, anything up to 0.1 is clamped to 1, and
    // anything from 0.6 upwards is clamped to 0.
    const double tilt = 1.0 - (2.0 * std::fabs(a) - 0.2);
    const float clamped = std::clamp(static_cast<float>(tilt), 0.0f, 1.0f);
    dspEngine_->AccelerometerChanged(clamped);
    if (delegate_)
        delegate_->KelvoTiltChanged(clamped);
}
