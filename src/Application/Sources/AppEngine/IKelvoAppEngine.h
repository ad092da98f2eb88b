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

private:
    static IKelvoAppEngine*& slot()
    {
        static IKelvoAppEngine* engine = nullptr;
        return engine;
    }

public:
    // Presets panel and favourites: the rig as the engine's current-preset text.
    virtual std::string getCurrentPresetAsXML() const = 0;
};
