/*
 * Passes what a responder does not handle, touches and edit-menu queries alike, along
 * nextResponder until one takes it or the chain ends. Which responder is first is kept by the
 * window and not here, so becoming, resigning and asking each look up the window before anything
 * else.
 */
#include "Platform/UI/Views/Responder.h"

#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Window.h"

namespace Platform::UI {

bool Responder::becomeFirstResponder()
{
    Window* window = responderWindow();
    // The order matters: the window is asked only when the responder is willing and a window was
    // found. shared_from_this throws unless a shared_ptr already owns the responder.
    return canBecomeFirstResponder() && window && window->setFirstResponder(shared_from_this());
}

bool Responder::resignFirstResponder()
{
    Window* window = responderWindow();
    // Having nothing to give up counts as success.
    if (!window || !isFirstResponder())
        return true;
    window->clearFirstResponder();
    return true;
}

bool Responder::isFirstResponder() const
{
    Window* window = responderWindow();
    return window && window->firstResponder().get() == this;
}

bool Responder::canPerformAction(const std::string& selector) const
{
    if (ClassRegistry::shared().findAction(className(), selector))
        return true;
    auto next = nextResponder();
    return next && next->canPerformAction(selector);
}

Window* Responder::responderWindow() const
{
    for (auto next = nextResponder(); next; next = next->nextResponder())
        if (auto* window = dynamic_cast<Window*>(next.get()))
            return window;
    return nullptr;
}

void Responder::touchesBegan(const Touches& touches)
{
    if (auto next = nextResponder())
        next->touchesBegan(touches);
}

void Responder::touchesMoved(const Touches& touches)
{
    if (auto next = nextResponder())
        next->touchesMoved(touches);
}

void Responder::touchesEnded(const Touches& touches)
{
    if (auto next = nextResponder())
        next->touchesEnded(touches);
}

void Responder::touchesCancelled(const Touches& touches)
{
    if (auto next = nextResponder())
        next->touchesCancelled(touches);
}

} // namespace Platform::UI
