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

    // Called on every object a layout made, once all its outlets and actions are connected.
    virtual void awakeFromLayout() {}

    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);
};

} // namespace Platform::UI
