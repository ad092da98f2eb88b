/*
 * Turns the project tree's callbacks into delegate calls. The inner class registers itself on the
 * item's node and passes each event to the owning ItemWrapper, which forwards it if a delegate is
 * set. Construction starts the watch and destruction ends it.
 */
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"

// The tree's listener: its own handle on the item (the tree reports only to listeners of a
// handle that lives), forwarding into the adapter.
class ItemWrapper::ProjectItemWrapper final : public juce::ValueTree::Listener {
public:
    ProjectItemWrapper(const Vorn::DAW::Project::Item& item, ItemWrapper& owner) : item_(item), owner_(owner)
    {
        item_.getNode().addListener(this);
    }
    // The watch ends before the handle goes.
    ~ProjectItemWrapper() override { item_.getNode().removeListener(this); }

    Vorn::DAW::Project::Item& item() { return item_; }

private:
    // The tree that changed is dropped here, so a delegate watching a parent cannot tell a child's
    // change from the parent's own.
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier& property) override
    {
        owner_.propertyChanged(property);
    }
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree& child) override { owner_.childAdded(child); }
    // The child's former index is dropped too. Reordering and parent changes are not forwarded.
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree& child, int) override { owner_.childRemoved(child); }

    Vorn::DAW::Project::Item item_;
    ItemWrapper& owner_;
};

ItemWrapper::ItemWrapper(const Vorn::DAW::Project::Item& item, ProjectItemDelegate* delegate)
    : cppWrapper_(std::make_unique<ProjectItemWrapper>(item, *this)), delegate_(delegate)
{
}

// Defined here because unique_ptr needs the complete ProjectItemWrapper to delete it, and the
// header only declares that class.
ItemWrapper::~ItemWrapper() = default;

Vorn::DAW::Project::Item& ItemWrapper::getItem() { return cppWrapper_->item(); }

const Vorn::DAW::Project::Item& ItemWrapper::getItem() const { return cppWrapper_->item(); }

void ItemWrapper::propertyChanged(const juce::Identifier& property)
{
    // Checked at each event, as setDelegate may clear the delegate while the watch goes on.
    if (delegate_)
        delegate_->itemPropertyChanged(property);
}

void ItemWrapper::childAdded(juce::ValueTree& child)
{
    if (delegate_)
        delegate_->itemChildAdded(child);
}

void ItemWrapper::childRemoved(juce::ValueTree& child)
{
    if (delegate_)
        delegate_->itemChildRemoved(child);
}
