#pragma once
// A view's watch on one item of the project tree. The tree reports to a node's listeners
// the changes of that node and of every node below it, so the delegate of a track's adapter
// also hears of its clips' property changes; the adapter passes on only the identifier or
// the child, not which node changed. A removed child is reported to its former parent's
// and ancestors' adapters, never to its own.
//
// Destroying the adapter stops its watch before it lets go of its item; from then on
// nothing reaches the delegate. The adapter keeps the item's node alive, so it may outlive
// the project (its item's project must not be used then). Main thread only.

#include "DAW/Project.h"

#include <memory>

// What an adapter tells; each is sent, so each has a body (empty here).
class ProjectItemDelegate {
public:
    virtual ~ProjectItemDelegate() = default;
    virtual void itemPropertyChanged(const juce::Identifier& /*property*/) {}
    virtual void itemChildAdded(juce::ValueTree& /*child*/) {}
    virtual void itemChildRemoved(juce::ValueTree& /*child*/) {}
};

class ItemWrapper {
public:
    // Watches the item's node; the delegate is not owned (null tells nobody).
    ItemWrapper(const Vorn::DAW::Project::Item& item, ProjectItemDelegate* delegate);
    ~ItemWrapper();
    ItemWrapper(const ItemWrapper&) = delete;
    ItemWrapper& operator=(const ItemWrapper&) = delete;

    // The adapter's own handle on the item, valid as long as the adapter: for reading and
    // writing its properties and handing it to edits.
    Vorn::DAW::Project::Item& getItem();
    const Vorn::DAW::Project::Item& getItem() const;

    ProjectItemDelegate* delegate() const { return delegate_; }
    void setDelegate(ProjectItemDelegate* delegate) { delegate_ = delegate; }

private:
    class ProjectItemWrapper;
    friend class ProjectItemWrapper;

    void propertyChanged(const juce::Identifier& property);
    void childAdded(juce::ValueTree& child);
    void childRemoved(juce::ValueTree& child);

    std::unique_ptr<ProjectItemWrapper> cppWrapper_;
    ProjectItemDelegate* delegate_ = nullptr;
};
