// The amp and stomp panel catalogues: one source of names with the generated layouts, and
// every panel loaded through its class on both idioms.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Amps/AmpBase.h"
#include "Application/Sources/Amps/AmpPanelTable.h"
#include "Application/Sources/Stomps/StompPanel.h"
#include "Application/Sources/Stomps/StompPanelTable.h"
#include "Application/Sources/Units/RigModelTables.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

namespace {

using RigTest::Rig;
using Json = nlohmann::json;

// Reads the panel list from the source resources, not from the generated ones. A missing or
// malformed file makes the parse throw, which fails the calling test.
Json panelsJson()
{
    std::ifstream in(std::filesystem::path(TONEWELL_SOURCE_RESOURCES) / "layouts" / "panels.json");
    return Json::parse(in);
}

// Returns a pointer into the given list, so the list must outlive it; null means that no entry has
// that model. Callers assert on it before reading any field.
const Json* entryOf(const Json& list, int model)
{
    for (const auto& entry : list)
        if (entry["model"] == model)
            return &entry;
    return nullptr;
}

// The film and sample expected of stomps whose table row leaves them null. Amp rows get no such
// fallback in these tests.
constexpr const char* kBaseFilm = "ChorusDialsFilmFirstFilm_hv.png";
constexpr const char* kBaseSample = "ChorusDialsFilmFirst.png";

// Three sources have to agree for each model: the panel class's row, the entry in panels.json and
// the panel class named in RigModels. Changing a layout, film or class name in one of them alone
// fails here.
TEST(PanelCatalogueNames, EveryClassNamesTheLayoutAndFilmsItsGeneratedLayoutWasMadeWith)
{
    const Json panels = panelsJson();
    for (const auto& row : AmpPanels::rows()) {
        if (row.model < 0)
            continue; // no layout: no amp unit shows it
        SCOPED_TRACE(row.className);
        const Json* entry = entryOf(panels["amps"], row.model);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ((*entry)["layout"], row.nib);
        EXPECT_EQ((*entry)["film"], row.film);
        EXPECT_EQ((*entry)["sample"], row.sample);
        EXPECT_EQ((*entry)["tabletPrefix"], row.tabletPrefix);
        // Both sides are C strings, so the text is compared and not the pointers.
        EXPECT_STREQ(RigModels::ampRow(row.model)->panelClass, row.className);
    }
    for (const auto& row : StompPanels::rows()) {
        SCOPED_TRACE(row.className);
        const Json* entry = entryOf(panels["stomps"], row.model);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ((*entry)["layout"], row.nib);
        // A null film in the row stands for the shared base film, while the JSON entry spells the
        // name out. The sample on the next line works the same way.
        EXPECT_EQ((*entry)["film"], row.film ? row.film : kBaseFilm);
        EXPECT_EQ((*entry)["sample"], row.sample ? row.sample : kBaseSample);
        EXPECT_STREQ(RigModels::stompRow(row.model)->panelClass, row.className);
    }
    // The noise filter, model 10, has further layouts besides its main one, listed as variants in
    // its entry.
    const Json* noise = entryOf(panels["stomps"], 10);
    ASSERT_NE(noise, nullptr);
    for (const auto& variant : (*noise)["variants"]) {
        bool found = false;
        // Looks for the family whose choice uses this variant's layout, then compares film and
        // sample. The lookup's result is tested before use, as a family may have no choice of its
        // own. A variant that none of the three families picks leaves found false and fails below.
        for (const char* family : {"tonewelldravel", "tonewellveshuvaskeld", "tonewellbrekka"}) {
            const auto* choice = StompPanels::noiseFilterFor(family);
            if (choice && variant["layout"] == choice->nib) {
                found = true;
                EXPECT_EQ(variant["film"], choice->film);
                EXPECT_EQ(variant["sample"], choice->sample);
            }
        }
        EXPECT_TRUE(found) << variant["layout"];
    }
}

TEST(PanelCatalogueNames, EveryModelOfTheUnitsHasARegisteredPanel)
{
    // Panels are created by class name, so the classes must be registered before the first
    // createPanel call.
    RigScreens::ensureClassesRegistered();
    // The cast gives null both when nothing was created under the name and when the object is not
    // an AmpBase, so one check covers a missing class and one of the wrong kind.
    for (int model = 0; model < RigModels::kAmpCount; ++model)
        EXPECT_NE(std::dynamic_pointer_cast<AmpBase>(RigScreens::createPanel(RigModels::ampRow(model)->panelClass)),
                  nullptr)
            << model;
    for (int model = 0; model < RigModels::kStompCount; ++model) {
        EXPECT_NE(
            std::dynamic_pointer_cast<StompPanel>(RigScreens::createPanel(RigModels::stompRow(model)->panelClass)),
            nullptr)
            << model;
    }
}

// One device and edition to run the parameterised tests with. The device also becomes the suffix
// of the test's name.
struct Idiom {
    const char* device;
    const char* edition;
};

class PanelCatalogueLoad : public testing::TestWithParam<Idiom> {};

// Each panel through its unit: its layout, its films, knobs with frames, no fault or miss.
TEST_P(PanelCatalogueLoad, EveryPanelLoadsItsLayoutWithItsFilms)
{
    Rig rig(GetParam().device, GetParam().edition);
    // Decides which names are expected below: on the tablet, amp layouts take the iPad_ prefix and
    // rows may bring films of their own.
    const bool pad = std::string(GetParam().device) == "pad";
    auto amp = rig.amp();
    for (int model = 0; model < RigModels::kAmpCount; ++model) {
        SCOPED_TRACE(RigModels::ampRow(model)->panelClass);
        // Cleared just before the selection, so every line found later comes from loading this one
        // panel.
        rig.log.clear();
        amp->selectStompAmp(model);
        const auto panel = std::dynamic_pointer_cast<AmpBase>(amp->moduleViewController());
        ASSERT_NE(panel, nullptr);
        const auto& row = *panel->row();
        EXPECT_EQ(panel->nibName(), (pad ? "iPad_" : "") + std::string(row.nib));
        // Two separate choices make up the name. The tablet may use another film, and the prefix
        // is added only for rows that ask for it. An amp without either shows the same film name
        // on every device.
        const std::string film = pad && row.tabletFilm ? row.tabletFilm : row.film;
        const std::string sample = pad && row.tabletSample ? row.tabletSample : row.sample;
        const std::string prefix = pad && row.tabletPrefix ? "iPad_" : "";
        EXPECT_EQ(panel->knobsFilmImageName(), prefix + film);
        EXPECT_EQ(panel->knobsFilmSampleName(), prefix + sample);
        // Asserted and not just expected, because front() on an empty list is undefined.
        ASSERT_FALSE(panel->knobs().empty());
        EXPECT_GT(panel->knobs().front()->filmCount(), 1);
        // The icon is wanted on every device or only on the tablet, depending on the row; any
        // other setting means none.
        const bool cab = row.cabIcon == AmpPanels::Icon::Always || (row.cabIcon == AmpPanels::Icon::TabletOnly && pad);
        EXPECT_EQ(panel->ampWantsCabIcon(), cab);
        // The thumb marks the knob strip's scroll: where the strip shows every knob at once it
        // would be a bar that answers nothing.
        ASSERT_NE(panel->knobsThumb(), nullptr);
        EXPECT_TRUE(panel->knobsThumb()->isHidden() || panel->knobStripScrolls())
            << "a thumb shows with no strip to scroll";
        // The generated layouts draw neither brand logos nor sliding power switches: those
        // steps are skipped with one line each, and nothing else goes wrong.
        EXPECT_LE(rig.log.size(), 1u);
        // The line count is limited above; this makes sure that the one line allowed is about a
        // skipped view and not some other trouble.
        for (const auto& line : rig.log)
            EXPECT_NE(line.find("the layout has no"), std::string::npos) << line;
    }
    auto stomp = rig.stomp(1);
    // One stomp unit walks through all rows, so each panel is also loaded in place of the one
    // before it.
    for (const auto& row : StompPanels::rows()) {
        SCOPED_TRACE(row.className);
        rig.log.clear();
        stomp->selectStompAmp(row.model);
        const auto panel = stomp->moduleViewController();
        EXPECT_EQ(panel->className(), row.className);
        // Stomp layouts have the same name on every device, with no tablet prefix as the amps
        // have.
        EXPECT_EQ(panel->nibName(), row.nib);
        EXPECT_EQ(panel->knobsFilmImageName(), row.film ? row.film : kBaseFilm);
        EXPECT_EQ(panel->knobsFilmSampleName(), row.sample ? row.sample : kBaseSample);
        for (const auto& knob : panel->knobs())
            EXPECT_GT(knob->filmCount(), 1) << knob->tag();
        // The generated layouts give the tempo-sync panels neither slide switches nor
        // stepping division knobs: each such step is skipped with one line.
        for (const auto& line : rig.log)
            EXPECT_NE(line.find("the layout has no"), std::string::npos) << line;
        // A set drops duplicates, so equal sizes mean that no line was logged twice. Several
        // different lines are allowed here, unlike for the amps.
        EXPECT_EQ(std::set<std::string>(rig.log.begin(), rig.log.end()).size(), rig.log.size());
    }
}

// A model reads the same in the model list and on its panel: the title its face carries is
// the list's, on every idiom, for every amp and stomp.
TEST_P(PanelCatalogueLoad, EveryModelReadsTheSameInTheListAndOnItsPanel)
{
    std::ifstream in(Platform::UI::generatedResources() / "panels-art.json");
    // Parsing without exceptions turns a missing or broken file into a discarded value, which is
    // no object, so the assertion on the next line reports it.
    const Json art = Json::parse(in, nullptr, false);
    ASSERT_TRUE(art.is_object() && art.contains("entries"));
    std::map<std::string, std::string> faceTitles;
    // Collects the title of each drawn face by name. Entries of other families are passed over,
    // and absent fields read as empty text.
    for (const auto& entry : art["entries"])
        if (entry.value("family", "") == "face")
            faceTitles[entry.value("name", "")] = entry.value("title", "");
    Rig rig(GetParam().device, GetParam().edition);
    struct Kind {
        std::shared_ptr<UnitViewController> unit;
        int models;
    };
    // Pairing each unit with its model count lets one loop serve amps and stomps.
    for (const auto& [unit, models] :
         {Kind{rig.amp(), RigModels::kAmpCount}, Kind{rig.stomp(1), RigModels::kStompCount}}) {
        for (int model = 0; model < models; ++model) {
            unit->selectStompAmp(model);
            // The face is named after the layout actually loaded, plus "Face". An amp on the
            // tablet is therefore looked up with its iPad_ prefix and needs a face of its own.
            const std::string nib = unit->moduleViewController()->nibName(), title = unit->stompAmpSelectorTitle(model);
            const auto face = faceTitles.find(nib + "Face");
            // Has to stop the test, since the next line reads through the iterator.
            ASSERT_NE(face, faceTitles.end()) << nib << " has no face";
            EXPECT_EQ(face->second, title) << nib;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Idioms, PanelCatalogueLoad,
                         testing::Values(Idiom{"pad", "tonewellpadfull"}, Idiom{"phone", "tonewellfull"},
                                         Idiom{"phone35", "tonewellfull"}),
                         [](const testing::TestParamInfo<Idiom>& generated) {
                             // The device names the test instance. Names must be unique within the
                             // suite and may hold only letters, digits and underscores, so a
                             // second entry for the same device would need another name.
                             return std::string(generated.param.device);
                         });

TEST(PanelCatalogueLoad, TheDravelAmpTakesTheTabletsOwnFilmsThatOtherAmpsDoNot)
{
    Rig rig("pad");
    auto amp = rig.amp();
    // Model 0 has both a tablet film and the prefix, and its sample follows the same rule. Models
    // 19 and 24 keep plain names on the same tablet.
    amp->selectStompAmp(0);
    EXPECT_EQ(amp->moduleViewController()->knobsFilmImageName(), "iPad_DravelDialsFilmStrip_hv.png");
    EXPECT_EQ(amp->moduleViewController()->knob(0)->useMappedImagesMatrix()->sampleName,
              "iPad_DravelDialsFilmFirst.png");
    amp->selectStompAmp(19);
    EXPECT_EQ(amp->moduleViewController()->knobsFilmImageName(), "MH30Dial.png");
    amp->selectStompAmp(24);
    EXPECT_EQ(amp->moduleViewController()->knobsFilmImageName(), "EnglPowerballDialFilmStrip.png");
}

TEST(PanelCatalogueLoad, TheNoiseFilterFollowsTheEditionsFamily)
{
    // The first three editions belong to families with a noise filter of their own, such as
    // tonewelldravelfull to tonewelldravel. The last two have none and must get the common layout
    // with the base film.
    for (const auto& [edition, nib, film] :
         {std::tuple{"tonewelldravelfull", "StompDravelNoiseFilter", "DravelOverdriveDialFilmstrip.png"},
          std::tuple{"tonewellveshuvaskeldfull", "StompVaskeldNoiseFilter", "VaskeldNoiseFilterDialsFilmStrip_hv.png"},
          std::tuple{"tonewellbrekkafull", "StompBrekkaNoiseFilter", "BrekkaDialFilmStrip_hv.png"},
          std::tuple{"tonewellcorvanefull", "StompNoiseFilter", kBaseFilm},
          std::tuple{"tonewellfull", "StompNoiseFilter", kBaseFilm}}) {
        SCOPED_TRACE(edition);
        // The edition is given when the rig is built, so each row needs a new one.
        Rig rig("phone35", edition);
        auto stomp = rig.stomp(1);
        stomp->selectStompAmp(10);
        EXPECT_EQ(stomp->moduleViewController()->nibName(), nib);
        EXPECT_EQ(stomp->moduleViewController()->knobsFilmImageName(), film);
        EXPECT_TRUE(rig.log.empty());
    }
}

TEST(PanelCatalogueFrames, PanelsOfOneSampleShareOneMappedEntry)
{
    Rig rig("phone35", "tonewellfull");
    // The models of each trio use the same sample image. Each gets a unit of its own, and the
    // units are kept in a list so that all three panels exist at once.
    for (const auto& trio : {std::vector<int>{42, 43, 44}, std::vector<int>{27, 30, 34}}) {
        std::vector<std::shared_ptr<UXSharedMappedImagesEntry>> entries;
        std::vector<std::shared_ptr<StompViewController>> units;
        for (const int model : trio) {
            units.push_back(rig.stomp(1));
            units.back()->selectStompAmp(model);
            entries.push_back(units.back()->moduleViewController()->knob(0)->useMappedImagesMatrix());
        }
        // Checked first, because three null entries would also compare equal. The comparisons
        // after it are of pointers: the panels must share one object, not hold equal copies.
        ASSERT_NE(entries[0], nullptr);
        EXPECT_EQ(entries[1], entries[0]);
        EXPECT_EQ(entries[2], entries[0]);
    }
}

} // namespace
