// Every generated gear-panel layout against its model's table, loaded strictly into the
// panel base with every image found, and through the panel's own class: the panel tour.

#include "ArtTestPaths.h"
#include "LayoutRender.h"
#include "PanelStandIns.h"
#include "Painters.h"

#include "Application/Sources/Amps/AmpSlideSwitchPanels.h"
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Stomps/StompPedalPanel.h"
#include "Application/Sources/Units/RigModelTables.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Renderer.h"
#include "Application/Sources/Catalogue/ParameterRowRoles.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Support/UI/FakeAppEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace {

using Json = nlohmann::json;

struct PanelCase {
    bool amp;
    int model;
    std::string layout;
};

void PrintTo(const PanelCase& panel, std::ostream* out) { *out << panel.layout; }

std::vector<PanelCase> allPanels()
{
    std::ifstream in(ArtTest::sourceResources() / "layouts" / "panels.json");
    const Json panels = Json::parse(in);
    std::vector<PanelCase> cases;
    for (const auto& [key, amp] : {std::pair{"amps", true}, std::pair{"stomps", false}})
        for (const auto& entry : panels[key]) {
            cases.push_back({amp, entry["model"], entry["layout"]});
            for (const auto& variant : entry.value("variants", Json::array()))
                cases.push_back({amp, entry["model"], variant["layout"]});
        }
    return cases;
}

void collect(const Json& node, std::vector<const Json*>& out)
{
    out.push_back(&node);
    if (const auto subviews = node.find("subviews"); subviews != node.end())
        for (const auto& child : *subviews)
            collect(child, out);
}

const char* panelClassOf(const PanelCase& panel)
{
    return panel.amp ? RigModels::ampRow(panel.model)->panelClass : RigModels::stompRow(panel.model)->panelClass;
}

// The panel's bypass control: its foot or power switch, or the power lever that slides.
std::shared_ptr<UXButton> bypassControl(const StompAmpModule& owner)
{
    if (const auto* sliding = dynamic_cast<const AmpSlideSwitchPanel*>(&owner);
        sliding && sliding->onOffVerticalSwitch())
        return sliding->onOffVerticalSwitch();
    return owner.onOffSwitch();
}

struct Caption {
    std::string text;
    ArtGen::CaptionLayout layout;
};

// The captions painted on the face of a layout, laid out as the art generator paints them.
std::vector<Caption> faceCaptions(const std::string& layout)
{
    static const Json art = [] {
        std::ifstream in(ArtTest::generated() / "panels-art.json");
        return Json::parse(in);
    }();
    std::vector<Caption> captions;
    for (const auto& entry : art["entries"])
        if (entry.value("name", "") == layout + "Face")
            for (const auto& caption : entry["captions"]) {
                const std::string text = caption["text"];
                const auto& f = caption["frame"];
                captions.push_back({text, ArtGen::layoutCaption(text, "system-bold", 9, {f[0], f[1], f[2], f[3]})});
            }
    return captions;
}

// The box a view paints in, in its superview's coordinates: its frame, a button's picture
// (drawn at its own size about the centre) and whatever its subviews paint, up to the first
// that clips. A knob's film frame larger than the knob spills out of it.
Platform::UI::Rect paintedBox(const Platform::UI::View& view)
{
    const Platform::UI::Rect frame = view.frame();
    Platform::UI::Rect box = frame;
    if (const auto* button = dynamic_cast<const Platform::UI::Button*>(&view))
        if (const auto picture = button->imageForState(Platform::UI::kStateNormal).size(); picture.width > 0)
            box = box.unionWith(
                {frame.midX() - picture.width / 2, frame.midY() - picture.height / 2, picture.width, picture.height});
    if (!view.clipsToBounds())
        for (const auto& child : view.subviews())
            if (!child->isHidden())
                box = box.unionWith(paintedBox(*child).offsetBy(frame.minX(), frame.minY()));
    return box;
}

// Every control the panel draws, switches, knobs and faders.
std::vector<std::shared_ptr<UXButton>> controlsOf(const StompAmpModule& owner)
{
    std::vector<std::shared_ptr<UXButton>> all(owner.buttons().begin(), owner.buttons().end());
    all.insert(all.end(), owner.knobs().begin(), owner.knobs().end());
    all.insert(all.end(), owner.sliders().begin(), owner.sliders().end());
    return all;
}

// Which controls are hidden, in the order of controlsOf.
std::vector<bool> hiddenOf(const StompAmpModule& owner)
{
    std::vector<bool> hidden;
    for (const auto& control : controlsOf(owner))
        hidden.push_back(control->isHidden());
    return hidden;
}

// A hidden control leaves its place bare: its well, its film and the caption under it all
// go, so the place shows the plain enclosure, unless a control shown in its stead stands on
// the very same place. Pixels a shown control paints are left out.
void expectHiddenControlsLeaveNothing(const StompAmpModule& owner, const Platform::UI::Image& picture,
                                      const std::string& state)
{
    const auto controls = controlsOf(owner);
    for (const auto& hidden : controls) {
        if (!hidden->isHidden())
            continue;
        const auto place = hidden->frame();
        std::vector<Platform::UI::Rect> painted;
        bool replaced = false;
        for (const auto& shown : controls)
            if (!shown->isHidden()) {
                replaced = replaced || shown->frame() == place;
                painted.push_back(paintedBox(*shown));
            }
        if (replaced)
            continue;
        // The well reaches 3 points around the control, the caption 15 points below it.
        const int x0 = static_cast<int>(place.minX()) - 3, x1 = static_cast<int>(place.maxX()) + 3;
        const int y0 = static_cast<int>(place.minY()) - 3, y1 = static_cast<int>(place.maxY()) + 15;
        std::optional<Platform::UI::Pixel> bare;
        int marks = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Platform::UI::Point at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                if (std::any_of(painted.begin(), painted.end(), [&at](const auto& box) { return box.contains(at); }))
                    continue;
                const auto pixel = picture.pixelAt(x, y);
                if (!bare)
                    bare = pixel;
                else if (pixel.r != bare->r || pixel.g != bare->g || pixel.b != bare->b)
                    ++marks;
            }
        EXPECT_EQ(marks, 0) << "the hidden control tagged " << hidden->tag() << " still shows at " << place.minX()
                            << "," << place.minY() << " with " << state;
    }
}

// Sets the panel's switches as the engine would, in every combination, and refreshes the
// panel from it: whatever that hides stays undrawn.
void expectEverySettingLeavesHiddenControlsBare(StompAmpModule& owner)
{
    TestSupport::UI::FakeAppEngine engine;
    std::vector<int> switches;
    for (const auto& button : owner.buttons())
        if (button != bypassControl(owner) && button->tag() >= 0) {
            engine.twoState.insert({0, button->tag()});
            switches.push_back(button->tag());
        }
    for (unsigned setting = 0; setting < (1u << switches.size()); ++setting) {
        std::string state = "the switches";
        for (std::size_t i = 0; i < switches.size(); ++i) {
            const bool on = (setting >> i & 1u) != 0;
            engine.parameters[{0, switches[i]}] = on ? 1.0f : 0.0f;
            state += " " + std::to_string(switches[i]) + (on ? " on" : " off");
        }
        owner.engineValuesToControls();
        const auto hidden = hiddenOf(owner);
        if (std::find(hidden.begin(), hidden.end(), true) != hidden.end())
            expectHiddenControlsLeaveNothing(owner, Platform::UI::Renderer::snapshot(*owner.view(), 1.0f), state);
    }
}

class PanelLayoutTest : public testing::TestWithParam<PanelCase> {};

TEST_P(PanelLayoutTest, ControlsFollowTheModelsTableAndLoadStrictly)
{
    const PanelCase& panel = GetParam();
    const auto rows = panel.amp ? AmpParameterRows(panel.model) : StompParameterRows(panel.model);
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> names = {panel.layout};
    if (panel.amp)
        names.push_back("iPad_" + panel.layout);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(ArtTest::generated() / "layouts" / (name + ".json"));
        ASSERT_TRUE(in) << "no generated layout";
        const Json document = Json::parse(in);
        // A layout with views of the panel's own names the panel's class, as the rig slot
        // loads it; the others name the panel base.
        const std::string ownerClass = document["owner"];
        if (ownerClass != (panel.amp ? "AmpBase" : "StompAmpModule")) {
            EXPECT_EQ(ownerClass, panelClassOf(panel));
        }
        std::vector<const Json*> nodes;
        collect(document["root"], nodes);
        std::map<std::string, std::vector<int>> numbered; // outlet kind -> numbers
        int bypasses = 0;
        std::vector<std::pair<std::string, const Json*>> controls; // name, frame
        for (const Json* node : nodes) {
            const std::string outlet = node->value("outlet", "");
            if (!node->contains("tag"))
                continue;
            const int tag = (*node)["tag"];
            controls.emplace_back(outlet.empty() ? std::to_string(tag) : outlet, &(*node)["frame"]);
            const auto numberedKind = [&outlet]() -> const char* {
                for (const char* kind : {"knob", "switch", "slider"})
                    if (outlet.rfind(kind, 0) == 0 && outlet.size() > std::string(kind).size() &&
                        std::isdigit(static_cast<unsigned char>(outlet[std::string(kind).size()])))
                        return kind;
                return nullptr;
            }();
            // Key buttons and the views of the panel's own class carry their own tags, outside
            // the table.
            const bool bypassOutlet = outlet == "onOffSwitch" || outlet == "onOffVerticalSwitch";
            if (!bypassOutlet && !numberedKind)
                continue;
            ASSERT_GE(tag, 0);
            ASSERT_LT(tag, static_cast<int>(rows.size())) << outlet;
            const tParameterInfo& row = rows[static_cast<std::size_t>(tag)];
            const std::string rowName = row.name;
            const bool bypassRow =
                ParameterRowRoles::IsBypass(ParameterRowRoles::ControlName(row, ParameterRowRoles::ModelName(rows)));
            if (bypassOutlet) {
                ++bypasses;
                EXPECT_TRUE(bypassRow) << rowName;
                continue;
            }
            EXPECT_FALSE(bypassRow) << outlet << " on the bypass row";
            numbered[numberedKind].push_back(std::stoi(outlet.substr(std::string(numberedKind).size())));
            if (outlet.rfind("switch", 0) == 0) {
                EXPECT_TRUE(row.isTwoState) << outlet << " on row " << tag << " " << rowName;
            }
        }
        EXPECT_EQ(bypasses, 1);
        // No control covers another, except those stacked on one place to show one at a time.
        const auto overlap = [](const Json& a, const Json& b) {
            const auto at = [](const Json& f, int i) { return f[static_cast<std::size_t>(i)].get<float>(); };
            return at(a, 0) < at(b, 0) + at(b, 2) && at(b, 0) < at(a, 0) + at(a, 2) && at(a, 1) < at(b, 1) + at(b, 3) &&
                   at(b, 1) < at(a, 1) + at(a, 3);
        };
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (*controls[i].second != *controls[j].second) {
                    EXPECT_FALSE(overlap(*controls[i].second, *controls[j].second))
                        << controls[i].first << " and " << controls[j].first;
                }
        // Every LED lies within the panel, clear of the controls and of the face's captions.
        const Json& panelFrame = document["root"]["frame"];
        const auto rect = [](const Json& f) {
            return Platform::UI::Rect(f[0].get<float>(), f[1].get<float>(), f[2].get<float>(), f[3].get<float>());
        };
        for (const Json* node : nodes) {
            if (node->value("image", "").find("Led") == std::string::npos)
                continue;
            const std::string led = node->value("outlet", "an LED");
            const auto box = rect((*node)["frame"]);
            EXPECT_EQ(rect(panelFrame).intersection(box), box) << led << " lies outside the panel";
            for (const auto& [control, controlFrame] : controls) {
                EXPECT_FALSE(overlap((*node)["frame"], *controlFrame)) << led << " covers " << control;
            }
            for (const auto& caption : faceCaptions(name))
                for (const auto& [line, lineBox] : caption.layout.lines) {
                    EXPECT_FALSE(box.intersects(lineBox)) << led << " is drawn over the caption " << line;
                }
        }
        for (auto& [kind, numbers] : numbered) {
            std::sort(numbers.begin(), numbers.end());
            for (std::size_t i = 0; i < numbers.size(); ++i)
                EXPECT_EQ(numbers[i], static_cast<int>(i)) << kind << " outlets are not contiguous";
        }

        const auto idiom = name.rfind("iPad_", 0) == 0 ? LayoutView::Idiom::Pad : LayoutView::Idiom::Phone;
        const auto render = LayoutView::renderLayout(name, idiom, {ArtTest::generated() / "layouts"},
                                                     {ArtTest::generated() / "images"});
        EXPECT_TRUE(render.errors.empty()) << render.errors.front();
        EXPECT_EQ(render.imageMisses, 0u);
        // The panel base's own outlets, connected to the widget kit's controls.
        const auto* owner = dynamic_cast<StompAmpModule*>(render.owner.get());
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(bypassControl(*owner), nullptr);
        ASSERT_NE(owner->onOffLed(), nullptr);
        // No control is drawn over a caption the face carries, and each caption is whole and
        // clear of the others.
        std::vector<std::pair<std::string, Platform::UI::Rect>> drawn = {
            {"the bypass", paintedBox(*bypassControl(*owner))}};
        for (const auto& [kind, numbers] : numbered)
            for (const int number : numbers) {
                const auto control = kind == "knob"     ? std::shared_ptr<UXButton>(owner->knob(number))
                                     : kind == "switch" ? owner->switchOutlet(number)
                                                        : owner->slider(number);
                if (control)
                    drawn.emplace_back(kind + std::to_string(number), paintedBox(*control));
            }
        const auto captions = faceCaptions(name);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            EXPECT_TRUE(captions[i].layout.fits) << "the caption " << captions[i].text << " is cut off";
            for (const auto& [line, lineBox] : captions[i].layout.lines) {
                for (const auto& [control, box] : drawn) {
                    EXPECT_FALSE(box.intersects(lineBox)) << control << " is drawn over the caption " << line;
                }
                for (std::size_t j = i + 1; j < captions.size(); ++j)
                    for (const auto& [other, otherBox] : captions[j].layout.lines) {
                        EXPECT_FALSE(lineBox.intersects(otherBox))
                            << "the captions " << line << " and " << other << " overlap";
                    }
            }
        }
        for (const auto& [kind, numbers] : numbered)
            for (const int number : numbers) {
                if (kind == "knob") {
                    EXPECT_NE(owner->knob(number), nullptr) << kind << number;
                } else if (kind == "switch") {
                    EXPECT_NE(owner->switchOutlet(number), nullptr) << kind << number;
                } else {
                    EXPECT_NE(owner->slider(number), nullptr) << kind << number;
                }
            }
        // The rendered size is the panel's at scale 2, and the LED is lit where it stands.
        const auto frame = document["root"]["frame"];
        EXPECT_EQ(render.image.pixelWidth(), 2 * frame[2].get<int>());
        EXPECT_EQ(render.image.pixelHeight(), 2 * frame[3].get<int>());
        const auto led = owner->onOffLed()->frame();
        const auto pixel = render.image.pixelAt(static_cast<int>(2 * led.midX()), static_cast<int>(2 * led.midY()));
        EXPECT_GT(pixel.r, 200) << "the LED's lens is lit";
        EXPECT_LT(pixel.b, 100);
    }
}

std::string caseName(const testing::TestParamInfo<PanelCase>& info) { return info.param.layout; }

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelLayoutTest, testing::ValuesIn(allPanels()), caseName);

// The panel of a case through its own class, as a rig slot loads it: its layout strictly,
// its knobs bound to its films, drawn; a model whose panel has no class is left out. A
// stomp's layout serves both idioms, an amp's has a tablet twin.
class PanelThroughItsClass : public testing::TestWithParam<PanelCase> {};

TEST_P(PanelThroughItsClass, LoadsBindsItsFilmsAndDrawsOnBothIdioms)
{
    const PanelCase& panel = GetParam();
    const char* className = panelClassOf(panel);
    LayoutView::registerPanelStandIns(Platform::UI::ClassRegistry::shared());
    if (!Platform::UI::ClassRegistry::shared().create(className))
        GTEST_SKIP() << className << " has no panel class yet";
    const auto frames = std::filesystem::temp_directory_path() / ("tour-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(frames);
    const UXImageSources previous = UXSharedMappedImages::shared().sources();
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "tablet" : "phone");
        std::vector<std::string> faults;
        UXImageSources sources;
        sources.imageFolders = {ArtTest::generated() / "images"};
        sources.frameFiles = {frames, frames};
        sources.tablet = pad;
        sources.log = [&faults](const std::string& line) { faults.push_back(line); };
        UXSharedMappedImages::shared().setSources(sources);
        UXSharedMappedImages::shared().flushCache();
        Platform::UI::ImageStore images({ArtTest::generated() / "images"}, pad);
        Platform::UI::LayoutLoader loader({ArtTest::generated() / "layouts"}, &images, true);
        loader.setErrorHandler([&faults](const std::string& line) { faults.push_back(line); });
        Platform::UI::LayoutLoader::install(&loader);
        std::vector<std::string> skipped;
        const auto previousLog =
            RigScreens::setLogSink([&skipped](const std::string& line) { skipped.push_back(line); });
        auto owner = std::dynamic_pointer_cast<StompAmpModule>(Platform::UI::ClassRegistry::shared().create(className));
        ASSERT_NE(owner, nullptr);
        owner->initWithNibName((pad && panel.amp ? "iPad_" : "") + panel.layout);
        const auto view = owner->view();
        const auto picture = Platform::UI::Renderer::snapshot(*view, 1.0f);
        // To look at the panels as their classes show them.
        if (const char* folder = std::getenv("TONEWELL_UI_SNAPSHOTS"); folder && *folder) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(picture.writePng(std::filesystem::path(folder) /
                                         ("tour-" + panel.layout + (pad ? "-tablet" : "-phone") + ".png")));
        }
        Platform::UI::LayoutLoader::install(nullptr);
        // The refreshes there look for the class's views again.
        expectEverySettingLeavesHiddenControlsBare(*owner);
        RigScreens::setLogSink(previousLog);
        EXPECT_TRUE(faults.empty()) << faults.front();
        // Every view the panel's class looks for is in its layout.
        EXPECT_TRUE(skipped.empty()) << skipped.front();
        EXPECT_EQ(images.misses(), 0u);
        EXPECT_FALSE(picture.isNull());
        // The pedals whose mode control is their bypass keep the foot switch out of their buttons.
        EXPECT_NE(bypassControl(*owner), nullptr);
        for (const auto& knob : owner->knobs())
            EXPECT_GT(knob->filmCount(), 1) << "knob " << knob->tag();
        // A rocking pedal is drawn once: no other knob shows the pedal's film.
        if (const auto* pedalPanel = dynamic_cast<StompPedalPanel*>(owner.get()); pedalPanel && pedalPanel->pedal())
            for (const auto& knob : owner->knobs())
                if (knob != pedalPanel->pedal()) {
                    EXPECT_NE(knob->useMappedImagesMatrix(), pedalPanel->pedal()->useMappedImagesMatrix())
                        << "knob " << knob->tag();
                }
    }
    UXSharedMappedImages::shared().flushCache();
    UXSharedMappedImages::shared().setSources(previous);
    std::filesystem::remove_all(frames);
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelThroughItsClass, testing::ValuesIn(allPanels()), caseName);

// Layouts that are not gear panels (the rig slots) render with no fault or miss as well.
TEST(PanelTour, EveryGeneratedLayoutRendersWithoutAMiss)
{
    int rendered = 0;
    for (const auto& file : std::filesystem::directory_iterator(ArtTest::generated() / "layouts")) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        const auto idiom = name.rfind("iPad_", 0) == 0 ? LayoutView::Idiom::Pad : LayoutView::Idiom::Phone;
        const auto render = LayoutView::renderLayout(name, idiom, {ArtTest::generated() / "layouts"},
                                                     {ArtTest::generated() / "images"});
        EXPECT_TRUE(render.found);
        EXPECT_TRUE(render.errors.empty()) << render.errors.front();
        EXPECT_EQ(render.imageMisses, 0u);
        EXPECT_FALSE(render.image.isNull());
        ++rendered;
    }
    // 26 amps with their tablet twins, 45 stomps (the noise filter in four editions), 10 units,
    // the level strip and the cabinet controller, 7 of the main screen and the screens it
    // hosts, the presets panel's 7 (its two panels, three rows and two name entries), the
    // full tuner's 4, the help tips' anchors on both idioms, the setup page, the BPM picker,
    // the master effects and the tools page on both idioms, the drum screen's single views,
    // the recorder's four track pages and its bounce panel on both idioms, the MIDI side of
    // the external-control panel's 9 (its page with its two edit bars and two promotion pages,
    // the row, the setup page, the channel wheel and the learn overlay), the foot
    // controller's panel, devices list, board page and board controls and its 6 settings
    // layouts (the menu, the global controls, backlit, external controls and pedal
    // calibration pages, and the calibration dialog), the menu's manual viewer, the song
    // player's row and its four tasks' progress panels (its panel on both idioms is among the
    // main screen's), the project browser on both idioms with its row and its name entry (on
    // both idioms), and the studio's transport bar and two channel strips on both idioms and
    // its two track headers.
    EXPECT_EQ(rendered,
              2 * 26 + 45 + 3 + 10 + 2 + 7 + 7 + 4 + 2 + 1 + 1 + 2 + 2 + 1 + 4 + 2 + 9 + 4 + 6 + 1 + 1 + 4 + 2 + 3 + 8);
}

// The layout viewer draws the same picture as the tour, byte for byte.
TEST(PanelTour, LayoutViewWritesTheToursRender)
{
    const auto folder = std::filesystem::temp_directory_path() / ("layoutview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& [name, idiom, idiomName] : {std::tuple{"StompGraphicEQ", LayoutView::Idiom::Phone, "phone"},
                                                 std::tuple{"iPad_AmpDravel", LayoutView::Idiom::Pad, "pad"}}) {
        const auto tour = LayoutView::renderLayout(name, idiom, {ArtTest::generated() / "layouts"},
                                                   {ArtTest::generated() / "images"});
        ASSERT_TRUE(tour.image.writePng(folder / "tour.png"));
        const std::string command = std::string("TONEWELL_GENERATED_RESOURCES=") + ArtTest::generated().string() + " " +
                                    TONEWELL_LAYOUTVIEW + " " + name + " --idiom " + idiomName + " --out " +
                                    (folder / "view.png").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(ArtTest::readBytes(folder / "view.png"), ArtTest::readBytes(folder / "tour.png")) << name;
    }
    const std::string unknown = std::string(TONEWELL_LAYOUTVIEW) + " NoSuchPanel --idiom pad --out " +
                                (folder / "x.png").string() + " 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(unknown.c_str())), 2);
    const std::string badIdiom = std::string(TONEWELL_LAYOUTVIEW) + " StompDelay --idiom watch --out " +
                                 (folder / "x.png").string() + " 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(badIdiom.c_str())), 2);
    std::filesystem::remove_all(folder);
}

} // namespace
