/*
 * Checks the XML form of the current preset: what a save writes, how leniently a load reads, and
 * how a loaded preset is played into the chain. Small builders make preset texts whose counts and
 * values can disagree on purpose, and the results are compared as saved text, position lists and
 * model indexes. Some tests use the preset reader alone; the others go through the engine, whose
 * host here also notes whether the chain lock was free during a call. The order of steps matters
 * in several tests, since reading the touched flag clears it and queued changes reach the chain
 * when they are applied.
 */
#include "EngineTestHost.h"

#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>
#include <thread>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

using CabinetModule = Vorn::Dorvek::FX::TWMO::Cabinet::Module;

// A drum machine's side that hands out a fixed document and keeps what it is given.
struct FakeDrums : IPresetDrumsProvider {
    // Handed out unchanged at each save. Loading does not update it, so a test that saves after a
    // load must set it itself.
    std::string document;
    // One entry per load in call order, so a test can check how often the drums were loaded as
    // well as with what.
    std::vector<std::string> loaded;
    std::string saveDrumsAsXml() override { return document; }
    void loadDrumsFromXml(const std::string& xml) override { loaded.push_back(xml); }
};

// Notes, for every call the engine makes to the host, whether the chain lock was free.
struct LockWatchingHost : EngineTestHost {
    // Must be set before either override below can run, because Note follows it without a check.
    // The fixture sets it once the engine is prepared.
    DspEngine* engine = nullptr;
    std::vector<bool> lockFreeAtCall;
    // Trying the lock never waits, so this cannot hang even when the engine calls while holding
    // it. A lock that was won is given back at once, or the engine's next use of it would wait
    // forever.
    void Note()
    {
        const bool free = Platform::OSSpinLockTry(&engine->spinLock);
        if (free)
            Platform::OSSpinLockUnlock(&engine->spinLock);
        lockFreeAtCall.push_back(free);
    }
    // Notes the lock first, then lets the base class record the call by name; the tests need both
    // lists.
    void enforceBypassForCNFX() override
    {
        Note();
        EngineTestHost::enforceBypassForCNFX();
    }
    void checkAccelerometerActivation() override
    {
        Note();
        EngineTestHost::checkAccelerometerActivation();
    }
};

// The whole preset as one string. Comparing two of these shows a change in any part that is saved.
std::string SavedXml(const DspEngine& engine)
{
    CXText::Text text;
    engine.CurrentPresetXmlSave(text);
    return text;
}

// Copies just the entries in use, so comparing two results checks the length of the list as well
// as its values.
std::vector<float> Positions(const DspEngine::Preset& preset, int section)
{
    const auto& list = preset.sections[static_cast<size_t>(section)].positions;
    std::vector<float> out;
    for (int i = 0; i < list.Size(); ++i)
        out.push_back(list.At(i));
    return out;
}

// Reads a text's first "singlepreset" with the preset reader alone (no chain involved).
void ReadPreset(DspEnginePreset& preset, const std::string& text)
{
    preset.XmlLoad(CXText::XmlChunk(std::string_view(text)).chunkOf("singlepreset"), false);
}

// The name goes in as it is, so a caller must escape it. The text has no bindings and no drums
// element.
std::string SinglePreset(const std::string& sections, const std::string& name = "")
{
    return "<singlepreset><name>" + name + "</name><count>8</count><valid>0</valid><sections>" + sections +
           "</sections></singlepreset>";
}

// The count is passed apart from the values so that a test can make them disagree, such as a count
// of 7 with three values.
std::string Section(const std::string& id, const std::string& code, int count, const std::vector<std::string>& values)
{
    std::string params;
    for (const auto& v : values)
        params += "<param><value>" + v + "</value></param>";
    return "<section><id>" + id + "</id><count>" + std::to_string(count) + "</count><stompamp>" + code +
           "</stompamp><params>" + params + "</params></section>";
}

class DspEnginePresetXml : public ::testing::Test {
protected:
    // The engine is prepared before the host learns its address, so the lock is watched from the
    // test's own calls onwards.
    void SetUp() override
    {
        PrepareEngine(engine);
        host.engine = &engine;
    }

    // A full rig: three stomps, the empty fourth slot, an amp, every row at its default
    // and a few knobs and the cabinet moved.
    void BuildRig()
    {
        SelectWithDefaults(engine, Chain::kSectionStomp1, 2);  // distortion
        SelectWithDefaults(engine, Chain::kSectionStomp2, 6);  // chorus
        SelectWithDefaults(engine, Chain::kSectionStomp3, 14); // reverb
        SelectWithDefaults(engine, Chain::kSectionStomp4, 11); // empty
        SelectWithDefaults(engine, Chain::kSectionAmp, 3);     // metal
        // More than the four decimals a save writes, so that this value shows the rounding.
        engine.DspSetParameter(Chain::kSectionStomp1, 0, 0.123456f);
        // Turns the first stomp on; the other stomps keep their default of being switched off. The
        // recall test relies on the two being different.
        engine.DspSetParameter(Chain::kSectionStomp1,
                               engine.DspGetBypassParameterForEffectInSection(Chain::kSectionStomp1), 0.0f);
        engine.DspSetParameter(Chain::kSectionStomp2, 1, 0.9f);
        engine.DspSetParameter(Chain::kSectionAmp, 0, 0.33f);
        // Index 12 selects cabinet model 13, as these rows hold a zero-based index.
        engine.DspSetParameter(Chain::kSectionAmp, engine.DspGetCabIndexForAmpInSection(Chain::kSectionAmp), 12.0f);
        // Direct changes wait in a queue; without this, the chain would still hold the old cabinet
        // and bypass when a test looks.
        engine.ApplyPendingChanges();
    }
    CabinetModule* Cabinet() const
    {
        return engine.ModelIn<CabinetModule>(Vorn::Dorvek::FX::TWMO::Engine::kSectionCabinet);
    }

    LockWatchingHost host;
    DspEngine engine{&host};
};

TEST(DspEnginePresetXmlFresh, AFreshEngineWritesTheEmptyRigByteForByte)
{
    // No host, no preparation and no drums provider: saving must work even then, with an empty
    // drums element.
    const DspEngine engine;
    const std::string expected =
        "<singlepreset><name></name>\r\n<count>8</count>\r\n<valid>0</valid>\r\n<sections>"
        "<section><id>tools</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>stomp0</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>stomp1</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>stomp2</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>stomp3</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>amp</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>player</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "<section><id>shop</id>\r\n<count>0</count>\r\n<stompamp></stompamp>\r\n<params></params></section>"
        "</sections>"
        "<midibindings>\r\n"
        "<version>1</version>\r\n"
        "\r\n"
        "<associations>\r\n"
        "</associations>\r\n"
        "<stompdeckassociations>\r\n"
        "</stompdeckassociations>\r\n"
        "</midibindings>\r\n"
        "<drums></drums></singlepreset>";
    EXPECT_EQ(SavedXml(engine), expected);
}

TEST_F(DspEnginePresetXml, ASelectedModelWritesEveryRowHiddenOnesAsZero)
{
    SelectWithDefaults(engine, Chain::kSectionAmp, 1); // crunch: knobs 0 to 4, hidden knobs 5 to 9, cabinet 1
    const std::string xml = SavedXml(engine);
    // The 13 rows are five knobs, five hidden knobs written as zero, then bypass 0, cabinet 1 and
    // microphone 0. Leaving out the hidden ones would shift the last three to other rows when the
    // text is loaded.
    const std::string amp = "<section><id>amp</id>\r\n<count>13</count>\r\n<stompamp>crunch</stompamp>\r\n<params>"
                            "<param><value>0.5200</value>\r\n</param><param><value>0.5000</value>\r\n</param>"
                            "<param><value>0.5000</value>\r\n</param><param><value>1.0000</value>\r\n</param>"
                            "<param><value>0.3000</value>\r\n</param>"
                            "<param><value>0.0000</value>\r\n</param><param><value>0.0000</value>\r\n</param>"
                            "<param><value>0.0000</value>\r\n</param><param><value>0.0000</value>\r\n</param>"
                            "<param><value>0.0000</value>\r\n</param>"
                            "<param><value>0.0000</value>\r\n</param><param><value>1.0000</value>\r\n</param>"
                            "<param><value>0.0000</value>\r\n</param></params></section>";
    EXPECT_NE(xml.find(amp), std::string::npos) << xml;
}

TEST_F(DspEnginePresetXml, SaveThenLoadRestoresEveryCodeAndPosition)
{
    FakeDrums drums;
    // Already XML, with its own escaped ampersand. It must be copied in as it is, as escaping it
    // again would change the song.
    drums.document = "<drumsong><pattern id=\"1\">&amp;</pattern></drumsong>";
    engine.SetPresetDrums(&drums);
    BuildRig();
    // Plain text, unlike the drums, so its special characters must be escaped on saving and
    // restored on loading.
    engine.CurrentPreset().SetPresetName("Crunch & <Lead>");
    const std::string saved = SavedXml(engine);
    EXPECT_NE(saved.find("<name>Crunch &amp; &lt;Lead&gt;</name>\r\n"), std::string::npos);
    EXPECT_NE(saved.find("<drums>" + drums.document + "</drums>"), std::string::npos);
    EXPECT_NE(saved.find("<value>12.0000</value>"), std::string::npos); // the cabinet carries its index

    // A second engine with its own host and drums, so the text is the one thing that can carry the
    // state across.
    EngineTestHost otherHost;
    DspEngine other(&otherHost);
    PrepareEngine(other);
    FakeDrums otherDrums;
    other.SetPresetDrums(&otherDrums);
    ASSERT_TRUE(other.CurrentPresetXmlLoad(saved, true));

    for (int s = 0; s < EngineTables::kSectionCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        EXPECT_EQ(other.CurrentPreset().sections[at].code, engine.CurrentPreset().sections[at].code) << s;
        const auto want = Positions(engine.CurrentPreset(), s);
        const auto got = Positions(other.CurrentPreset(), s);
        ASSERT_EQ(got.size(), want.size()) << s;
        // Half of the last written decimal is the most that rounding can cost: 0.123456 is saved
        // as 0.1235, which is off by 0.000044.
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 0.5e-4) << s << " " << i;
    }
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(other.ModelIndex(s), engine.ModelIndex(s)) << s;
    EXPECT_EQ(other.CurrentPreset().GetPresetName(), "Crunch & <Lead>");
    EXPECT_EQ(other.CurrentPreset().valid, 0);
    EXPECT_EQ(otherDrums.loaded, std::vector<std::string>{drums.document});
    // The fake just records what it loads, so it needs the same document for the two saved texts
    // to match.
    otherDrums.document = drums.document;
    EXPECT_EQ(SavedXml(other), saved); // written at four decimals, so the second trip is exact
}

TEST_F(DspEnginePresetXml, APresetWithOnlyAnAmpKeepsTheStomps)
{
    BuildRig();
    // A copy, not a reference, because the load changes the engine's own preset.
    const DspEngine::Preset before = engine.CurrentPreset();
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(SinglePreset(Section("amp", "bass", 2, {"0.2500", "0.7500"})), false));

    for (int s = 1; s <= 4; ++s) {
        const auto at = static_cast<std::size_t>(s);
        EXPECT_EQ(engine.CurrentPreset().sections[at].code, before.sections[at].code) << s;
        EXPECT_EQ(Positions(engine.CurrentPreset(), s), Positions(before, s)) << s;
    }
    EXPECT_EQ(engine.CurrentPreset().sections[5].code, "bass");
    EXPECT_EQ(engine.ModelIndex(Chain::kSectionAmp), 4);
    const auto amp = Positions(engine.CurrentPreset(), 5);
    // Two values in the text still give the amp's 13 rows. Both 0.25 and 0.75 are exact as floats,
    // so they can be compared without a tolerance.
    ASSERT_EQ(amp.size(), 13u);
    EXPECT_EQ(amp[0], 0.25f);
    EXPECT_EQ(amp[1], 0.75f);
}

TEST_F(DspEnginePresetXml, APhoneLoadsTheFourthStompSlotEmpty)
{
    engine.SetPhoneSized(true);
    // The names count stomps from zero while sections count them from one: "stomp2" is section 3
    // and "stomp3" is section 4, the slot a phone leaves empty.
    const std::string preset =
        SinglePreset(Section("stomp2", "fuzz", 0, {}) + Section("stomp3", "chorus", 2, {"0.5", "0.5"}));
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(preset, false));
    EXPECT_EQ(engine.CurrentPreset().sections[3].code, "fuzz");
    EXPECT_EQ(engine.CurrentPreset().sections[4].code, "empty");
    EXPECT_EQ(engine.ModelIndex(Chain::kSectionStomp4), ProductCodes::kEmptyStompIndex);
    EXPECT_TRUE(engine.SectionBypassed(Chain::kSectionStomp4));

    engine.SetPhoneSized(false);
    // The same text again shows that the slot was emptied by the phone setting and not by the
    // preset.
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(preset, false));
    EXPECT_EQ(engine.CurrentPreset().sections[4].code, "chorus");
}

// A phone run between two tablet runs: the phone plays the fourth slot empty, and what it
// saves still holds the slot as the tablet stored it, until a preset that names the slot.
TEST_F(DspEnginePresetXml, APhoneSavesTheFourthStompSlotItCannotShowAsItWasStored)
{
    engine.SetPhoneSized(true);
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(
        SinglePreset(Section("stomp2", "fuzz", 0, {}) + Section("stomp3", "chorus", 2, {"0.2500", "0.7500"})), false));
    // The phone must really be playing the slot empty here, or the saved chorus would prove
    // nothing.
    ASSERT_EQ(engine.ModelIndex(Chain::kSectionStomp4), ProductCodes::kEmptyStompIndex);
    // A preset without the slot leaves the stored one as it was.
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(SinglePreset(Section("amp", "bass", 1, {"0.5000"})), false));
    // What is saved for the slot is the stored chorus, not the empty effect the phone plays.
    const std::string saved = SavedXml(engine);

    engine.SetPhoneSized(false);
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(saved, false));
    EXPECT_EQ(engine.CurrentPreset().sections[4].code, "chorus");
    const auto chorus = Positions(engine.CurrentPreset(), 4);
    // Stops before the two indexed reads below if the list came back too short.
    ASSERT_GE(chorus.size(), 2u);
    EXPECT_EQ(chorus[0], 0.25f);
    EXPECT_EQ(chorus[1], 0.75f);
    EXPECT_EQ(engine.CurrentPreset().sections[3].code, "fuzz");
    EXPECT_EQ(engine.CurrentPreset().sections[5].code, "bass");

    // A preset that empties the slot is the player's own choice, and is saved so.
    engine.SetPhoneSized(true);
    // Naming the slot replaces the remembered chorus, even when the name given is the empty
    // effect. Otherwise the old effect would return on the tablet.
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(SinglePreset(Section("stomp3", "empty", 0, {})), false));
    engine.SetPhoneSized(false);
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(SavedXml(engine), false));
    EXPECT_EQ(engine.CurrentPreset().sections[4].code, "empty");
}

// What one section element reads as, without the chain (the preset reader alone).
struct SectionCase {
    const char* what;
    std::string sections;
    // The section the element is expected to land in, which for an unknown name is not the one
    // written in the text.
    int section;
    std::string code;
    // Compared in full, so the zeros after the last value state how long the list must be.
    std::vector<float> positions;
};

TEST(DspEnginePresetReading, IsLenientAndBelievesCountsOnlyAsFarAsTheTextGoes)
{
    // The count limits how many values are used, and the model's rows set the least length: count
    // 2 with three values on a five-row model gives 0.1, 0.2 and three zeros. Without a model,
    // nothing is added beyond the values in the text.
    const SectionCase cases[] = {
        {"a word that is no section loads into tools", Section("lead", "x", 1, {"0.5"}), 0, "x", {0.5f}},
        {"nine loads into tools", Section("9", "y", 1, {"0.25"}), 0, "y", {0.25f}},
        {"count 2 on a five-row model: two values, the rest 0",
         Section("stomp0", "distortion", 2, {"0.1", "0.2", "0.3"}),
         1,
         "distortion",
         {0.1f, 0.2f, 0, 0, 0}},
        {"count 7 with three values on a five-row model: zeros after them",
         Section("stomp1", "distortion", 7, {"0.1", "0.2", "0.3"}),
         2,
         "distortion",
         {0.1f, 0.2f, 0.3f, 0, 0, 0, 0}},
        {"count 7 with three values where there is no model: the three",
         Section("player", "", 7, {"0.1", "0.2", "0.3"}),
         6,
         "",
         {0.1f, 0.2f, 0.3f}},
        {"a negative count gives an empty list", Section("shop", "", -3, {"0.1"}), 7, "", {}},
        {"no stompamp: the rows of model 0", "<section><id>stomp2</id><count>0</count></section>", 3, "",
         std::vector<float>(6, 0.0f)},
        {"a code no lookup holds: the rows of model 0", Section("amp", "nosuchamp", 0, {}), 5, "nosuchamp",
         std::vector<float>(13, 0.0f)},
        {"values that are no finite number read 0, value rows keep theirs",
         Section("tools", "", 6, {"nan", "inf", "1e999", "-1e39", "12.0000", "-3.0000"}),
         0,
         "",
         {0, 0, 0, 0, 12.0f, -3.0f}},
        {"text after the number is ignored, no number is 0",
         Section("tools", "", 3, {" 0.5abc", "abc", ""}),
         0,
         "",
         {0.5f, 0, 0}},
        {"a later element of the same section wins",
         Section("stomp3", "fuzz", 0, {}) + Section("stomp3", "octave", 0, {}),
         4,
         "octave",
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        DspEnginePreset preset;
        // A starting code that appears in no case, so even an expected empty code shows that the
        // reader wrote it.
        preset.sections[static_cast<size_t>(c.section)].code = "before";
        ReadPreset(preset, SinglePreset(c.sections));
        EXPECT_EQ(preset.sections[static_cast<size_t>(c.section)].code, c.code) << c.what;
        EXPECT_EQ(Positions(preset, c.section), c.positions) << c.what;
    }

    // Minus one names no section: nothing is read.
    DspEnginePreset preset;
    // Marks each section, so a value of -1 that fell through to any of them would be noticed.
    for (auto& s : preset.sections)
        s.code = "kept";
    ReadPreset(preset, SinglePreset(Section("-1", "fuzz", 1, {"0.5"})));
    for (const auto& s : preset.sections) {
        EXPECT_EQ(s.code, "kept");
        EXPECT_EQ(s.positions.Size(), 0);
    }
}

TEST(DspEnginePresetReading, SectionNamesAndNumbers)
{
    // Names are matched by exact case, so "Amp" falls back to 0. Otherwise a leading number is
    // used: " 7x" gives 7, while 8 and above give 0. Negative numbers are kept, and one too large
    // for an int stops at INT_MIN.
    const std::pair<const char*, int> cases[] = {{"tools", 0},  {"stomp0", 1},
                                                 {"stomp1", 2}, {"stomp2", 3},
                                                 {"stomp3", 4}, {"amp", 5},
                                                 {"player", 6}, {"shop", 7},
                                                 {"Amp", 0},    {"", 0},
                                                 {"3", 3},      {" 7x", 7},
                                                 {"8", 0},      {"99999999999", 0},
                                                 {"-1", -1},    {"-99999999999", INT_MIN}};
    for (const auto& [name, section] : cases)
        EXPECT_EQ(DspEnginePreset::FxSections::GetSectionEnumFromName(name), section) << name;
}

TEST_F(DspEnginePresetXml, TextWithoutAPresetChangesNothingAndReportsFalse)
{
    FakeDrums drums;
    engine.SetPresetDrums(&drums);
    BuildRig();
    // Clears the mark left by building the rig, so that the check at the end sees only the failed
    // loads.
    engine.CurrentPresetTouched();
    const std::string before = SavedXml(engine);

    std::string noise(10 * 1024 * 1024, '\0');
    // A fixed seed gives the same ten megabytes on each run, so a failure can be repeated.
    std::mt19937 random(15);
    for (auto& c : noise)
        c = static_cast<char>(random());
    // A near miss each: wrong outer tag, missing end tag, nothing inside, and sections without
    // their preset around them.
    const std::string texts[] = {"",
                                 "<preset><name>x</name></preset>",
                                 "<singlepreset><name>x</name>",
                                 "<singlepreset></singlepreset>",
                                 "<sections>" + Section("amp", "bass", 0, {}) + "</sections>",
                                 noise};
    for (const auto& text : texts) {
        // Cut to 40 characters so that a failure does not print the whole noise.
        EXPECT_FALSE(engine.CurrentPresetXmlLoad(text, true)) << text.substr(0, 40);
        EXPECT_FALSE(engine.CurrentPresetXmlDrumsLoad(text));
    }
    EXPECT_EQ(SavedXml(engine), before);
    // A refused load must not mark the preset as changed.
    EXPECT_FALSE(engine.CurrentPresetTouched());
    EXPECT_TRUE(drums.loaded.empty());
}

TEST_F(DspEnginePresetXml, AHugeCountLoadsOnlyTheRowsTheTextHolds)
{
    std::vector<std::string> many(100, "0.5");
    // The counts claim two billion rows while the text holds 5, 2 and 100 values.
    const std::string preset =
        SinglePreset(Section("stomp0", "fuzz", 2000000000, {"0.1", "0.2", "0.3", "0.4", "0.5"}) +
                     Section("tools", "", 2000000000, {"0.1", "0.2"}) + Section("player", "", 2000000000, many));
    {
        DspEnginePreset read;
        // Room for two billion floats would take about 8 GB. Staying below 64 KB shows that memory
        // follows the text and not the count.
        TestSupport::AllocationCounter allocations;
        ReadPreset(read, preset);
        EXPECT_LT(allocations.LargestAllocation(), 64u * 1024u);
    }
    EXPECT_TRUE(engine.CurrentPresetXmlLoad(preset, false));
    EXPECT_EQ(Positions(engine.CurrentPreset(), 1), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0, 0, 0}));
    EXPECT_EQ(Positions(engine.CurrentPreset(), 0), (std::vector<float>{0.1f, 0.2f}));
    // The 100 values fill the list as far as it can hold and no further.
    EXPECT_EQ(engine.CurrentPreset().sections[6].positions.Size(), PositionList::kCapacity);
}

TEST_F(DspEnginePresetXml, NamesKeepTheirWhiteSpaceAndDrumsLoadOnlyWhenAsked)
{
    FakeDrums drums;
    engine.SetPresetDrums(&drums);
    // The line breaks around the song must reach the provider too, as its text is passed on
    // untouched.
    const std::string drumsXml = "\r\n<drumsong><bar n=\"1\"/></drumsong>\r\n";
    const std::string preset = "<singlepreset><name>  Two  Spaces &amp; more </name><sections></sections><drums>" +
                               drumsXml + "</drums></singlepreset>";

    // The flag decides about the drums alone; the name is loaded either way.
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(preset, false));
    EXPECT_EQ(engine.CurrentPreset().GetPresetName(), "  Two  Spaces & more ");
    EXPECT_TRUE(drums.loaded.empty());

    ASSERT_TRUE(engine.CurrentPresetXmlLoad(preset, true));
    // A preset without a drums element still counts as loaded, and the provider is given an empty
    // text. That is the second entry expected below.
    ASSERT_TRUE(engine.CurrentPresetXmlDrumsLoad(SinglePreset("")));
    EXPECT_EQ(drums.loaded, (std::vector<std::string>{drumsXml, ""}));
}

TEST_F(DspEnginePresetXml, RecallResendsEveryPositionUnderTheChainLock)
{
    BuildRig();
    CabinetModule* cabinet = Cabinet();
    ASSERT_NE(cabinet, nullptr);
    ASSERT_EQ(cabinet->CurrentModel(), 13);
    ASSERT_FALSE(engine.SectionBypassed(Chain::kSectionStomp1));
    ASSERT_TRUE(engine.SectionBypassed(Chain::kSectionStomp2)); // a stomp starts switched off

    // Disturb the chain behind the preset's back; the recall puts it right.
    engine.Bypass(Chain::kSectionStomp1, true);
    engine.Bypass(Chain::kSectionStomp2, false);
    cabinet->Model(static_cast<Vorn::Dorvek::FX::TWMO::Cabinet::Models>(2));
    // Clears the flag, so finding it set afterwards shows that the recall sets it.
    engine.CurrentPresetTouched();
    engine.ApplyCurrentPreset();
    EXPECT_FALSE(engine.SectionBypassed(Chain::kSectionStomp1));
    EXPECT_TRUE(engine.SectionBypassed(Chain::kSectionStomp2));
    EXPECT_EQ(Cabinet()->CurrentModel(), 13);
    EXPECT_TRUE(engine.CurrentPresetTouched());

    // While someone else holds the chain lock, the recall waits for it.
    engine.CurrentPreset().sections[5].code = "bass";
    // Declared outside the block so that it can be joined after the lock is gone. Joining inside
    // would hang, because the recall is waiting for that lock.
    std::thread recall;
    {
        DspEngine::ChainLock lock(engine);
        recall = std::thread([&] { engine.ApplyCurrentPreset(); });
        // Gives the recall time to run into the lock. If the thread starts later than this, the
        // check still passes, so a slow machine cannot make it fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(engine.ModelIndex(Chain::kSectionAmp), 3);
    }
    recall.join();
    EXPECT_EQ(engine.ModelIndex(Chain::kSectionAmp), 4);
}

TEST_F(DspEnginePresetXml, HostCallsOfARecallComeAfterTheLockIsReleased)
{
    // A vocal effect in the first slot asks for the amp bypass; a tilt switch that is on asks
    // for the motion sensor.
    const std::string preset =
        SinglePreset(Section("stomp0", "double", 0, {}) + Section("stomp1", "wah", 3, {"0", "0", "1"}) +
                     Section("amp", "clean", 0, {}));
    ASSERT_TRUE(engine.CurrentPresetXmlLoad(preset, false));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "enforceBypassForCNFX"), 1);
    EXPECT_GE(std::count(host.calls.begin(), host.calls.end(), "checkAccelerometerActivation"), 1);
    // Without at least one noted call, the loop below would pass without checking anything.
    ASSERT_FALSE(host.lockFreeAtCall.empty());
    for (const bool free : host.lockFreeAtCall)
        EXPECT_TRUE(free);
    EXPECT_TRUE(engine.GetNeedsAccelerometer());
}

} // namespace
