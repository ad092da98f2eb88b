// The factory preset libraries in resources/: one for every edition's factory file and for
// each pack, the tool's own output, and readable by the presets panel's library.

#include "FactoryLibraries.h"
#include "RigBuilder.h"

#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Presets/PresetPackEditions.h"
#include "Application/Sources/Presets/PresetsData.h"
#include "MTK/Nxux/CXXmlStrings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

// The build supplies this path, so the tests read the source tree's own libraries wherever they
// are run from.
const std::string kResources = TONEWELL_SOURCE_RESOURCES;

// Binary mode keeps line endings as stored, so the comparison with generated text is byte for
// byte. A file that can't be opened reads as an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

TEST(FactoryLibrariesTest, TheCommittedLibrariesAreWhatTheToolWritesNow)
{
    RigBuilder builder;
    for (const auto& library : FactoryLibraries()) {
        std::string error;
        const std::string text = FactoryLibraryText(library, builder, error);
        // Both checks are EXPECTs, so one stale library doesn't hide the others. Comparing inside
        // EXPECT_TRUE keeps a mismatch from printing two whole libraries.
        EXPECT_TRUE(error.empty()) << library.file << ": " << error;
        EXPECT_TRUE(text == ReadText(kResources + "/" + library.file))
            << library.file << " is out of date: run build/tools/presets/make_factory_presets resources";
    }
}

TEST(FactoryLibrariesTest, EveryEditionAndPackHasALockedLibraryOfItsRigs)
{
    // A set, because editions may name the same file; only distinct files count towards the nine
    // expected below.
    std::set<std::string> needed;
    for (const char* edition :
         {"tonewellfree", "tonewellle", "tonewellfull", "tonewelldravelfree", "tonewelldravelfull",
          "tonewellcorvanefull", "tonewellveshuvaskeldfull", "tonewellbrekkafull"}) {
        needed.insert(ProductUI::factoryPresetFileForEdition(edition));
        for (const auto& pack : presetPackSources(edition))
            needed.insert(pack.factoryFile);
    }
    EXPECT_EQ(needed.size(), 9u);
    for (const std::string& file : needed) {
        SCOPED_TRACE(file);
        const FactoryLibrary* described = nullptr;
        for (const auto& library : FactoryLibraries())
            if (library.file == file)
                described = &library;
        // The ASSERTs from here on guard the pointer and the indexes used after them; the first
        // that fails ends the whole test, leaving later files unchecked.
        ASSERT_NE(described, nullptr);
        PresetsData data;
        ASSERT_TRUE(data.loadXml(ReadText(kResources + "/" + file)));
        ASSERT_EQ(data.categories().size(), described->categories.size());
        EXPECT_GE(data.categories().size(), 2u);
        // Categories and presets are matched by position, so a change of order fails as surely as
        // a change of name.
        for (size_t c = 0; c < data.categories().size(); ++c) {
            const auto& category = *data.categories()[c];
            EXPECT_EQ(category.name(), described->categories[c].name);
            EXPECT_TRUE(category.isLocked());
            ASSERT_EQ(category.presets().size(), described->categories[c].presets.size());
            for (size_t p = 0; p < category.presets().size(); ++p) {
                const auto& preset = *category.presets()[p];
                EXPECT_EQ(preset.name(), described->categories[c].presets[p].name);
                EXPECT_TRUE(preset.isLocked());
                // Unwraps singlepreset, then sections, and splits the rest into section chunks.
                // There must be eight before index 5 is read, the one whose stompamp has to equal
                // the described rig's amp.
                const auto sections = CXXml::ChunksByXmlChunk(
                    CXXml::ChunkByXmlChunk(CXXml::ChunkByXmlChunk(preset.data(), "singlepreset"), "sections"),
                    "section");
                ASSERT_EQ(sections.size(), 8u) << preset.name();
                EXPECT_EQ(CXXml::StringByXmlChunk(sections[5], "stompamp"), described->categories[c].presets[p].rig.amp)
                    << preset.name();
            }
        }
    }
}
