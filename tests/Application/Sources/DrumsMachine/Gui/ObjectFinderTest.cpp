/*
 * Loads views by class name from the generated layouts and checks that a name gives the right
 * class, a new object on a repeated call and null when nothing matches. The tests hand the finder
 * no loader, so the one installed by the scene's constructor must be in place before a lookup.
 */
#include "Application/Sources/DrumsMachine/Gui/MagicSnare.h"
#include "Application/Sources/DrumsMachine/Gui/ObjectFinder.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListCells.h"
#include "Application/Sources/DrumsMachine/Gui/ScrollViewItem.h"
#include "Application/Sources/DrumsMachine/Gui/TableListItem.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// The generated interface files and art, loaded strictly.
struct GeneratedResources {
    TestSupport::UI::Host host{"pad"};
    ImageStore images{{generatedResources() / "images"}, false};
    // Holds a pointer to images, so images must stay declared above it and outlive it.
    LayoutLoader loader{{generatedResources() / "layouts"}, &images, true};
    GeneratedResources() { LayoutLoader::install(&loader); }
    // The body of a destructor runs before the members go, so the installed pointer is cleared
    // while the loader still exists.
    ~GeneratedResources() { LayoutLoader::install(nullptr); }
};

} // namespace

TEST(ObjectFinder, EveryCallGivesANewViewOfTheClassAskedAndNoneForAClassTheFileLacks)
{
    GeneratedResources r;
    auto slot = ObjectFinder::objectOfType<ScrollViewItem>("ScrollViewItem");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->className(), "ScrollViewItem") << "not the fill marker derived from it";
    EXPECT_EQ(slot->superview(), nullptr);
    EXPECT_TRUE(slot->fillIn() && slot->fillOut());
    EXPECT_EQ(slot->backgroundColor(), ScrollViewItem::unselectedColor());
    EXPECT_FALSE(slot->gestureRecognizers().empty());
    // A second lookup must not hand back the first view, since a view can sit in just one place.
    EXPECT_NE(ObjectFinder::objectOfType("ScrollViewItem"), slot);

    EXPECT_TRUE(ObjectFinder::objectOfType<TableListItem>("TableListItem"));
    EXPECT_TRUE(ObjectFinder::objectOfType<FillItem>("FillItem"));
    // The first of a class or one derived from it.
    EXPECT_EQ(ObjectFinder::objectOfType("DraggableItem")->className(), "ScrollViewItem");
    // For these list cells the class name doubles as the reuse identifier.
    for (const char* row : {"StyleCell", "SubstyleCell", "TWDrumsCell"}) {
        const auto cell = ObjectFinder::objectOfType<TWDrumsBaseCell>(row);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->className(), row);
        EXPECT_EQ(cell->reuseIdentifier(), row);
    }
    EXPECT_EQ(ObjectFinder::objectOfType("SequenceScrollView"), nullptr);
    EXPECT_EQ(ObjectFinder::objectOfType("NoSuchClass"), nullptr);
}

TEST(ObjectFinder, TheSnareBindsItsTwentyFrameStripOnEveryIdiom)
{
    GeneratedResources r;
    for (const bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        auto snare = MagicSnare::make(Rect(0, 0, 60, 60), tall);
        EXPECT_EQ(snare->filmCount(), MagicSnare::kStripFrames);
    }
    EXPECT_FALSE(r.loader.imageNamed("DrumGlow-568h").isNull());
}
