// Feeds arbitrary bytes to the preset reader and to the preset migration, as a damaged or
// hostile preset file would reach them. The first byte chooses the device size. Besides not
// crashing, a read preset never holds more positions than a list can, nor a value that is
// not a finite number.

#include "Application/Sources/Engine/DspEnginePreset.h"
#include "Application/Sources/PresetAdapt/PresetAdaptBase.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool phoneSized = (data[0] & 1) != 0;
    const std::string document(reinterpret_cast<const char*>(data + 1), size - 1);

    DspEnginePreset preset;
    const CXText::XmlChunk whole{std::string_view(document)};
    preset.XmlLoad(whole.chunkOf("singlepreset"), phoneSized);
    preset.XmlLoad(whole, phoneSized);
    for (const auto& section : preset.sections) {
        if (section.positions.Size() < 0 || section.positions.Size() > PositionList::kCapacity)
            std::abort();
        for (int i = 0; i < section.positions.Size(); ++i)
            if (!std::isfinite(section.positions.At(i)))
                std::abort();
    }
    CXText::Text saved;
    preset.XmlSave(saved);

    PresetAdaptBase::adaptedPresetFromString(document, phoneSized);
    return 0;
}
