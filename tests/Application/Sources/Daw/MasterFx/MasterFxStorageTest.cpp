// A mix reopens as it was left: the master positions go into the project file with the
// project and come back, to the item and to the sound, for both kinds; damaged stored
// values take their fallbacks.

#include "Application/Sources/Daw/MasterFx/MasterFxProperties.h"
#include "Application/Sources/Daw/MasterFx/MasterFxTestSupport.h"
#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace Props = MasterFxProperties;
using Vorn::DAW::Project;

namespace {

struct Kind {
    const char* name;
    std::function<std::unique_ptr<MasterFxWrapper>(const Project::Item&)> make;
    // Three rows changed: the EQ switch, an EQ band to +6 dB at `frequency`, and one row
    // the sound does not show while its block is off.
    std::vector<std::pair<int, float>> changes;
    double frequency;
};

class MasterFxStorage : public ::testing::Test {
protected:
    std::vector<Kind> Kinds()
    {
        return {
            {"four-track",
             [](const Project::Item& item) { return std::make_unique<QuattroTrack::QuattroWrapper>(item); },
             {{8, 1.0f}, {10, 0.7f}, {13, 0.4f}},
             800.0},
            {"eight-track",
             [this](const Project::Item& item) { return std::make_unique<OctoTrack::OctoWrapper>(item, *defaults_); },
             {{17, 1.0f}, {23, 0.7f}, {30, 0.3f}},
             1000.0},
        };
    }

    TestSupport::TempFolder folder_;
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
};

} // namespace

TEST_F(MasterFxStorage, AMixReopensAsItWasLeft)
{
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const auto file = folder_ / (std::string(kind.name) + ".daw");
        {
            auto project = MasterFxTest::NewProject(file);
            auto adapter = kind.make(MasterFxTest::MasterItem(*project));
            adapter->Initialize();
            adapter->ApplyDefaults();
            EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(*adapter, kind.frequency), 0.0, 0.01);
            for (const auto& [index, position] : kind.changes)
                adapter->SetParameter(index, position);
            ASSERT_TRUE(project->save().wasOk());
        }
        Project reopened(juce::File(file.string()), ".daw");
        auto adapter = kind.make(MasterFxTest::MasterItem(reopened));
        adapter->Initialize();
        adapter->ReloadFromItem();
        for (const auto& [index, position] : kind.changes)
            EXPECT_FLOAT_EQ(adapter->GetParameter(index), position) << index;
        EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(*adapter, kind.frequency), 6.0, 0.1);
    }
}

TEST_F(MasterFxStorage, DamagedStoredPositionsTakeTheirFallback)
{
    struct Case {
        const char* stored; // null: the property is missing
        float position;
    };
    // The eight-track band-1 gain, whose factory position is 0.5 (0 dB).
    const Case cases[] = {
        {"nan", 0.5f}, {"-inf", 0.5f}, {"inf", 0.5f},   {"loud", 0.5f},   {"", 0.5f},
        {"1.7", 1.0f}, {"-0.2", 0.0f}, {"0.25", 0.25f}, {" 0.75", 0.75f}, {nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        const std::string name = c.stored ? c.stored : "missing";
        SCOPED_TRACE(name);
        // A saved mix with its EQ on, whose file then holds the damaged text.
        const auto file = folder_ / ("damaged" + std::to_string(&c - cases) + ".daw");
        {
            auto saved = MasterFxTest::NewProject(file);
            OctoTrack::OctoWrapper writer(MasterFxTest::MasterItem(*saved), *defaults_);
            writer.ApplyDefaults();
            writer.SetParameter(17, 1.0f);
            auto node = writer.GetItem().getNode();
            if (c.stored)
                node.setProperty(Props::cParam_masterEqBand1_Gain, c.stored, nullptr);
            else
                node.removeProperty(Props::cParam_masterEqBand1_Gain, nullptr);
            ASSERT_TRUE(saved->save().wasOk());
        }
        Project project(juce::File(file.string()), ".daw");
        OctoTrack::OctoWrapper adapter(MasterFxTest::MasterItem(project), *defaults_);
        adapter.Initialize();
        adapter.ReloadFromItem();
        EXPECT_FLOAT_EQ(adapter.GetParameter(23), c.position);
        // The item now holds the position it plays, and the master bus carries sound.
        EXPECT_FLOAT_EQ(static_cast<float>(adapter.GetItem().getNode()[Props::cParam_masterEqBand1_Gain]), c.position);
        EXPECT_NEAR(MasterFxTest::GainDbOfDryPair(adapter, 1000.0), 30.0 * c.position - 15.0, 0.1);
    }
}
