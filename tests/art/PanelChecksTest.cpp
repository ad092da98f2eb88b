// The panel tour's checks: each over every generated layout on its idiom, and each on
// a small panel with one planted fault, which it must find and name.

#include "ArtTestPaths.h"
#include "LayoutRender.h"
#include "PanelChecks.h"

#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using namespace Platform::UI;

// The family the art manifest names for captions and readouts.
std::string manifestFont()
{
    // A missing or malformed manifest doesn't throw: with exceptions off, the parse yields a
    // discarded value, which is not an object, so the result is the empty string. The object test
    // has to come first because value() throws on anything else.
    std::ifstream in(ArtTest::sourceResources() / "art" / "manifest.json");
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    return manifest.is_object() ? manifest.value("font", "") : "";
}

// Each fault starts on its own indented line below the assertion's message; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& faults)
{
    std::string all;
    for (const auto& fault : faults)
        all += "\n  " + fault;
    return all;
}

// A dark panel with a white caption and a button, each well inside it.
struct SmallPanel {
    // The members below are already built when this body runs. The caption is added before the
    // button, so the button comes later in drawing order.
    SmallPanel()
    {
        root->setBackgroundColor(Color::white(0.1f));
        caption->setTextColor(Color::white(1));
        caption->setFont(Font::named("HelveticaNeue", 14));
        root->addSubview(caption);
        root->addSubview(button);
    }
    // The caption spans y 10 to 32 and the button y 50 to 80, which leaves 18 points between them.
    // The planted faults below rely on these numbers.
    View::Ptr root = View::make(Rect(0, 0, 200, 100));
    std::shared_ptr<Label> caption = Label::make(Rect(10, 10, 120, 22), "Rate");
    std::shared_ptr<Button> button = Button::make(Rect(10, 50, 60, 30));
};

TEST(PanelChecks, EachFindsItsPlantedFaultAndPassesTheCleanPanel)
{
    SmallPanel clean;
    // The untouched panel passes all seven checks, so a fault found further down comes from the
    // one change made there. Each changed panel is a fresh one and is given only to the check it
    // was made for.
    EXPECT_TRUE(PanelChecks::textFaults(*clean.root).empty());
    EXPECT_TRUE(PanelChecks::overlapFaults(*clean.root).empty());
    EXPECT_TRUE(PanelChecks::contrastFaults(*clean.root).empty());
    EXPECT_TRUE(PanelChecks::coveredTextFaults(*clean.root).empty());
    EXPECT_TRUE(PanelChecks::unreachableControlFaults(*clean.root).empty());
    EXPECT_TRUE(PanelChecks::runTogetherTextFaults(*clean.root).empty());
    EXPECT_TRUE(PanelChecks::fontFaults(*clean.root, "HelveticaNeue").empty());

    SmallPanel cut;
    cut.caption->setText("Tremolo Rate and Depth");
    // The size is asserted before the first fault is read, as indexing an empty list would be
    // undefined.
    ASSERT_EQ(PanelChecks::textFaults(*cut.root).size(), 1u);
    EXPECT_NE(PanelChecks::textFaults(*cut.root)[0].find("Tremolo Rate"), std::string::npos);

    SmallPanel clipped;
    auto holder = View::make(Rect(0, 0, 100, 20));
    holder->setClipsToBounds(true);
    clipped.root->addSubview(holder);
    // The label runs from x 60 to 130 while its clipping holder ends at 100, so its last 30 points
    // are cut.
    holder->addSubview(Label::make(Rect(60, 0, 70, 20), "FEMALE"));
    // The cast holds because the label just added is the holder's only subview.
    std::static_pointer_cast<Label>(holder->subviews()[0])->setFont(Font::named("HelveticaNeue", 14));
    ASSERT_EQ(PanelChecks::textFaults(*clipped.root).size(), 1u);
    EXPECT_NE(PanelChecks::textFaults(*clipped.root)[0].find("clipped"), std::string::npos);

    SmallPanel crowded;
    // The button now spans x 40 to 100 and y 20 to 50, sharing y 20 to 32 with the caption.
    // Neither frame holds the other whole, so the exemption for a value printed on its button
    // doesn't apply.
    crowded.button->setFrame(Rect(40, 20, 60, 30)); // half over the caption
    EXPECT_EQ(PanelChecks::overlapFaults(*crowded.root).size(), 1u);

    SmallPanel dim;
    // The ratio comes to about 2, well under the default minimum of 4.5.
    dim.caption->setTextColor(Color::white(0.3f)); // grey on near black
    ASSERT_EQ(PanelChecks::contrastFaults(*dim.root).size(), 1u);
    EXPECT_NE(PanelChecks::contrastFaults(*dim.root)[0].find("\"Rate\""), std::string::npos);

    SmallPanel covered; // a plate drawn after the caption's holder, over half its text
    // The holder shares the root's origin, so the caption keeps its place on the panel. The plate
    // is then a later sibling of the caption's ancestor, not of the caption itself.
    auto holder2 = View::make(Rect(0, 0, 200, 40));
    covered.caption->removeFromSuperview();
    holder2->addSubview(covered.caption);
    covered.root->addSubview(holder2);
    // The plate ends at x 26 and the caption's frame starts at 10, so the first 16 points of the
    // frame lie under it.
    auto plate = View::make(Rect(0, 0, 26, 40));
    plate->setBackgroundColor(Color::white(0.2f));
    covered.root->addSubview(plate);
    ASSERT_EQ(PanelChecks::coveredTextFaults(*covered.root).size(), 1u);
    EXPECT_NE(PanelChecks::coveredTextFaults(*covered.root)[0].find("\"Rate\" is covered"), std::string::npos);

    SmallPanel unreachable; // one button past its clipped holder, one under a later plate
    auto strip = View::make(Rect(0, 0, 200, 40));
    strip->setClipsToBounds(true);
    unreachable.root->addSubview(strip);
    // The strip ends at y 40 and this button starts at 45, so its centre at (150, 60) lies outside
    // the clip. It is also clear of the cover, which ends at x 100.
    strip->addSubview(Button::make(Rect(120, 45, 60, 30)));
    // It has no background set: what counts is that it lies over the panel's own button, whose
    // centre is (40, 65).
    auto cover = View::make(Rect(0, 45, 100, 40));
    unreachable.root->addSubview(cover);
    const auto lost = PanelChecks::unreachableControlFaults(*unreachable.root);
    ASSERT_EQ(lost.size(), 2u) << joined(lost);
    // Faults come in subview order: the panel's own button was added before the strip, so it is
    // reported first.
    EXPECT_NE(lost[0].find("a View above it takes it"), std::string::npos) << lost[0];
    EXPECT_NE(lost[1].find("outside its ancestors"), std::string::npos) << lost[1];

    SmallPanel runTogether;
    runTogether.caption->setText("TremoloRate");
    ASSERT_EQ(PanelChecks::runTogetherTextFaults(*runTogether.root).size(), 1u);
    // The "kH" would break the rule, but the word starts with a digit and so passes as a value
    // with its unit.
    runTogether.caption->setText("1.6kHz");
    EXPECT_TRUE(PanelChecks::runTogetherTextFaults(*runTogether.root).empty());

    SmallPanel mono;
    mono.caption->setFont(Font::named("Courier", 14));
    ASSERT_EQ(PanelChecks::fontFaults(*mono.root, "HelveticaNeue").size(), 1u);
}

TEST(PanelChecks, WcagRatioOfBlackOnWhiteIsTwentyOneAndOfAColourOnItselfOne)
{
    // White over black is (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is.
    EXPECT_NEAR(PanelChecks::contrastRatio(Color::white(0), Color::white(1)), 21.0, 1e-9);
    EXPECT_NEAR(PanelChecks::contrastRatio(Color::rgba(0.3f, 0.6f, 0.1f), Color::rgba(0.3f, 0.6f, 0.1f)), 1.0, 1e-9);
    // Mid grey (#777777) on white sits just under the 4.5 a caption needs.
    EXPECT_NEAR(PanelChecks::contrastRatio(Color::white(119.0f / 255), Color::white(1)), 4.48, 0.01);
}

TEST(PanelChecks, AMissingImageIsNamed)
{
    ImageStore images({ArtTest::generated() / "images"}, false);
    EXPECT_FALSE(images.named("KelvoMainBackground").isNull());
    EXPECT_TRUE(images.named("NoSuchPlate").isNull());
    // Only the failed lookup is recorded; the name found before it must not appear.
    EXPECT_EQ(images.missedNames(), std::vector<std::string>{"NoSuchPlate"});
}

// The captions and titles painted into the panels' faces read as words, as the labels must.
TEST(PanelTour, EveryPaintedCaptionAndTitleReadsAsWords)
{
    std::ifstream in(ArtTest::generated() / "panels-art.json");
    const auto art = nlohmann::json::parse(in, nullptr, false);
    // This must stop the test, since reading a key that a const JSON object lacks is undefined.
    ASSERT_TRUE(art.is_object() && art.contains("entries"));
    int painted = 0;
    for (const auto& entry : art["entries"]) {
        std::vector<std::string> texts;
        // An entry may lack a title or captions; either simply adds no text.
        if (entry.contains("title"))
            texts.push_back(entry["title"].get<std::string>());
        for (const auto& caption : entry.value("captions", nlohmann::json::array()))
            texts.push_back(caption.value("text", ""));
        for (const auto& text : texts) {
            ++painted;
            EXPECT_FALSE(PanelChecks::runsWordsTogether(text)) << entry.value("name", "") << ": \"" << text << "\"";
        }
    }
    // Titles count here too. Without this floor, a file with empty entries would pass with nothing
    // checked.
    EXPECT_GT(painted, 100) << "the faces carry their captions";
}

// Names must match a layout's file stem exactly, so tablet twins are listed separately. The set
// only picks which pictures are written; every layout is checked either way.
const std::set<std::string> kReviewed = {"StompWahmmy", "AmpEnglPowerball", "iPad_AmpEnglPowerball",
                                         "StompChoir",  "Presets",          "iPad_Presets"};

// Every generated layout on its own idiom, laid out as drawn.
TEST(PanelTour, EveryLayoutPassesThePanelChecks)
{
    const std::string font = manifestFont();
    ASSERT_FALSE(font.empty()) << "the art manifest names the captions' font";
    for (const auto& file : std::filesystem::directory_iterator(ArtTest::generated() / "layouts")) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        const auto idiom = name.rfind("iPad_", 0) == 0 ? LayoutView::Idiom::Pad : LayoutView::Idiom::Phone;
        const auto render = LayoutView::renderLayout(name, idiom, {ArtTest::generated() / "layouts"},
                                                     {ArtTest::generated() / "images"});
        // A layout that yields no root ends the whole test, leaving the remaining files unvisited;
        // the checks below only record a failure and go on.
        ASSERT_NE(render.root, nullptr);
        // The busiest panels, for a reviewer's eye.
        if (const char* folder = std::getenv("TONEWELL_UI_SNAPSHOTS");
            folder && *folder && kReviewed.count(name) != 0) {
            std::filesystem::create_directories(folder);
            render.image.writePng(std::filesystem::path(folder) / ("panel-" + name + ".png"));
        }
        EXPECT_TRUE(render.missedImages.empty()) << "missing images:" << joined(render.missedImages);
        // The check runs again for the message only when the expectation fails, so a passing
        // layout pays for it once.
        EXPECT_TRUE(PanelChecks::textFaults(*render.root).empty()) << joined(PanelChecks::textFaults(*render.root));
        EXPECT_TRUE(PanelChecks::overlapFaults(*render.root).empty())
            << joined(PanelChecks::overlapFaults(*render.root));
        EXPECT_TRUE(PanelChecks::contrastFaults(*render.root).empty())
            << joined(PanelChecks::contrastFaults(*render.root));
        EXPECT_TRUE(PanelChecks::coveredTextFaults(*render.root).empty())
            << joined(PanelChecks::coveredTextFaults(*render.root));
        EXPECT_TRUE(PanelChecks::unreachableControlFaults(*render.root).empty())
            << joined(PanelChecks::unreachableControlFaults(*render.root));
        EXPECT_TRUE(PanelChecks::runTogetherTextFaults(*render.root).empty())
            << joined(PanelChecks::runTogetherTextFaults(*render.root));
        EXPECT_TRUE(PanelChecks::fontFaults(*render.root, font).empty())
            << joined(PanelChecks::fontFaults(*render.root, font));
    }
}

} // namespace
