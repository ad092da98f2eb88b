#pragma once
// A sequence strip at the window's origin on the headless host (its content space is the
// window's while it is not scrolled), over a drum machine with a small library: grooves of
// 1, 2 and 4 beats in one substyle. Slot views come from the model's sequence as the drum
// screen makes them; copies go to the window.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFixture.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"
#include "Support/UI/FakeDrumScreen.h"
#include "Support/UI/Host.h"

#include <memory>
#include <vector>

namespace DrumScreenTest {

namespace UI = Platform::UI;

struct DrumStripScene {
    static constexpr float kWidth = 300, kHeight = 70;

    DrumTest::MachineFixture drums;
    TestSupport::UI::Host host{"pad"};
    DrumMachineFile::Ptr one = drums.Groove("Rock", "Rock A Straight", "rock_one.m4a", 120, 1);
    DrumMachineFile::Ptr two = drums.Groove("Rock", "Rock A Straight", "rock_two.m4a", 120, 2);
    DrumMachineFile::Ptr four = drums.Groove("Rock", "Rock A Straight", "rock_four.m4a", 120, 4);
    std::shared_ptr<SequenceScrollView> strip;
    std::shared_ptr<TestSupport::UI::FakeDragOwner> owner;

    explicit DrumStripScene(float width = kWidth)
    {
        drums.Install();
        strip = SequenceScrollView::make(UI::Rect(0, 0, width, kHeight));
        host.window().addSubview(strip);
        owner = std::make_shared<TestSupport::UI::FakeDragOwner>(host.windowPtr());
    }

    // Lets the drum machine's work queue finish and the main thread take what it posted.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            drums.machine->waitForWorkQueue();
            host.advance(0);
        }
    }

    // The song becomes these patterns, and the strip shows it.
    void song(const std::vector<DrumMachineFile::Ptr>& patterns)
    {
        while (!drums.machine->sequenceList().empty())
            drums.machine->sequenceRemoveIndex(0);
        for (const auto& pattern : patterns)
            drums.machine->sequenceAddFile(pattern);
        settle();
        rebuild();
    }

    // As the drum screen does on a reloaded sequence.
    void rebuild()
    {
        strip->emptyView();
        const auto& slots = drums.machine->sequenceList();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            auto view = ScrollViewItem::make(UI::Rect(0, 0, 58, kHeight - 10));
            view->setupFromSequenceItem(slots[i]);
            view->applyDelegate(owner);
            strip->addItem(view, static_cast<int>(i));
        }
        strip->syncToEngineItems(slots);
        host.advance(0.3); // the layout's animation
    }

    // A pattern of the rotary, carried by a plain item.
    static std::shared_ptr<DraggableItem> carrier(const DrumMachineFile::Ptr& file)
    {
        auto item = std::make_shared<DraggableItem>();
        item->setFrame(UI::Rect(0, 0, 40, 40));
        item->setRef(file);
        return item;
    }

    // A copy of the item in the window with its centre at the point.
    std::shared_ptr<DraggableSurface> copyAt(const std::shared_ptr<DraggableItem>& item, UI::Point centre)
    {
        auto copy = DraggableSurface::draggableCloneOfItem(item, true);
        host.window().addSubview(copy);
        copy->setFrame(UI::Rect(centre.x - 10, centre.y - 10, 20, 20));
        return copy;
    }

    DragIndex hit(const std::shared_ptr<DraggableItem>& item, UI::Point centre)
    {
        auto copy = copyAt(item, centre);
        const DragIndex index = strip->onOverlappingIndexForItem(*copy);
        copy->removeFromSuperview();
        return index;
    }

    ScrollViewItem& slot(std::size_t i) { return *strip->items().at(i); }
};

} // namespace DrumScreenTest
