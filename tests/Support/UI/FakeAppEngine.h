#pragma once
// An application engine for screen tests: installed as the shared engine for its life,
// it records every call in order and answers as the test scripts it.

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"

#include <string>
#include <vector>

namespace TestSupport::UI {

class FakeAppEngine final : public IKelvoAppEngine {
public:
    FakeAppEngine() : previous_(hasShared() ? &shared() : nullptr) { setShared(this); }
    ~FakeAppEngine() override { setShared(previous_); }
    FakeAppEngine(const FakeAppEngine&) = delete;
    FakeAppEngine& operator=(const FakeAppEngine&) = delete;

    void play() override { calls.emplace_back("play"); }
    void stop() override { calls.emplace_back("stop"); }

    // Every operation called, by name, in order.
    std::vector<std::string> calls;

private:
    IKelvoAppEngine* previous_;

public:
    // Presets panel and favourites: the rig the test set, recorded as a call.
    std::string getCurrentPresetAsXML() const override
    {
        const_cast<FakeAppEngine*>(this)->calls.emplace_back("getCurrentPresetAsXML");
        return currentPreset;
    }
    std::string currentPreset = "<singlepreset><name></name></singlepreset>";
};

} // namespace TestSupport::UI
