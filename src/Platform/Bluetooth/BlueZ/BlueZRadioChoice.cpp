/*
 * Asks once whether the daemon is there and turns the answer into a factory or an empty one, which
 * tests false. The question blocks the caller for up to the deadline.
 */
#include "Platform/Bluetooth/BlueZ/BlueZRadioChoice.h"

#include "Platform/Bluetooth/BlueZ/BlueZCentral.h"
#include "Platform/Bluetooth/BlueZ/BlueZPresence.h"

namespace Platform::Bluetooth::BlueZ {

CentralFactory ChooseSystemRadio(std::ostream& log, const std::string& busAddress)
{
    const Presence presence = AskForDaemon(busAddress, kDaemonQuestionDeadline);
    if (!presence.present) {
        log << "bluetooth: the foot controller cannot be reached (" << presence.reason
            << "); the simulated radio with nothing in range stands in\n";
        return {};
    }
    // The address is captured by copy, since the factory may outlive the caller's string; each
    // call makes a new central.
    return [busAddress] {
        BlueZOptions options;
        options.busAddress = busAddress;
        return std::make_unique<BlueZCentral>(options);
    };
}

} // namespace Platform::Bluetooth::BlueZ
