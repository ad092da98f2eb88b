/*
 * Holds what the migration steps share: the entry point that runs the whole chain through its last
 * class, the version rewrite, and the readers of the old root element.
 */
#include "Application/Sources/PresetAdapt/PresetAdaptBase.h"

#include "Application/Sources/PresetAdapt/PresetAdaptCN.h"
#include "Application/Sources/PresetAdapt/PresetTextEdits.h"
#include "MTK/Nxux/CXXmlStrings.h"

std::string PresetAdaptBase::adaptedPresetFromString(std::string_view text, bool phoneSized)
{
    PresetAdaptCN adapter(text, phoneSized);
    // Copied into the returned string before the adapter, which owns the text, goes away.
    return adapter.adapt();
}

void PresetAdaptBase::updateVersion(int from, int to, std::string& text)
{
    PresetTextEdits::ReplaceAllIgnoringCase(text, "<version>" + std::to_string(from) + "</version>",
                                            "<version>" + std::to_string(to) + "</version>");
    version_ = to;
}

std::string PresetAdaptBase::legacyRoot(const std::string& text)
{
    return CXXml::ChunkByXmlChunk(text, "tonewelliphonepresets");
}

long PresetAdaptBase::legacyVersion(const std::string& text)
{
    return CXXml::IntegerByXmlChunk(legacyRoot(text), "version");
}
