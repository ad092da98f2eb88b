#pragma once
// Plays script steps on the main run loop against a window: each step starts when the one
// before has finished (a tap holds for its time, a drag moves in even steps over its time).
// Pictures and quitting go to the callbacks. Points are those of the interface standing
// upright, as the user sees it in the window.

#include "Platform/UI/Script/UiScript.h"
#include "Platform/UI/Views/Window.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform::UI {

class UiScriptPlayer {
public:
    static constexpr int kDragMoves = 10;

    struct Callbacks {
        std::function<void(const std::string& file)> shot;
        std::function<void()> quit;
    };

    UiScriptPlayer(std::shared_ptr<Window> window, std::vector<UiScriptStep> steps, Callbacks callbacks);
    ~UiScriptPlayer();
    void start();
    bool finished() const { return next_ >= steps_.size(); }

private:
    void runNext();
    void after(double seconds, std::function<void()> call);

    std::shared_ptr<Window> window_;
    std::vector<UiScriptStep> steps_;
    Callbacks callbacks_;
    std::size_t next_ = 0;
};

} // namespace Platform::UI
