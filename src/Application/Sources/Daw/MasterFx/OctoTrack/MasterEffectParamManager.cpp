/*
 * Remembers, for one send, the selected effect and four positions for each effect. Effect numbers
 * are clamped on the way in, so a lookup stays within the eight records. Loading from the older
 * text replaces the selection and the records together, but tells no module; the caller has to do
 * that.
 */
#include "Application/Sources/Daw/MasterFx/OctoTrack/MasterEffectParamManager.h"

#include "Application/Sources/Daw/MasterFx/StoredPositions.h"

#include <algorithm>
#include <string_view>

namespace OctoTrack {
namespace {

// The place in this list is the effect number and the index into the records, so a new order would
// load settings into the wrong effect.
constexpr std::array<const char*, MasterEffectParamManager::kEffects> cEffectElements = {
    "reverb1", "reverb2", "reverb3", "chorus1", "chorus2", "delay1", "delay2", "delay3",
};
// In the order of Slot, with adjust before output; the parameter rows have these two the other way
// round.
constexpr std::array<const char*, MasterEffectParamManager::kSlots> cSlotElements = {"input", "mix", "adjust",
                                                                                     "output"};

} // namespace

void MasterEffectParamManager::SelectEffect(int effect) { selected_ = std::clamp(effect, 0, kEffects - 1); }

const MasterEffectParamManager::Record& MasterEffectParamManager::RecordOf(int effect) const
{
    return records_[static_cast<std::size_t>(std::clamp(effect, 0, kEffects - 1))];
}

void MasterEffectParamManager::LoadFromXml(const CXText::XmlChunk& element, const Records& factory)
{
    SelectEffect(element.ChunkAsIntOf("selected_effect"));
    for (std::size_t e = 0; e < records_.size(); ++e) {
        const CXText::XmlChunk effect = element.chunkOf(cEffectElements[e]);
        for (std::size_t s = 0; s < cSlotElements.size(); ++s) {
            const CXText::XmlChunk name{std::string_view(cSlotElements[s])};
            CXText::XmlChunk value;
            records_[e][s] = effect.get_name_index(&name, &value, nullptr)
                                 ? MasterFxStoredPositions::FromStored(
                                       MasterFxStoredPositions::ParseNumber(value.toPureText()), factory[e][s])
                                 : 0.0f;
        }
    }
}

} // namespace OctoTrack
