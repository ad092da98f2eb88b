/*
 * Forwards the central's calls to a shared BlueZClient, which does the work. The client is held by
 * shared_ptr because work it queues keeps a reference to it.
 */
#include "Platform/Bluetooth/BlueZ/BlueZCentral.h"

#include "Platform/Bluetooth/BlueZ/BlueZClient.h"

namespace Platform::Bluetooth::BlueZ {

BlueZCentral::BlueZCentral(BlueZOptions options) : client_(std::make_shared<BlueZClient>(*this, std::move(options)))
{
    // Starting is a separate step because the client needs its shared_ptr owner before it can hand
    // out references to itself.
    client_->start();
}

// Queued work can keep the client alive after this object, to which it refers, so it is stopped
// first.
BlueZCentral::~BlueZCentral() { client_->stop(); }

void BlueZCentral::setDelegate(CentralDelegate* delegate) { client_->setDelegate(delegate); }

RadioState BlueZCentral::state() const { return client_->state(); }

void BlueZCentral::scanForPeripherals(std::optional<std::vector<Uuid>> services, bool allowDuplicates)
{
    client_->scan(std::move(services), allowDuplicates);
}

void BlueZCentral::stopScan() { client_->stopScan(); }

// The options ask for system alerts, which this platform does not have.
void BlueZCentral::connect(const PeripheralPtr& peripheral, const ConnectionOptions&) { client_->connect(peripheral); }

void BlueZCentral::cancelConnection(const PeripheralPtr& peripheral) { client_->cancelConnection(peripheral); }

void BlueZCentral::retrievePeripherals(const std::vector<Uuid>& identifiers) { client_->retrieve(identifiers); }

void BlueZCentral::retrieveConnectedPeripherals() { client_->retrieveConnected(); }

} // namespace Platform::Bluetooth::BlueZ
