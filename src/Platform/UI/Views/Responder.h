#pragma once
// Something that may handle touches. What a responder does not handle goes to its next
// responder: a view's controller when it has one, else its superview.

#include "Platform/UI/Views/Touch.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {

using Touches = std::vector<std::shared_ptr<Touch>>;

class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    // The name outlets and actions are registered under (ClassRegistry).
    virtual std::string className() const { return "Responder"; }
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    // The first responder takes typed text and edit-menu actions; a window has at most one.
    virtual bool canBecomeFirstResponder() const { return false; }
    // Becomes the first responder of the window it is in; false when it cannot.
    virtual bool becomeFirstResponder();
    // False when it refuses to give up being first responder.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Whether it offers an edit-menu action (by selector) now; by default what its class
    // registers, else what its next responder offers.
    virtual bool canPerformAction(const std::string& selector) const;
    // The window it lives in, through the responder chain.
    virtual class Window* responderWindow() const;

    // Called on every object a layout made, once all its outlets and actions are connected.
    virtual void awakeFromLayout() {}

    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);
    // A mouse wheel turned over it by whole notches (positive away from the user), each a
    // hundredth of the control's travel or, fine, a thousandth. True when it took them.
    virtual bool wheelTurned(int /*notches*/, bool /*fine*/) { return false; }
};

} // namespace Platform::UI
