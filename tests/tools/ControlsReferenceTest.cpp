// docs/controls.md against the tool that writes it, and its amp addresses against the
// engine that the command line drives.

#include "ControlsReference.h"

#include "Application/Sources/AppEngine/AppEngineFixture.h"
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Engine/ProductCodes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The amp's stored positions in the engine's current preset, by row.
std::vector<float> AmpPositions(const std::string& presetXml)
{
    std::vector<float> positions;
    const auto amp = presetXml.find("<id>amp</id>");
    const auto end = presetXml.find("</section>", amp);
    const std::regex value("<value>([^<]*)</value>");
    const std::string section = presetXml.substr(amp, end - amp);
    for (auto it = std::sregex_iterator(section.begin(), section.end(), value); it != std::sregex_iterator(); ++it)
        positions.push_back(std::stof((*it)[1]));
    return positions;
}

} // namespace

TEST(ControlsReferenceTest, TheCommittedReferenceIsWhatTheToolWritesNow)
{
    const std::string committed = ReadText(std::string(TONEWELL_SOURCE_DIR) + "/docs/controls.md");
    EXPECT_TRUE(committed == ControlsReference::Markdown())
        << "docs/controls.md is out of date: run build/tools/controls/make_controls_reference docs/controls.md";
}

class ControlsReferenceEngineTest : public AppEngineTest {};

// Where the reference sends --set for the amp's bypass, cabinet and microphone, the engine
// must move the very row the reference lists: a value set through the address is stored
// on that row.
TEST_F(ControlsReferenceEngineTest, TheAmpRowsReachedAsElevenToThirteenAreTheRowsTheEngineMoves)
{
    KelvoAppEngine& e = Start();
    constexpr int kAmp = 5;
    for (int amp = 0; amp < ProductCodes::kAmpCount; ++amp) {
        e.selectInSection(kAmp, amp);
        int virtualRows = 0;
        const int rows = static_cast<int>(AmpParameterRows(amp).size());
        for (int row = 0; row < rows; ++row) {
            const int address = ControlsReference::SetAddress(kAmp, amp, row);
            if (address == row && (row < 11 || row > 13))
                continue;
            ++virtualRows;
            // Two values in turn, so the row's default cannot pass for the second.
            for (const float value : {address == 12 ? 20.0f : 0.0f, address == 12 ? 21.0f : 1.0f}) {
                e.setParameter(address, value, kAmp);
                const auto positions = AmpPositions(e.getCurrentPresetAsXML());
                ASSERT_EQ(static_cast<int>(positions.size()), rows) << "amp " << amp;
                EXPECT_EQ(positions[static_cast<size_t>(row)], value)
                    << "amp " << amp << " row " << row << " through " << address;
            }
        }
        EXPECT_EQ(virtualRows, 3) << "amp " << amp;
    }
}
