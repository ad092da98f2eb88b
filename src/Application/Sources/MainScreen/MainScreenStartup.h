#pragma once
// The first start-up steps every main screen takes, windowed or not: build the audio side,
// become the engine's delegate, read the route, and apply the monitor rule.

class IMainScreenEngine;
class IStudioTransport;
class KelvoAppEngineDelegate;

namespace MainScreenStartup {

void startEngine(IMainScreenEngine& engine, IStudioTransport& transport, KelvoAppEngineDelegate& screen);

} // namespace MainScreenStartup
