#pragma once
// A view's watch on a change broadcaster of a project: its undo manager (the transport
// bar's undo and redo buttons) or the project itself. Broadcasters deliver on the message
// loop after a change, so the changes of one main-loop step arrive as one call.
//
// Destroying the adapter ends its registration while the project lives; once the project
// is gone (and its broadcasters with it) the adapter touches nothing of it. Nothing reaches
// the delegate after the adapter is destroyed. Main thread only.

#include "DAW/Project.h"

#include <memory>

class ChangeListenerDelegate {
public:
    virtual ~ChangeListenerDelegate() = default;
    virtual void changeListenerCallback(juce::ChangeBroadcaster& broadcaster) = 0;
};

class ChangeWrapper {
public:
    // The broadcaster belongs to the project and dies with it. The delegate is not owned
    // (null tells nobody).
    ChangeWrapper(Vorn::DAW::Project& owner, juce::ChangeBroadcaster& broadcaster, ChangeListenerDelegate* delegate);
    ~ChangeWrapper();
    ChangeWrapper(const ChangeWrapper&) = delete;
    ChangeWrapper& operator=(const ChangeWrapper&) = delete;

    // Whether the broadcaster's project still lives.
    bool isWatching() const;

    ChangeListenerDelegate* delegate() const { return delegate_; }
    void setDelegate(ChangeListenerDelegate* delegate) { delegate_ = delegate; }

private:
    class ChangeListenerWrapper;
    friend class ChangeListenerWrapper;

    void somethingChanged(juce::ChangeBroadcaster& broadcaster);

    juce::WeakReference<Vorn::DAW::Project> owner_;
    std::unique_ptr<ChangeListenerWrapper> cppWrapper_;
    ChangeListenerDelegate* delegate_ = nullptr;
};
