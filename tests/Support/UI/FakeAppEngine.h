#pragma once
// An application engine for screen tests: installed as the shared engine for its life,
// it records every call in order and answers as the test scripts it.

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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

    // Rig screens: parameters, models, bypass status, trims, learn, bindings, foot-controller
    // links. Calls are recorded as "name arg arg ..."; answers come from the tables below.
    using Key = std::pair<int, int>; // (section, parameter)
    void setParameter(int parameter, float value, int section) override
    {
        record("setParameter", parameter, value, section);
        parameters[{section, parameter}] = value;
    }
    float getParameter(int parameter, int section) override { return find(parameters, {section, parameter}); }
    float getFactoryParameter(int parameter, int section) const override { return find(factory, {section, parameter}); }
    bool getStateTypeForParameter(int parameter, int section) const override
    {
        return twoState.count({section, parameter}) > 0;
    }
    std::string getParameterDisplay(int parameter, int section) override
    {
        std::ostringstream text;
        text << "display " << section << "/" << parameter << " " << find(parameters, {section, parameter});
        return text.str();
    }
    void selectInSection(int section, int effect) override
    {
        record("selectInSection", section, effect);
        selected[section] = effect;
    }
    int getEffectSelectedInSection(int section) const override
    {
        const auto found = selected.find(section);
        return found == selected.end() ? 0 : found->second;
    }
    bool getLastAmpBypassStatus() override { return lastBypass.count(5) > 0; }
    bool getLastBypassStatusInSection(int section, int) override { return lastBypass.count(section) > 0; }
    void setTrimmingParameter(int trim, float value, int section) override
    {
        record("setTrimmingParameter", trim, value, section);
        trims[{section, trim}] = value;
    }
    float getTrimmingParameter(int trim, int section) const override { return find(trims, {section, trim}); }
    bool midiLearnActive() const override { return learnActive; }
    void midiLearnStartSection(int section, int parameter) override
    {
        record("midiLearnStartSection", section, parameter);
    }
    void midiRemoveAssociationsForSection(int section) override { record("midiRemoveAssociationsForSection", section); }
    void midiGuiAutomationsRefresh() override { record("midiGuiAutomationsRefresh"); }
    bool parameterIsAssociated(int parameter, int section, bool toStompdeck) const override
    {
        return (toStompdeck ? boardBound : midiBound).count({section, parameter}) > 0;
    }
    bool stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const override
    {
        return externalPedal.count({section, parameter}) > 0;
    }
    bool stompDeckAssociationsEnabled() const override { return boardAssociationsEnabled; }
    bool stompdeckWasEverConnected() const override { return boardEverConnected; }
    void autoLinkStompsToStompdeck() override { record("autoLinkStompsToStompdeck"); }

    // The calls whose name is `name`, as recorded.
    std::vector<std::string> callsNamed(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const auto& call : calls)
            if (call == name || call.rfind(name + " ", 0) == 0)
                out.push_back(call);
        return out;
    }

    std::map<Key, float> parameters, factory, trims;
    std::set<Key> twoState, midiBound, boardBound, externalPedal;
    std::map<int, int> selected;
    std::set<int> lastBypass; // sections whose last bypass status is on
    bool learnActive = false, boardAssociationsEnabled = false, boardEverConnected = false;

private:
    template <typename... Args>
    void record(const std::string& name, Args... args)
    {
        std::ostringstream text;
        text << name;
        ((text << " " << args), ...);
        calls.push_back(text.str());
    }
    static float find(const std::map<Key, float>& table, Key key)
    {
        const auto found = table.find(key);
        return found == table.end() ? 0.0f : found->second;
    }

    IKelvoAppEngine* previous_;
};

} // namespace TestSupport::UI
