#pragma once
// The first start-up steps every main screen takes, windowed or not: build the audio side,
// become the engine's delegate, read the route, and apply the monitor rule.

class IKelvoAppEngine;
class KelvoAppEngineDelegate;

namespace MainScreenStartup {

void startEngine(IKelvoAppEngine& engine, KelvoAppEngineDelegate& screen);

} // namespace MainScreenStartup
