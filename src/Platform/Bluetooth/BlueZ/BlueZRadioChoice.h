#pragma once
// The radio a live run plays the foot controller through, chosen once at start: this
// backend when the system's Bluetooth daemon is on the bus, otherwise none (the caller keeps
// its simulated radio with nothing in range), with one line on the log saying why.

#include "Platform/Bluetooth/Central.h"

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Platform::Bluetooth::BlueZ {

using CentralFactory = std::function<std::unique_ptr<Central>()>;

// How long the bus may take to say whether the daemon is there; no answer counts as none.
inline constexpr std::chrono::milliseconds kDaemonQuestionDeadline{2000};

// The bus as BlueZOptions names it (empty for the system bus). An empty factory when the
// daemon is not there.
CentralFactory ChooseSystemRadio(std::ostream& log, const std::string& busAddress = {});

} // namespace Platform::Bluetooth::BlueZ
