#pragma once
// What the screens ask of the application engine. The program's engine installs itself as
// the shared one; screen tests install a fake. Header only, so the screens' libraries need
// not link the engine. Main thread only.

#include <stdexcept>
#include <string>

class IKelvoAppEngine {
public:
    virtual ~IKelvoAppEngine() = default;

    // Starts the audio device (unless the application holds it or it already plays).
    virtual void play() = 0;
    // Stops the audio device.
    virtual void stop() = 0;

    // The installed engine; a logic error before one is installed.
    static IKelvoAppEngine& shared()
    {
        if (!slot())
            throw std::logic_error("IKelvoAppEngine::shared before an engine was installed");
        return *slot();
    }
    static bool hasShared() { return slot() != nullptr; }
    // Not owned; null uninstalls.
    static void setShared(IKelvoAppEngine* engine) { slot() = engine; }

    // Rig screens: parameters, models, bypass status, trims, learn, bindings, foot-controller links.
    virtual void setParameter(int parameter, float value, int section) = 0;
    virtual float getParameter(int parameter, int section) = 0;
    virtual float getFactoryParameter(int parameter, int section) const = 0;
    virtual bool getStateTypeForParameter(int parameter, int section) const = 0;
    virtual std::string getParameterDisplay(int parameter, int section) = 0;
    virtual void selectInSection(int section, int effect) = 0;
    virtual int getEffectSelectedInSection(int section) const = 0;
    virtual bool getLastAmpBypassStatus() = 0;
    virtual bool getLastBypassStatusInSection(int section, int bypassParameter) = 0;
    virtual void setTrimmingParameter(int trim, float value, int section) = 0;
    virtual float getTrimmingParameter(int trim, int section) const = 0;
    virtual bool midiLearnActive() const = 0;
    virtual void midiLearnStartSection(int section, int parameter) = 0;
    virtual void midiRemoveAssociationsForSection(int section) = 0;
    virtual void midiGuiAutomationsRefresh() = 0;
    virtual bool parameterIsAssociated(int parameter, int section, bool toStompdeck) const = 0;
    virtual bool stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const = 0;
    virtual bool stompDeckAssociationsEnabled() const = 0;
    virtual bool stompdeckWasEverConnected() const = 0;
    virtual void autoLinkStompsToStompdeck() = 0;

private:
    static IKelvoAppEngine*& slot()
    {
        static IKelvoAppEngine* engine = nullptr;
        return engine;
    }
};
