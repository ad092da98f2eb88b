/*
 * Checks the foot controller's settings model against a storage that counts its saves. A Store
 * hands that storage to a UserDefaults, and a model built on the defaults loads one nested
 * dictionary key by key and writes it back on each real change. A restart is played by building a
 * second Store from what the first one saved. Values are brought into range both when loaded and
 * when set, and the device key is kept apart from the dictionary.
 */
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDSettingsModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::DefaultsDictionary;
using Platform::DefaultsValue;
using S = KelvoSDSetting;

// Counts saves; what it saved is what the next run loads.
class CountingStorage final : public Platform::DefaultsStorage {
public:
    explicit CountingStorage(DefaultsDictionary stored = {}) : stored_(std::move(stored)) {}
    DefaultsDictionary Load() override { return stored_; }
    bool Save(const DefaultsDictionary& values) override
    {
        stored_ = values;
        ++saves_;
        return true;
    }
    int saves() const { return saves_; }
    const DefaultsDictionary& stored() const { return stored_; }

private:
    DefaultsDictionary stored_;
    int saves_ = 0;
};

struct Store {
    explicit Store(DefaultsDictionary stored = {})
    {
        auto owned = std::make_unique<CountingStorage>(std::move(stored));
        // Taken before the move, which leaves owned empty. The UserDefaults then owns the storage,
        // so this pointer is good for as long as defaults lives.
        storage = owned.get();
        defaults = std::make_unique<Platform::UserDefaults>(std::move(owned));
    }
    CountingStorage* storage;
    std::unique_ptr<Platform::UserDefaults> defaults;
};

TEST(KelvoSDSettingsModel, FirstLaunchTakesTheDefaultsAndSavesNothing)
{
    Store store;
    const KelvoSDSettingsModel settings(*store.defaults);
    EXPECT_TRUE(settings.isProgramChangeMode());
    EXPECT_EQ(settings.channel(), 16);
    EXPECT_TRUE(settings.allowBankChange());
    EXPECT_FALSE(settings.canSendProgramChangeInControlChangeMode());
    EXPECT_TRUE(settings.isBacklightEnabled());
    EXPECT_EQ(settings.backlightIntensity(), 5);
    EXPECT_EQ(settings.lastProgramChangeBankNumber(), 0);
    EXPECT_EQ(settings.lastControlChangeBankNumber(), 0);
    for (const int input : {0, 1}) {
        EXPECT_TRUE(settings.extPedalType(input));
        EXPECT_FALSE(settings.extPedalMode(input));
        EXPECT_EQ(settings.extPedalMinValue(input), 0);
        EXPECT_EQ(settings.extPedalMaxValue(input), 255);
        EXPECT_EQ(settings.extPedalMinOutputValue(input), 0);
        EXPECT_EQ(settings.extPedalMaxOutputValue(input), 100);
    }
    EXPECT_FALSE(settings.allowGlobalControls());
    // Walks the enum by number, so the control settings have to stay next to each other between
    // these two. Each starts at -1, a value that matches no switch.
    for (int s = static_cast<int>(S::controlSwitchMode); s <= static_cast<int>(S::controlBankDown); ++s)
        EXPECT_EQ(settings.value(static_cast<S>(s)), -1) << KelvoSDSettingsModel::RowOf(static_cast<S>(s)).key;
    EXPECT_EQ(settings.deviceKey(), std::nullopt);
    // Filling in defaults must not count as a change, or merely building the model would write.
    EXPECT_EQ(store.storage->saves(), 0);
}

TEST(KelvoSDSettingsModel, OnlyAChangeSavesAndWhatWasSavedSurvivesARestart)
{
    Store store;
    {
        KelvoSDSettingsModel settings(*store.defaults);
        // 16, true and 255 are the defaults, so these three calls change nothing.
        settings.setChannel(16);
        settings.setProgramChangeMode(true);
        settings.setExtPedalMaxValue(1, 255);
        EXPECT_EQ(store.storage->saves(), 0) << "setting a value to itself writes nothing";
        settings.setChannel(3);
        settings.setProgramChangeMode(false);
        settings.setExtPedalMaxValue(1, 200);
        settings.setValue(S::controlTuner, 2);
        // Four changed values give four saves: each setter writes at once and nothing is gathered
        // up.
        EXPECT_EQ(store.storage->saves(), 4);
    }
    const auto& saved =
        std::get<DefaultsDictionary>(store.storage->stored().at(KelvoSDSettingsModel::kSettingsKey).value);
    // The whole set is written, not just the four changed values, so adding a setting to the
    // dictionary changes this number.
    EXPECT_EQ(saved.size(), 30u);
    EXPECT_EQ(saved.at("programChangeMode"), DefaultsValue(false));
    EXPECT_EQ(saved.at("channel"), DefaultsValue(3));

    // Shares nothing with the first Store but the saved dictionary, so the values below can only
    // have come through the storage.
    Store restarted(store.storage->stored());
    const KelvoSDSettingsModel settings(*restarted.defaults);
    EXPECT_EQ(settings.channel(), 3);
    EXPECT_FALSE(settings.isProgramChangeMode());
    EXPECT_EQ(settings.extPedalMaxValue(1), 200);
    EXPECT_EQ(settings.value(S::controlTuner), 2);
    EXPECT_EQ(settings.backlightIntensity(), 5);
}

TEST(KelvoSDSettingsModel, StoredValuesAreReadKeyByKeyWithinTheirRanges)
{
    // Each row stores one value and names what must be loaded. Numbers outside the range move to
    // its nearest end (40 becomes 31, -7 becomes -1), a fraction is cut off (9.8 becomes 9), and
    // text where a number belongs gives the default (16 for the channel).
    const struct {
        const char* key;
        DefaultsValue stored;
        S setting;
        int loaded;
    } cases[] = {
        {"lastProgramChangeBankNumber", 40, S::lastProgramChangeBankNumber, 31},
        {"lastControlChangeBankNumber", -2, S::lastControlChangeBankNumber, 0},
        {"channel", 17, S::channel, 16},
        {"channel", 9.8f, S::channel, 9},
        {"channel", "seven", S::channel, 16},
        {"extPedal1MinValue", 300, S::extPedal1MinValue, 255},
        {"extPedal0MaxOutputValue", 150, S::extPedal0MaxOutputValue, 100},
        {"extPedal1MinOutputValue", -5, S::extPedal1MinOutputValue, 0},
        {"controlRecord", 5, S::controlRecord, 5},
        {"controlRecord", 9, S::controlRecord, 5},
        {"controlPlay", -7, S::controlPlay, -1},
        {"backlightEnabled", 0, S::backlightEnabled, 0},
        {"allowGlobalControls", 2, S::allowGlobalControls, 1},
    };
    for (const auto& c : cases) {
        // The stored dictionary holds this one key and nothing else, so the other settings have to
        // come from their defaults.
        Store store({{KelvoSDSettingsModel::kSettingsKey, DefaultsDictionary{{c.key, c.stored}}}});
        const KelvoSDSettingsModel settings(*store.defaults);
        EXPECT_EQ(settings.value(c.setting), c.loaded) << c.key;
        // A key missing from the stored dictionary takes its default, not 0.
        EXPECT_EQ(settings.value(S::controlTuner), -1) << c.key;
        // No row stores this key or the mode, so the same answers hold for each of them.
        EXPECT_EQ(settings.extPedalMaxValue(0), 255) << c.key;
        EXPECT_TRUE(settings.isProgramChangeMode()) << c.key;
    }
}

TEST(KelvoSDSettingsModel, ValuesSetAreKeptWithinTheirRanges)
{
    Store store;
    KelvoSDSettingsModel settings(*store.defaults);
    // Setters clamp instead of refusing: 32 becomes 31, -1 becomes 0, 101 becomes 100 and 6
    // becomes 5.
    settings.setLastProgramChangeBankNumber(32);
    settings.setChannel(-1);
    settings.setExtPedalMaxOutputValue(0, 101);
    settings.setValue(S::controlBankUp, 6);
    EXPECT_EQ(settings.lastProgramChangeBankNumber(), 31);
    EXPECT_EQ(settings.channel(), 0);
    EXPECT_EQ(settings.extPedalMaxOutputValue(0), 100);
    EXPECT_EQ(settings.value(S::controlBankUp), 5);
}

TEST(KelvoSDSettingsModel, TheDeviceKeyIsItsOwnSettingAndOnlyAWholeKeyCounts)
{
    Store store;
    KelvoSDSettingsModel settings(*store.defaults);
    settings.setDeviceKey("0102030405060708090A0B0C0D0E0F1011121314");
    ASSERT_TRUE(settings.deviceKey());
    // Forty hex digits make 20 bytes, and the last pair, 14, is the byte at index 19.
    EXPECT_EQ((*settings.deviceKey())[19], 0x14);
    EXPECT_FALSE(store.defaults->DictionaryForKey(KelvoSDSettingsModel::kSettingsKey))
        << "the key stays out of the settings";
    // Two bytes are no whole key. The result is no key at all, not the good one set before.
    settings.setDeviceKey("0102");
    EXPECT_EQ(settings.deviceKey(), std::nullopt);
}

} // namespace
