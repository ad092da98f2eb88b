// The 36 stored preset slots and the legacy preset file they are written to.

#include "Application/Sources/Engine/DspEngine.h"

#include "Platform/Folders/AtomicFile.h"

namespace {
constexpr int kPresetFileVersion = 1005;

bool IsSlot(int slot) { return slot >= 0 && slot < DspEngine::kPresetSlots; }
} // namespace

void DspEngine::StorePreset(int slot)
{
    // A slot number outside the range is ignored and no slot changes.
    if (!IsSlot(slot))
        return;
    auto& stored = presets_[static_cast<size_t>(slot)];
    // CopyFrom leaves the flag alone, so it is set separately below. The slot also keeps the name
    // it had.
    stored.CopyFrom(currentPreset_);
    stored.valid = 1;
}

void DspEngine::ResumePreset(int slot)
{
    // A slot that was never stored leaves the playing rig as it is, instead of replacing it with
    // blank sections.
    if (!IsPresetValid(slot))
        return;
    // The copy comes first because ApplyCurrentPreset reads its codes and positions from
    // currentPreset_.
    currentPreset_.CopyFrom(presets_[static_cast<size_t>(slot)]);
    ApplyCurrentPreset();
}

// The range test must stay on the left: it short-circuits before the array is indexed.
bool DspEngine::IsPresetValid(int slot) const { return IsSlot(slot) && presets_[static_cast<size_t>(slot)].valid != 0; }

CXText::Text DspEngine::PresetXmlText() const
{
    CXText::Text text;
    text.Add("<tonewelliphonepresets>");
    text.AddXMLChunkInt("version", kPresetFileVersion, true);
    text.AddXMLChunkInt("platform", phoneSized_ ? 0 : 1, true);
    text.AddXMLChunkInt("count", kPresetSlots, true);
    text.Add("<presets>");
    // Slots that hold nothing are written too, with their valid flag as it stands, so each id
    // matches the slot's index.
    for (int slot = 0; slot < kPresetSlots; ++slot) {
        text.Add("<preset>");
        text.AddXMLChunkInt("id", slot, true);
        presets_[static_cast<size_t>(slot)].XmlSave(text);
        text.Add("</preset>");
    }
    text.Add("</presets>");
    text.Add("</tonewelliphonepresets>");
    return text;
}

bool DspEngine::PresetXmlSave(const std::filesystem::path& documentsFolder) const
{
    return Platform::WriteFileAtomically(documentsFolder / kPresetsFileName, PresetXmlText());
}
