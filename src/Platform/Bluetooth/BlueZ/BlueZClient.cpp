/*
 * Mirrors the daemon's object tree in maps keyed by D-Bus path and turns its signals and replies
 * into delegate events. begin connects to the bus, connected subscribes to the signals and watches
 * the daemon's name, and daemonAppeared reads the whole tree; from then on signals keep the maps
 * current. Requests from outside are posted to the client's thread, which uses the maps without a
 * lock, so a new entry point must go through post as well. Requests that belong to a link are also
 * listed in its DeviceRecord, so that linkLost can fail them when the link ends first.
 */
#include "Platform/Bluetooth/BlueZ/BlueZClient.h"

#include "Platform/Bluetooth/BlueZ/BlueZErrors.h"
#include "Platform/Bluetooth/BlueZ/BlueZIdentifier.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace Platform::Bluetooth::BlueZ {

namespace {

constexpr const char* kService = "org.bluez";
constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kAdapter = "org.bluez.Adapter1";
constexpr const char* kDevice = "org.bluez.Device1";
constexpr const char* kGattService = "org.bluez.GattService1";
constexpr const char* kGattCharacteristic = "org.bluez.GattCharacteristic1";
constexpr const char* kGattDescriptor = "org.bluez.GattDescriptor1";

// How long stopping waits for cancelled calls to be told, at most.
constexpr auto kStopGrace = std::chrono::milliseconds(300);

void Log(const std::string& line) { std::cerr << "bluetooth: " << line << '\n'; }

// No list at all means every UUID is wanted, while an empty list matches none.
bool Wanted(const std::optional<std::vector<Uuid>>& uuids, const Uuid& uuid)
{
    return !uuids || std::find(uuids->begin(), uuids->end(), uuid) != uuids->end();
}

// The characteristic's property bits from the daemon's "Flags".
std::uint32_t PropertiesFromFlags(const std::vector<std::string>& flags)
{
    static const std::map<std::string, std::uint32_t> kBits{
        {"broadcast", Property::kBroadcast},
        {"read", Property::kRead},
        {"write-without-response", Property::kWriteWithoutResponse},
        {"write", Property::kWrite},
        {"notify", Property::kNotify},
        {"indicate", Property::kIndicate},
        {"authenticated-signed-writes", Property::kAuthenticatedSignedWrites},
        {"extended-properties", Property::kExtendedProperties},
        {"encrypt-notify", Property::kNotifyEncryptionRequired},
        {"encrypt-indicate", Property::kIndicateEncryptionRequired},
    };
    std::uint32_t bits = 0;
    // A flag missing from the table adds no bit. For example, "read" and "notify" give kRead |
    // kNotify.
    for (const auto& flag : flags)
        if (auto found = kBits.find(flag); found != kBits.end())
            bits |= found->second;
    return bits;
}

Error Disconnected() { return {ErrorCode::kPeripheralDisconnected, "the device disconnected"}; }
Error NotConnected() { return {ErrorCode::kNotConnected, "the device is not connected"}; }
Error UnknownObject() { return {ErrorCode::kInvalidHandle, "the attribute is not one of this device's"}; }
Error TooLong() { return {ErrorCode::kUnknown, "the value is longer than 512 bytes"}; }

// An empty option dictionary, or one with the write's type.
GVariant* Options(const char* writeType = nullptr)
{
    // The builder's result is a floating reference, which the g_variant_new that packs it takes
    // over, so callers do not release it.
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    if (writeType)
        g_variant_builder_add(&builder, "{sv}", "type", g_variant_new_string(writeType));
    return g_variant_builder_end(&builder);
}

// Carries one call's context through GLib's C callback. call() allocates it and the callback takes
// it back into a unique_ptr, so it is freed even when the reply is dropped. The client is a plain
// pointer that keeps nothing alive, so end() gives outstanding callbacks time to run.
struct CallData {
    BlueZClient* client;
    std::function<void(GVariant*, const GError*)> reply;
};

} // namespace

BlueZClient::BlueZClient(Central& central, BlueZOptions options)
    : central_(central), options_(std::move(options)), cancellable_(g_cancellable_new())
{
}

BlueZClient::~BlueZClient()
{
    // Does nothing when stop() has already run. The cancellable is released after it, since stop()
    // still uses it.
    stop();
    g_object_unref(cancellable_);
}

void BlueZClient::start()
{
    // begin() and end() are handed to the thread as its two callbacks: the first opens the
    // connection, the second takes it down.
    thread_ = std::make_unique<BlueZThread>([this] { begin(); }, [this] { end(); });
}

void BlueZClient::stop()
{
    // The exchange lets only the first caller through. The flag is set before the cancel, so a
    // callback that the cancel wakes already sees stopping_ and reports nothing.
    if (stopping_.exchange(true) || !thread_)
        return;
    g_cancellable_cancel(cancellable_);
    thread_->stop();
}

void BlueZClient::post(std::function<void()> work)
{
    // stopping_ is tested here and again when the work runs, because stop() may come in between.
    // The captured shared pointer keeps the client alive until the queued work is gone, which
    // requires that a shared_ptr owns the client.
    if (stopping_ || !thread_)
        return;
    auto self = shared_from_this();
    thread_->post([self, work = std::move(work)] {
        if (!self->stopping_)
            work();
    });
}

// ---------------------------------------------------------------- calls

void BlueZClient::call(const std::string& path, const char* interface, const char* method, GVariant* arguments,
                       const GVariantType* replyType, Reply reply)
{
    // Without a connection the reply runs before call() returns, so a caller must have its own
    // records ready before it calls. The arguments may still be floating; sinking and then
    // releasing them frees them here, as g_dbus_connection_call would otherwise have taken them
    // over.
    if (!connection_) {
        if (arguments)
            g_variant_unref(g_variant_ref_sink(arguments));
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_CONNECTED, "the system bus is not reached");
        reply(nullptr, error);
        g_error_free(error);
        return;
    }
    // Each increment is matched by one decrement in the callback, whether the call succeeded,
    // failed or was cancelled. end() waits on this count.
    ++outstanding_;
    // When a reply type is given, GLib turns an answer of another type into an error, so reply
    // handlers can take child 0 without testing the type again.
    g_dbus_connection_call(
        connection_, kService, path.c_str(), interface, method, arguments, replyType, G_DBUS_CALL_FLAGS_NONE,
        static_cast<gint>(options_.callTimeout.count()), cancellable_,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<CallData> call(static_cast<CallData*>(data));
            GError* error = nullptr;
            GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            --call->client->outstanding_;
            // A cancelled call is dropped without a word; cancelling happens only in stop(), after
            // which the delegate is to hear nothing.
            if (!call->client->stopping_ && !IsCancelled(error))
                call->reply(answer, error);
            if (answer)
                g_variant_unref(answer);
            if (error)
                g_error_free(error);
        },
        new CallData{this, std::move(reply)});
}

// Makes a call that belongs to a link and ends in one of answered or failed. The entry in the
// device's pending list decides which side may tell the caller: the reply must erase it first, and
// linkLost takes the whole list when the link goes. If request 7 waits when the link drops,
// linkLost calls its failed handler, and a late reply for 7 finds nothing to erase and returns.
void BlueZClient::request(const std::string& devicePath, const std::string& path, const char* interface,
                          const char* method, GVariant* arguments, const GVariantType* replyType,
                          std::function<void(GVariant*)> answered, std::function<void(const Error&)> failed)
{
    DeviceRecord* record = device(devicePath);
    if (!record || !record->linked) {
        if (arguments)
            g_variant_unref(g_variant_ref_sink(arguments));
        failed(NotConnected());
        return;
    }
    // Ids come from one counter for all devices, so a late reply cannot match an entry of a new
    // record that has appeared under the same path.
    const std::uint64_t id = ++nextRequest_;
    // The entry must exist before the call: with no connection call() replies at once, and a reply
    // that finds no entry tells nobody.
    record->pending.emplace(id, failed);
    call(path, interface, method, arguments, replyType,
         [this, devicePath, id, answered = std::move(answered), failed](GVariant* reply, const GError* error) {
             // The record is looked up again by path because it may have been erased while the
             // call was out, which would leave a captured pointer dangling.
             DeviceRecord* now = device(devicePath);
             if (!now || !now->pending.erase(id))
                 return; // the link went first and told it
             if (error)
                 failed(ErrorFrom(error));
             else
                 answered(reply);
         });
}

// ---------------------------------------------------------------- the connection's life

void BlueZClient::begin()
{
    std::string address = options_.busAddress;
    if (address.empty()) {
        GError* error = nullptr;
        gchar* found = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, cancellable_, &error);
        if (!found) {
            Log(std::string("the system bus has no address: ") + error->message);
            g_error_free(error);
            // Absent is reported as Unsupported, so the owner gets a definite state instead of
            // waiting in Unknown.
            daemon_ = Daemon::Absent;
            updateState();
            return;
        }
        address = found;
        g_free(found);
    }
    ++outstanding_;
    // Opening the address gives a private connection. The shared one from g_bus_get must not be
    // closed by its users, and end() closes this one.
    g_dbus_connection_new_for_address(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancellable_,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto* self = static_cast<BlueZClient*>(data);
            --self->outstanding_;
            GError* error = nullptr;
            GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, &error);
            // The connection may be ready just as the client stops. connection_ was never set
            // then, so end() would not find it and it has to be closed here.
            if (connection && self->stopping_) {
                g_dbus_connection_close_sync(connection, nullptr, nullptr);
                g_object_unref(connection);
            } else if (connection) {
                self->connected(connection);
            } else if (!IsCancelled(error)) {
                Log(std::string("the system bus cannot be reached: ") + error->message);
                // A refusal by the bus becomes Unauthorized and any other failure Unsupported,
                // through updateState().
                self->daemon_ = IsAccessDenied(error) ? Daemon::Denied : Daemon::Absent;
                self->updateState();
            }
            if (error)
                g_error_free(error);
        },
        this);
}

// Takes the connection down in order. Signal handlers and the name watch go first, so that the
// loop below, which runs this thread's context, delivers only the ends of cancelled calls; the
// connection is closed last, after those callbacks have had their chance to use it.
void BlueZClient::end()
{
    // With no connection made the list is empty, so the null connection_ is not used.
    for (const guint id : subscriptions_)
        g_dbus_connection_signal_unsubscribe(connection_, id);
    subscriptions_.clear();
    if (watch_)
        g_bus_unwatch_name(watch_);
    watch_ = 0;
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    // Each turn handles one ready event without blocking, or sleeps for 2 ms when there is none.
    // It ends once the count is zero or the grace time is over, so a call that does not come back
    // cannot hold up the stop for long.
    while (outstanding_ > 0 && std::chrono::steady_clock::now() < deadline)
        if (!g_main_context_iteration(thread_->context(), FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (connection_) {
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
        connection_ = nullptr;
    }
}

void BlueZClient::connected(GDBusConnection* connection)
{
    // Takes over the reference that the finish call returned; end() releases it.
    connection_ = connection;
    // With exit-on-close set, GLib would end the process when the bus drops the connection.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    auto subscribe = [this](const char* interface, const char* member, GDBusSignalCallback callback) {
        // The null path and null argument match signals from any object of the daemon. The
        // subscriptions are made before the watch below leads to the first listing, so an object
        // added while the tree is being read is not missed.
        subscriptions_.push_back(g_dbus_connection_signal_subscribe(connection_, kService, interface, member, nullptr,
                                                                    nullptr, G_DBUS_SIGNAL_FLAGS_NONE, callback, this,
                                                                    nullptr));
    };
    subscribe(kObjectManager, "InterfacesAdded",
              [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                 gpointer self) {
                  // g_variant_get requires that the format fits the value, so a signal of another
                  // shape is dropped before it is unpacked.
                  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(oa{sa{sv}})")))
                      return;
                  const gchar* path = nullptr;
                  GVariant* interfaces = nullptr;
                  // The "&o" path is borrowed from the parameters, while "@" gives a new reference
                  // that must be released.
                  g_variant_get(parameters, "(&o@a{sa{sv}})", &path, &interfaces);
                  static_cast<BlueZClient*>(self)->interfacesAdded(path, interfaces, true);
                  g_variant_unref(interfaces);
              });
    subscribe(kObjectManager, "InterfacesRemoved",
              [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                 gpointer self) {
                  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(oas)")))
                      return;
                  const gchar* path = nullptr;
                  GVariant* interfaces = nullptr;
                  g_variant_get(parameters, "(&o@as)", &path, &interfaces);
                  static_cast<BlueZClient*>(self)->interfacesRemoved(path, interfaces);
                  g_variant_unref(interfaces);
              });
    subscribe(kProperties, "PropertiesChanged",
              [](GDBusConnection*, const gchar*, const gchar* path, const gchar*, const gchar*, GVariant* parameters,
                 gpointer self) {
                  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)")))
                      return;
                  const gchar* interface = nullptr;
                  GVariant* changed = nullptr;
                  // The third part, the names of properties that were invalidated without a value,
                  // is skipped.
                  g_variant_get(parameters, "(&s@a{sv}as)", &interface, &changed, nullptr);
                  static_cast<BlueZClient*>(self)->propertiesChanged(path, interface, changed);
                  g_variant_unref(changed);
              });
    // GLib also calls the second handler when the name has no owner at the start, which is how
    // daemonVanished() learns of a daemon that is not running.
    watch_ = g_bus_watch_name_on_connection(
        connection_, kService, G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, gpointer self) {
            static_cast<BlueZClient*>(self)->daemonAppeared();
        },
        [](GDBusConnection*, const gchar*, gpointer self) { static_cast<BlueZClient*>(self)->daemonVanished(); }, this,
        nullptr);
}

void BlueZClient::daemonAppeared()
{
    // daemon_ keeps its value until the listing is read, so no state is reported on the strength
    // of a daemon whose adapters are not known yet.
    call("/", kObjectManager, "GetManagedObjects", nullptr, G_VARIANT_TYPE("(a{oa{sa{sv}}})"),
         [this](GVariant* reply, const GError* error) {
             if (error) {
                 Log("the Bluetooth daemon does not list its objects: " + ErrorFrom(error).message);
                 daemon_ = IsAccessDenied(error) ? Daemon::Denied : Daemon::Absent;
                 updateState();
                 return;
             }
             readTree(reply);
         });
}

void BlueZClient::readTree(GVariant* reply)
{
    GVariant* objects = g_variant_get_child_value(reply, 0);
    GVariantIter iter;
    g_variant_iter_init(&iter, objects);
    const gchar* path = nullptr;
    GVariant* interfaces = nullptr;
    while (g_variant_iter_next(&iter, "{&o@a{sa{sv}}}", &path, &interfaces)) {
        // Passing false marks the devices as remembered: the daemon may have listed them from long
        // ago, so they do not count as seen advertising.
        interfacesAdded(path, interfaces, false);
        g_variant_unref(interfaces);
    }
    g_variant_unref(objects);
    // Present is set only after the whole tree is in the maps. The updateState() calls made while
    // reading still work from the old value, so the delegate hears one change, for instance
    // Unknown to PoweredOn, when the devices can already be looked up.
    daemon_ = Daemon::Present;
    updateState();
}

void BlueZClient::daemonVanished()
{
    // Still waiting means the daemon was never seen: there are no links to end, and the state
    // becomes Unsupported rather than Resetting.
    if (daemon_ == Daemon::Waiting) {
        Log("the Bluetooth daemon is not running");
        daemon_ = Daemon::Absent;
        updateState();
        return;
    }
    daemon_ = Daemon::Gone;
    updateState(); // reports the state, then every link it ends
    // The records are cleared after updateState(), which walks devices_ to end the links.
    // peripherals_ is kept, so a device that returns with the daemon gets the same peripheral
    // object as before.
    devices_.clear();
    services_.clear();
    characteristics_.clear();
    descriptors_.clear();
    adapters_.clear();
    discovering_ = false;
}

// ---------------------------------------------------------------- the daemon's signals

void BlueZClient::interfacesAdded(const std::string& path, GVariant* interfaces, bool announced)
{
    GVariantIter iter;
    g_variant_iter_init(&iter, interfaces);
    const gchar* name = nullptr;
    GVariant* properties = nullptr;
    while (g_variant_iter_next(&iter, "{&s@a{sv}}", &name, &properties)) {
        const std::string interface = name;
        if (interface == kAdapter) {
            // An adapter whose Powered is missing or not a boolean counts as off until a change
            // says otherwise.
            adapters_[path] = ReadBool(Lookup(properties, "Powered").get()).value_or(false);
            updateState();
        } else if (interface == kDevice) {
            // The address is what a peripheral's identifier is made from, so a device without one
            // cannot be given a peripheral.
            const auto address = ReadString(Lookup(properties, "Address").get());
            if (!address) {
                Log("a device without an address is ignored: " + path);
            } else {
                // The record may exist already, since a device can arrive both by signal and in
                // the listing. Its peripheral is then kept and only the properties are applied.
                DeviceRecord& record = devices_[path];
                if (!record.peripheral)
                    record.peripheral = peripheralFor(*address);
                deviceChanged(path, record, properties, announced ? Seen::Announced : Seen::Remembered);
            }
        } else if (interface == kGattService) {
            const auto uuid = Uuid::Parse(ReadString(Lookup(properties, "UUID").get()).value_or(""));
            const auto owner = ReadString(Lookup(properties, "Device").get());
            // A path already in the map keeps its object. Callers hold these pointers and pathOf()
            // finds a path by comparing them, so a replacement would make the held ones unknown;
            // the same goes for characteristics and descriptors below.
            if (uuid && owner && !services_.count(path))
                services_[path] = {*owner, std::make_shared<Service>(*uuid)};
        } else if (interface == kGattCharacteristic) {
            const auto uuid = Uuid::Parse(ReadString(Lookup(properties, "UUID").get()).value_or(""));
            const auto owner = ReadString(Lookup(properties, "Service").get());
            const auto flags = ReadStrings(Lookup(properties, "Flags").get()).value_or(std::vector<std::string>{});
            if (uuid && owner && !characteristics_.count(path)) {
                auto object = std::make_shared<Characteristic>(*uuid, PropertiesFromFlags(flags));
                // A first value of the wrong type or over the limit is left out, but the
                // characteristic itself is still recorded.
                if (auto value = ReadBytes(Lookup(properties, "Value").get());
                    value && value->size() <= kMaxAttributeValue)
                    object->setValue(*value);
                characteristics_[path] = {*owner, std::move(object)};
            }
        } else if (interface == kGattDescriptor) {
            const auto uuid = Uuid::Parse(ReadString(Lookup(properties, "UUID").get()).value_or(""));
            const auto owner = ReadString(Lookup(properties, "Characteristic").get());
            if (uuid && owner && !descriptors_.count(path))
                descriptors_[path] = {*owner, std::make_shared<Descriptor>(*uuid)};
        }
        g_variant_unref(properties);
    }
}

void BlueZClient::interfacesRemoved(const std::string& path, GVariant* interfaces)
{
    GVariantIter iter;
    g_variant_iter_init(&iter, interfaces);
    const gchar* name = nullptr;
    while (g_variant_iter_next(&iter, "&s", &name)) {
        const std::string interface = name;
        if (interface == kAdapter) {
            // This must be asked before the erase, after which the first adapter in the map is
            // already the next one.
            const bool serving = currentAdapter() && *currentAdapter() == path;
            adapters_.erase(path);
            // When another powered adapter takes over, the state stays PoweredOn and updateState()
            // returns early without ending links. dropLinksOffAdapter() then ends the ones that
            // ran over the removed adapter.
            updateState();
            dropLinksOffAdapter();
            // The next adapter takes the scan over.
            if (serving && scanning_) {
                // The discovery ran on the adapter that went. With the flag left set,
                // startDiscovery() would only send the filter to the new adapter and not start it.
                discovering_ = false;
                startDiscovery();
            }
        } else if (interface == kDevice) {
            removeDevice(path);
        } else if (interface == kGattService) {
            // A delegate may still hold the object, but pathOf() no longer finds it, so a later
            // request on it fails with UnknownObject().
            services_.erase(path);
        } else if (interface == kGattCharacteristic) {
            characteristics_.erase(path);
        } else if (interface == kGattDescriptor) {
            descriptors_.erase(path);
        }
    }
}

void BlueZClient::propertiesChanged(const std::string& path, const std::string& interface, GVariant* changed)
{
    if (interface == kAdapter) {
        auto adapter = adapters_.find(path);
        if (adapter == adapters_.end()) {
            Log("a change of an adapter never seen is ignored: " + path);
            return;
        }
        // The signal carries only what changed, so a missing Powered leaves the stored value as it
        // is.
        if (Variant powered = Lookup(changed, "Powered")) {
            if (auto value = ReadBool(powered.get()))
                adapter->second = *value;
            else
                Log("an adapter's power of the wrong type is ignored: " + path);
        }
        updateState();
    } else if (interface == kDevice) {
        DeviceRecord* record = device(path);
        if (!record) {
            Log("a change of a device never seen is ignored: " + path);
            return;
        }
        deviceChanged(path, *record, changed, Seen::Changed);
    } else if (interface == kGattCharacteristic) {
        characteristicChanged(path, changed);
    }
}

// Applies whichever properties are present, in an order that matters. Adapter, name and UUIDs come
// first because reportSighting() filters by them or passes them on, and Connected comes before
// ServicesResolved because services are answered only on a link. A signal that brings both as true
// can thus make the link and still record that the services are resolved.
void BlueZClient::deviceChanged(const std::string& path, DeviceRecord& device, GVariant* properties, Seen seen)
{
    BlueZPeripheral& peripheral = *device.peripheral;
    // Each property present but of the wrong type is ignored with a line.
    auto wrongType = [&](const char* name) {
        Log(std::string("a device's ") + name + " of the wrong type is ignored: " + path);
    };
    // Seen advertising: just announced, or its signal or advertised data changed.
    bool advertised = seen == Seen::Announced;
    if (Variant value = Lookup(properties, "Adapter")) {
        if (auto adapter = ReadString(value.get()))
            device.adapter = *adapter;
        else
            wrongType("Adapter");
    }
    if (Variant value = Lookup(properties, "Name")) {
        if (auto name = ReadString(value.get()))
            peripheral.setName(*name);
        else
            wrongType("Name");
    }
    if (Variant value = Lookup(properties, "UUIDs")) {
        if (auto uuids = ReadUuids(value.get()))
            device.uuids = *uuids;
        else
            wrongType("UUIDs");
    }
    if (Variant value = Lookup(properties, "RSSI")) {
        if (auto rssi = ReadInt16(value.get())) {
            peripheral.setRSSI(*rssi);
            // A signal strength in the first listing is only stored; one in a change signal means
            // the device has just been heard.
            advertised = advertised || seen == Seen::Changed;
        } else {
            wrongType("RSSI");
        }
    }
    if (Variant value = Lookup(properties, "ManufacturerData")) {
        device.manufacturerData = ReadManufacturerData(value.get());
        advertised = advertised || seen == Seen::Changed;
    }
    // One signal gives at most one sighting, even when it carries both RSSI and ManufacturerData.
    if (advertised)
        reportSighting(path, device);

    if (Variant value = Lookup(properties, "Connected")) {
        if (auto connected = ReadBool(value.get())) {
            device.connected = *connected;
            peripheral.setConnected(*connected);
            // Connected becomes a link only when connect() asked for it. A device that something
            // else connected just has its flag set. A false while still connecting is left to the
            // reply of Connect, and a loss that cancelConnection() asked for is reported without
            // an error.
            if (*connected && device.connecting)
                linkMade(device);
            else if (!*connected && device.linked)
                linkLost(device, device.disconnectAsked ? OptionalError{} : OptionalError{Disconnected()});
        } else {
            wrongType("Connected");
        }
    }
    if (Variant value = Lookup(properties, "ServicesResolved")) {
        if (auto resolved = ReadBool(value.get())) {
            // Kept for a discoverServices() that comes later; one already waiting is answered now.
            device.servicesResolved = *resolved;
            if (*resolved && device.linked && device.servicesWanted)
                answerServices(path, device);
        } else {
            wrongType("ServicesResolved");
        }
    }
}

void BlueZClient::characteristicChanged(const std::string& path, GVariant* changed)
{
    auto found = characteristics_.find(path);
    if (found == characteristics_.end()) {
        Log("a change of a characteristic never seen is ignored: " + path);
        return;
    }
    // A reference of its own keeps the characteristic alive through the report, even if its map
    // entry goes meanwhile.
    const std::shared_ptr<Characteristic> characteristic = found->second.object;
    // Notifying is applied before the value, so a value in the same signal is judged by the new
    // setting.
    if (Variant notifying = Lookup(changed, "Notifying"))
        if (auto value = ReadBool(notifying.get()))
            characteristic->setNotifying(*value);
    Variant value = Lookup(changed, "Value");
    if (!value)
        return;
    auto bytes = ReadBytes(value.get());
    if (!bytes || bytes->size() > kMaxAttributeValue) {
        Log("a characteristic's value of the wrong type or over 512 bytes is ignored: " + path);
        return;
    }
    // The value is stored in any case, but the delegate hears of it here only while the device is
    // linked and the characteristic notifies. Without notification, a value read reaches it from
    // the reply in readValue().
    characteristic->setValue(*bytes);
    DeviceRecord* record = device(deviceOfCharacteristic(path));
    if (!record || !record->linked || !characteristic->isNotifying())
        return;
    reportTo(*record->peripheral, [characteristic](PeripheralDelegate& d, Peripheral& p) {
        d.peripheralDidUpdateValue(p, characteristic, std::nullopt);
    });
}

void BlueZClient::removeDevice(const std::string& path)
{
    auto found = devices_.find(path);
    if (found == devices_.end())
        return;
    DeviceRecord& record = found->second;
    // Cleared first because linkLost() copies this flag to the peripheral.
    record.connected = false;
    // A finished link ends with a disconnect, one still being made with a failure to connect, and
    // a device that was neither goes without an event.
    if (record.linked) {
        linkLost(record, Disconnected());
    } else if (record.connecting) {
        record.connecting = false;
        auto peripheral = record.peripheral;
        report([this, peripheral](CentralDelegate& d) {
            d.centralDidFailToConnectPeripheral(central_, peripheral,
                                                Error{ErrorCode::kPeripheralDisconnected, "the device went away"});
        });
    }
    record.peripheral->setConnected(false);
    // The record is a reference into the map, so the erase comes after its last use.
    devices_.erase(found);
    // Forgetting the path lets the same device be reported again in the running scan when it comes
    // back.
    reported_.erase(path);
}

// ---------------------------------------------------------------- state, scanning, links

const std::string* BlueZClient::currentAdapter() const
{
    // The map is sorted by path, so the first entry serves: /org/bluez/hci0 comes before
    // /org/bluez/hci1. The pointer is to the map's own key and dies with that entry, so it must
    // not be kept across an erase.
    return adapters_.empty() ? nullptr : &adapters_.begin()->first;
}

// Derives the radio state from the daemon's state and the first adapter, and acts only when it
// differs from the last one. On a change the delegate hears the state first; after that a waiting
// scan starts, or the links and connection attempts of a radio that was on are ended.
void BlueZClient::updateState()
{
    RadioState state = RadioState::Unknown;
    switch (daemon_) {
    case Daemon::Waiting: state = RadioState::Unknown; break;
    case Daemon::Absent: state = RadioState::Unsupported; break;
    case Daemon::Denied: state = RadioState::Unauthorized; break;
    case Daemon::Gone: state = RadioState::Resetting; break;
    case Daemon::Present:
        // A running daemon without an adapter reads as Unsupported; otherwise the power of the
        // first adapter decides.
        state = adapters_.empty()           ? RadioState::Unsupported
                : adapters_.begin()->second ? RadioState::PoweredOn
                                            : RadioState::PoweredOff;
        break;
    }
    // The new state is stored before the delegate is called, so state() already agrees with the
    // event.
    const RadioState before = state_.exchange(state);
    if (before == state)
        return;
    // A radio gone off ends the scan, as it ends the links.
    if (state != RadioState::PoweredOn) {
        discovering_ = false;
        // Only a radio that was on ends the scan. One asked for earlier, say while the state was
        // still Unknown, keeps scanning_ set and starts below when the radio comes on.
        if (before == RadioState::PoweredOn)
            scanning_ = false;
    }
    report([this](CentralDelegate& d) { d.centralDidUpdateState(central_); });
    if (state == RadioState::PoweredOn) {
        if (scanning_)
            startDiscovery();
        return;
    }
    if (before != RadioState::PoweredOn)
        return;
    // The radio went from under the links: the state first, then each board's loss.
    for (auto& [path, record] : devices_) {
        if (record.linked) {
            linkLost(record, Disconnected());
        } else if (record.connecting) {
            record.connecting = false;
            auto peripheral = record.peripheral;
            report([this, peripheral](CentralDelegate& d) {
                d.centralDidFailToConnectPeripheral(central_, peripheral,
                                                    Error{ErrorCode::kPeripheralDisconnected, "the radio went off"});
            });
        }
    }
}

void BlueZClient::dropLinksOffAdapter()
{
    const std::string* adapter = currentAdapter();
    // Links that updateState() has already ended are no longer marked as linked, so they are not
    // reported twice.
    for (auto& [path, record] : devices_)
        if (record.linked && (!adapter || record.adapter != *adapter))
            linkLost(record, Disconnected());
}

void BlueZClient::startDiscovery()
{
    const std::string* adapter = currentAdapter();
    // With no adapter or no power nothing is sent; scanning_ stays set and updateState() calls
    // here again when the radio comes on.
    if (!adapter || state_ != RadioState::PoweredOn)
        return;
    const std::string path = *adapter;
    std::vector<std::string> uuids;
    // Without a service list the UUIDs entry goes out empty.
    if (scanServices_)
        for (const auto& uuid : *scanServices_)
            uuids.push_back(Uuid(uuid).Text());
    GVariantBuilder filter;
    g_variant_builder_init(&filter, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&filter, "{sv}", "UUIDs", StringsArgument(uuids));
    g_variant_builder_add(&filter, "{sv}", "Transport", g_variant_new_string("le"));
    g_variant_builder_add(&filter, "{sv}", "DuplicateData", g_variant_new_boolean(allowDuplicates_));
    // The filter is sent even when discovery already runs, so a second scan() with other services
    // changes the running one without a restart. A refusal is only logged, because
    // reportSighting() checks the services itself.
    call(path, kAdapter, "SetDiscoveryFilter", g_variant_new("(@a{sv})", g_variant_builder_end(&filter)), nullptr,
         [](GVariant*, const GError* error) {
             if (error)
                 Log("the scan's filter was refused: " + ErrorFrom(error).message);
         });
    if (discovering_)
        return;
    discovering_ = true;
    call(path, kAdapter, "StartDiscovery", nullptr, nullptr, [](GVariant*, const GError* error) {
        if (error)
            Log("the scan did not start: " + ErrorFrom(error).message);
    });
}

void BlueZClient::reportSighting(const std::string& path, DeviceRecord& device)
{
    const std::string* adapter = currentAdapter();
    // A device seen by an adapter other than the serving one is not reported, as its links would
    // run over the wrong radio.
    if (!scanning_ || state_ != RadioState::PoweredOn || !adapter || device.adapter != *adapter)
        return;
    // One wanted service among those the device lists is enough. Asking for A and B reports a
    // device that has only B.
    if (scanServices_ && std::none_of(scanServices_->begin(), scanServices_->end(), [&](const Uuid& uuid) {
            return std::find(device.uuids.begin(), device.uuids.end(), uuid) != device.uuids.end();
        }))
        return;
    // The path is recorded only after the filters above, so a device whose matching UUID arrives
    // in a later signal is still reported then. Without duplicates, three sightings of one device
    // give a single report; with them, three.
    if (!reported_.insert(path).second && !allowDuplicates_)
        return;
    AdvertisementData advertisement;
    if (std::string name = device.peripheral->name(); !name.empty())
        advertisement.localName = name;
    advertisement.manufacturerData = device.manufacturerData;
    auto peripheral = device.peripheral;
    const int rssi = peripheral->rssi();
    report([this, peripheral, advertisement, rssi](CentralDelegate& d) {
        d.centralDidDiscoverPeripheral(central_, peripheral, advertisement, rssi);
    });
}

// Reached from the Connected property or from the reply to Connect, in whichever order they come.
// The first one clears connecting, and the other then sees that there is nothing left to do.
// Resetting disconnectAsked keeps an earlier cancel from hiding the error of a later loss.
void BlueZClient::linkMade(DeviceRecord& device)
{
    device.connecting = false;
    device.linked = true;
    device.disconnectAsked = false;
    device.peripheral->setConnected(true);
    auto peripheral = device.peripheral;
    report([this, peripheral](CentralDelegate& d) { d.centralDidConnectPeripheral(central_, peripheral); });
}

void BlueZClient::linkLost(DeviceRecord& device, OptionalError error)
{
    // The link is marked as gone before any handler runs, so what they look up already shows it as
    // lost.
    device.linked = false;
    device.servicesWanted.reset();
    // Takes the daemon's view, not plain false: when it refuses a disconnect, the link ends here
    // although the device is still connected.
    device.peripheral->setConnected(device.connected);
    // Every request still waiting hears first, in the order it was made.
    auto pending = std::move(device.pending);
    // A moved-from map has no guaranteed content, hence the clear. The handlers run from the local
    // copy, so nothing they cause can change the map being walked.
    device.pending.clear();
    for (auto& [id, failed] : pending)
        failed(Disconnected());
    auto peripheral = device.peripheral;
    report([this, peripheral, error](CentralDelegate& d) {
        d.centralDidDisconnectPeripheral(central_, peripheral, error);
    });
}

void BlueZClient::answerServices(const std::string& path, DeviceRecord& device)
{
    const auto wanted = *device.servicesWanted;
    // Cleared once taken, so a further ServicesResolved does not answer the same request again.
    device.servicesWanted.reset();
    // Starts from the services the peripheral already has and adds what is new, so results build
    // up: discovering A and then B leaves both, and asking for A twice does not list it twice.
    std::vector<std::shared_ptr<Service>> found = device.peripheral->services();
    for (const auto& [servicePath, record] : services_)
        if (record.device == path && Wanted(wanted, record.object->uuid()) &&
            std::find(found.begin(), found.end(), record.object) == found.end())
            found.push_back(record.object);
    device.peripheral->setServices(std::move(found));
    reportTo(*device.peripheral,
             [](PeripheralDelegate& d, Peripheral& p) { d.peripheralDidDiscoverServices(p, std::nullopt); });
}

// ---------------------------------------------------------------- look-ups and reports

std::shared_ptr<BlueZPeripheral> BlueZClient::peripheralFor(const std::string& address)
{
    // The identifier comes from the address, so one address leads to one peripheral object for as
    // long as the client lives, whatever path the device has. The peripheral gets only a weak
    // reference back, since the client owns it and a strong one would form a cycle.
    const Uuid identifier = IdentifierForAddress(address);
    auto& peripheral = peripherals_[identifier];
    if (!peripheral)
        peripheral = std::make_shared<BlueZPeripheral>(identifier, weak_from_this());
    return peripheral;
}

std::shared_ptr<BlueZPeripheral> BlueZClient::known(const Uuid& identifier) const
{
    // Also finds peripherals whose device the daemon has since dropped, which lets a request on
    // one still be answered with an error.
    auto found = peripherals_.find(identifier);
    return found == peripherals_.end() ? nullptr : found->second;
}

std::shared_ptr<BlueZPeripheral> BlueZClient::ours(const PeripheralPtr& peripheral) const
{
    // The cast gives null both for a null pointer and for a peripheral of another class; callers
    // then return without an event.
    auto found = std::dynamic_pointer_cast<BlueZPeripheral>(peripheral);
    if (!found)
        Log("a peripheral of another radio is ignored");
    return found;
}

std::string BlueZClient::pathOf(const Uuid& identifier) const
{
    // A search through the records, as the map is keyed by path. The empty result for an unknown
    // device can be passed straight to device(), which then gives null.
    for (const auto& [path, record] : devices_)
        if (record.peripheral->identifier() == identifier)
            return path;
    return {};
}

bool BlueZClient::linked(const Uuid& identifier)
{
    const DeviceRecord* record = device(pathOf(identifier));
    return record && record->linked;
}

BlueZClient::DeviceRecord* BlueZClient::device(const std::string& path)
{
    // The pointer is into devices_ and holds only until that entry is erased. Callbacks that run
    // later therefore capture the path and ask again.
    auto found = devices_.find(path);
    return found == devices_.end() ? nullptr : &found->second;
}

std::string BlueZClient::pathOf(const Service* service) const
{
    // The pointer is only compared, not followed, so a null or foreign service simply gives no
    // path. The two overloads below work alike.
    for (const auto& [path, record] : services_)
        if (record.object.get() == service)
            return path;
    return {};
}

std::string BlueZClient::pathOf(const Characteristic* characteristic) const
{
    for (const auto& [path, record] : characteristics_)
        if (record.object.get() == characteristic)
            return path;
    return {};
}

std::string BlueZClient::pathOf(const Descriptor* descriptor) const
{
    for (const auto& [path, record] : descriptors_)
        if (record.object.get() == descriptor)
            return path;
    return {};
}

std::string BlueZClient::deviceOfCharacteristic(const std::string& path) const
{
    // Goes from the characteristic to its service and from there to the device. Either record may
    // already be gone, as the daemon removes objects one by one, and the result is then empty.
    auto characteristic = characteristics_.find(path);
    if (characteristic == characteristics_.end())
        return {};
    auto service = services_.find(characteristic->second.service);
    return service == services_.end() ? std::string() : service->second.device;
}

void BlueZClient::report(const std::function<void(CentralDelegate&)>& event)
{
    // The delegate is read once, so the test and the call use the same pointer even if
    // setDelegate() changes it meanwhile.
    if (CentralDelegate* delegate = delegate_; delegate && !stopping_)
        event(*delegate);
}

void BlueZClient::reportTo(BlueZPeripheral& peripheral,
                           const std::function<void(PeripheralDelegate&, Peripheral&)>& event)
{
    if (stopping_)
        return;
    if (auto delegate = peripheral.delegate())
        event(*delegate, peripheral);
}

// ---------------------------------------------------------------- the central's requests

void BlueZClient::scan(std::optional<std::vector<Uuid>> services, bool allowDuplicates)
{
    post([this, services = std::move(services), allowDuplicates] {
        // The request is recorded even when the radio is off, so it can start later. Clearing
        // reported_ lets a new scan report devices that the previous one already gave.
        scanning_ = true;
        scanServices_ = services;
        allowDuplicates_ = allowDuplicates;
        reported_.clear();
        startDiscovery();
    });
}

void BlueZClient::stopScan()
{
    post([this] {
        // Cleared before the early return, so a scan that was still waiting for the radio does not
        // start later.
        scanning_ = false;
        const std::string* adapter = currentAdapter();
        if (!discovering_ || !adapter)
            return;
        discovering_ = false;
        call(*adapter, kAdapter, "StopDiscovery", nullptr, nullptr, [](GVariant*, const GError* error) {
            if (error)
                Log("the scan did not stop: " + ErrorFrom(error).message);
        });
    });
}

void BlueZClient::connect(const PeripheralPtr& peripheral)
{
    auto target = ours(peripheral);
    if (!target)
        return;
    post([this, target] {
        const std::string path = pathOf(target->identifier());
        DeviceRecord* record = device(path);
        // A device the daemon does not know, or no radio: never answered, as one out of range.
        if (!record || state_ != RadioState::PoweredOn || record->linked || record->connecting)
            return;
        // Set before the call, because the Connected signal may arrive ahead of the reply and
        // deviceChanged() makes the link only when this is set.
        record->connecting = true;
        call(path, kDevice, "Connect", nullptr, nullptr, [this, path](GVariant*, const GError* error) {
            DeviceRecord* now = device(path);
            if (!now || !now->connecting)
                return; // withdrawn, or gone and told
            if (!error) {
                // A device that was already connected sends no Connected change, so the link is
                // made from the reply.
                if (now->connected)
                    linkMade(*now);
                return; // made when the daemon says it is connected
            }
            // A call that runs into the timeout ends here too, as a failure to connect.
            now->connecting = false;
            auto refused = now->peripheral;
            const Error failure = ErrorFrom(error);
            report([this, refused, failure](CentralDelegate& d) {
                d.centralDidFailToConnectPeripheral(central_, refused, failure);
            });
        });
    });
}

void BlueZClient::cancelConnection(const PeripheralPtr& peripheral)
{
    auto target = ours(peripheral);
    if (!target)
        return;
    post([this, target] {
        const std::string path = pathOf(target->identifier());
        DeviceRecord* record = device(path);
        if (!record || (!record->connecting && !record->linked))
            return;
        // Remembered because an attempt that is withdrawn ends without an event: with connecting
        // cleared, the reply to Connect says nothing and neither does the one below.
        const bool withdrawn = record->connecting;
        record->connecting = false;
        // Makes deviceChanged() report the coming loss without an error.
        record->disconnectAsked = true;
        // Disconnect also withdraws a connection the daemon is still making.
        call(path, kDevice, "Disconnect", nullptr, nullptr, [this, path, withdrawn](GVariant*, const GError* error) {
            DeviceRecord* now = device(path);
            if (withdrawn || !now || !now->linked)
                return;
            if (error)
                Log("the daemon refused to disconnect: " + ErrorFrom(error).message);
            // If the Connected signal came first, the link is already gone and the test above has
            // returned. If it is still to come, nothing is done now and the signal ends the link.
            // A refusal ends it at once, so the owner is not left waiting for a disconnect that
            // will not happen.
            if (error || !now->connected)
                linkLost(*now, std::nullopt);
        });
    });
}

void BlueZClient::retrieve(std::vector<Uuid> identifiers)
{
    post([this, identifiers = std::move(identifiers)] {
        std::vector<PeripheralPtr> found;
        // The result follows the order asked for and leaves out devices the daemon does not have
        // now. The list is reported even when it is empty.
        for (const auto& identifier : identifiers)
            if (!pathOf(identifier).empty())
                found.push_back(known(identifier));
        report([this, found](CentralDelegate& d) { d.centralDidRetrievePeripherals(central_, found); });
    });
}

void BlueZClient::retrieveConnected()
{
    post([this] {
        std::vector<PeripheralPtr> found;
        const std::string* adapter = currentAdapter();
        for (const auto& [path, record] : devices_)
            if (record.connected && adapter && record.adapter == *adapter)
                found.push_back(record.peripheral);
        report([this, found](CentralDelegate& d) { d.centralDidRetrieveConnectedPeripherals(central_, found); });
    });
}

// ---------------------------------------------------------------- the peripherals' requests

void BlueZClient::discoverServices(Uuid identifier, std::optional<std::vector<Uuid>> uuids)
{
    post([this, identifier, uuids = std::move(uuids)] {
        const std::string path = pathOf(identifier);
        DeviceRecord* record = device(path);
        if (!record || !record->linked) {
            if (auto peripheral = known(identifier))
                reportTo(*peripheral, [](PeripheralDelegate& d, Peripheral& p) {
                    d.peripheralDidDiscoverServices(p, NotConnected());
                });
            return;
        }
        // Stored first and answered at once when the services are already resolved; otherwise
        // deviceChanged() answers when the daemon reports them. A second request made before that
        // replaces the first, and one answer follows.
        record->servicesWanted = uuids;
        if (record->servicesResolved)
            answerServices(path, *record);
    });
}

void BlueZClient::discoverIncludedServices(Uuid identifier, std::optional<std::vector<Uuid>>,
                                           std::shared_ptr<Service> service)
{
    // The daemon resolves included services into services of their own; none is nested here.
    post([this, identifier, service] {
        // Reports success with the service unchanged.
        if (auto peripheral = known(identifier))
            reportTo(*peripheral, [service](PeripheralDelegate& d, Peripheral& p) {
                d.peripheralDidDiscoverIncludedServices(p, service, std::nullopt);
            });
    });
}

void BlueZClient::discoverCharacteristics(Uuid identifier, std::optional<std::vector<Uuid>> uuids,
                                          std::shared_ptr<Service> service)
{
    post([this, identifier, uuids = std::move(uuids), service] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        // Works from the mirrored tree, so no call goes out and the answer comes in the same step.
        // For a service that is no longer known the path is empty, nothing is added and the error
        // is passed on.
        const std::string path = pathOf(service.get());
        OptionalError error;
        if (path.empty())
            error = UnknownObject();
        for (const auto& [characteristicPath, record] : characteristics_)
            if (!path.empty() && record.service == path && Wanted(uuids, record.object->uuid()))
                service->addCharacteristic(record.object);
        reportTo(*peripheral, [service, error](PeripheralDelegate& d, Peripheral& p) {
            d.peripheralDidDiscoverCharacteristics(p, service, error);
        });
    });
}

void BlueZClient::discoverDescriptors(Uuid identifier, std::shared_ptr<Characteristic> characteristic)
{
    post([this, identifier, characteristic] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        const std::string path = pathOf(characteristic.get());
        // What the characteristic already holds is skipped below, so a repeated discovery does not
        // list a descriptor twice.
        const std::vector<std::shared_ptr<Descriptor>> held = characteristic->descriptors();
        for (const auto& [descriptorPath, record] : descriptors_)
            if (!path.empty() && record.characteristic == path &&
                std::find(held.begin(), held.end(), record.object) == held.end())
                characteristic->addDescriptor(record.object);
        const OptionalError error = path.empty() ? OptionalError{UnknownObject()} : std::nullopt;
        reportTo(*peripheral, [characteristic, error](PeripheralDelegate& d, Peripheral& p) {
            d.peripheralDidDiscoverDescriptors(p, characteristic, error);
        });
    });
}

void BlueZClient::readValue(Uuid identifier, std::shared_ptr<Characteristic> characteristic)
{
    post([this, identifier, characteristic] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        // The early checks and request() share this handler, so a failure reaches the delegate
        // through the same method as a value.
        auto failed = [this, peripheral, characteristic](const Error& error) {
            reportTo(*peripheral, [characteristic, error](PeripheralDelegate& d, Peripheral& p) {
                d.peripheralDidUpdateValue(p, characteristic, error);
            });
        };
        // The link is checked before the attribute, so a lost device gives NotConnected() even
        // when its characteristics are gone from the maps as well.
        if (!linked(identifier))
            return failed(NotConnected());
        const std::string path = pathOf(characteristic.get());
        if (path.empty())
            return failed(UnknownObject());
        request(
            pathOf(identifier), path, kGattCharacteristic, "ReadValue", g_variant_new("(@a{sv})", Options()),
            G_VARIANT_TYPE("(ay)"),
            [this, peripheral, characteristic, failed](GVariant* reply) {
                const Variant bytes(g_variant_get_child_value(reply, 0));
                auto value = ReadBytes(bytes.get());
                if (!value || value->size() > kMaxAttributeValue) {
                    Log("a value read over 512 bytes is refused");
                    return failed(TooLong());
                }
                // Stored before the report, so the delegate finds the new value on the
                // characteristic. A value refused above leaves the old one in place.
                characteristic->setValue(*value);
                reportTo(*peripheral, [characteristic](PeripheralDelegate& d, Peripheral& p) {
                    d.peripheralDidUpdateValue(p, characteristic, std::nullopt);
                });
            },
            failed);
    });
}

void BlueZClient::readValue(Uuid identifier, std::shared_ptr<Descriptor> descriptor)
{
    post([this, identifier, descriptor] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        auto failed = [this, peripheral, descriptor](const Error& error) {
            reportTo(*peripheral, [descriptor, error](PeripheralDelegate& d, Peripheral& p) {
                d.peripheralDidUpdateDescriptorValue(p, descriptor, error);
            });
        };
        if (!linked(identifier))
            return failed(NotConnected());
        const std::string path = pathOf(descriptor.get());
        if (path.empty())
            return failed(UnknownObject());
        request(
            pathOf(identifier), path, kGattDescriptor, "ReadValue", g_variant_new("(@a{sv})", Options()),
            G_VARIANT_TYPE("(ay)"),
            [this, peripheral, descriptor, failed](GVariant* reply) {
                const Variant bytes(g_variant_get_child_value(reply, 0));
                auto value = ReadBytes(bytes.get());
                // The limit is the same as for characteristics, and a refused value leaves the
                // descriptor as it was.
                if (!value || value->size() > kMaxAttributeValue)
                    return failed(TooLong());
                descriptor->setValue(*value);
                reportTo(*peripheral, [descriptor](PeripheralDelegate& d, Peripheral& p) {
                    d.peripheralDidUpdateDescriptorValue(p, descriptor, std::nullopt);
                });
            },
            failed);
    });
}

void BlueZClient::writeValue(Uuid identifier, Bytes data, std::shared_ptr<Characteristic> characteristic,
                             WriteType type)
{
    post([this, identifier, data = std::move(data), characteristic, type] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        // A confirmed write goes out as "request" through request(), so the delegate hears its
        // end, also when the link is lost. An unconfirmed one goes out as "command" by a plain
        // call; it is not listed as pending and its failure is only logged.
        const bool confirmed = type == WriteType::WithResponse;
        auto failed = [this, peripheral, characteristic, confirmed](const Error& error) {
            if (!confirmed) {
                Log("a write without response failed: " + error.message);
                return;
            }
            reportTo(*peripheral, [characteristic, error](PeripheralDelegate& d, Peripheral& p) {
                d.peripheralDidWriteValue(p, characteristic, error);
            });
        };
        if (!linked(identifier))
            return failed(NotConnected());
        const std::string path = pathOf(characteristic.get());
        if (path.empty())
            return failed(UnknownObject());
        // Checked before the arguments are built, so no variant is left to release on this path.
        if (data.size() > kMaxAttributeValue)
            return failed(TooLong());
        // The floating result is taken over by call(), or released by request() when the link is
        // gone.
        GVariant* arguments =
            g_variant_new("(@ay@a{sv})", BytesArgument(data), Options(confirmed ? "request" : "command"));
        if (!confirmed) {
            call(path, kGattCharacteristic, "WriteValue", arguments, nullptr, [failed](GVariant*, const GError* error) {
                if (error)
                    failed(ErrorFrom(error));
            });
            return;
        }
        request(
            pathOf(identifier), path, kGattCharacteristic, "WriteValue", arguments, nullptr,
            [this, peripheral, characteristic](GVariant*) {
                reportTo(*peripheral, [characteristic](PeripheralDelegate& d, Peripheral& p) {
                    d.peripheralDidWriteValue(p, characteristic, std::nullopt);
                });
            },
            failed);
    });
}

void BlueZClient::writeValue(Uuid identifier, Bytes data, std::shared_ptr<Descriptor> descriptor)
{
    post([this, identifier, data = std::move(data), descriptor] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        auto failed = [this, peripheral, descriptor](const Error& error) {
            reportTo(*peripheral, [descriptor, error](PeripheralDelegate& d, Peripheral& p) {
                d.peripheralDidWriteDescriptorValue(p, descriptor, error);
            });
        };
        if (!linked(identifier))
            return failed(NotConnected());
        const std::string path = pathOf(descriptor.get());
        if (path.empty())
            return failed(UnknownObject());
        if (data.size() > kMaxAttributeValue)
            return failed(TooLong());
        request(
            pathOf(identifier), path, kGattDescriptor, "WriteValue",
            g_variant_new("(@ay@a{sv})", BytesArgument(data), Options()), nullptr,
            [this, peripheral, descriptor, data](GVariant*) {
                // The written value is stored once the daemon has accepted it. After a
                // characteristic's write above, the stored value is left alone.
                descriptor->setValue(data);
                reportTo(*peripheral, [descriptor](PeripheralDelegate& d, Peripheral& p) {
                    d.peripheralDidWriteDescriptorValue(p, descriptor, std::nullopt);
                });
            },
            failed);
    });
}

void BlueZClient::setNotifyValue(Uuid identifier, bool enabled, std::shared_ptr<Characteristic> characteristic)
{
    post([this, identifier, enabled, characteristic] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        auto failed = [this, peripheral, characteristic](const Error& error) {
            reportTo(*peripheral, [characteristic, error](PeripheralDelegate& d, Peripheral& p) {
                d.peripheralDidUpdateNotificationState(p, characteristic, error);
            });
        };
        if (!linked(identifier))
            return failed(NotConnected());
        const std::string path = pathOf(characteristic.get());
        if (path.empty())
            return failed(UnknownObject());
        request(
            pathOf(identifier), path, kGattCharacteristic, enabled ? "StartNotify" : "StopNotify", nullptr, nullptr,
            [this, peripheral, characteristic, enabled](GVariant*) {
                // Set from the reply as well as from the Notifying property, so the delegate sees
                // the new setting whichever arrives first.
                characteristic->setNotifying(enabled);
                reportTo(*peripheral, [characteristic](PeripheralDelegate& d, Peripheral& p) {
                    d.peripheralDidUpdateNotificationState(p, characteristic, std::nullopt);
                });
            },
            failed);
    });
}

// The daemon reads no signal strength of a link: the last one advertised answers.
void BlueZClient::readRSSI(Uuid identifier)
{
    post([this, identifier] {
        auto peripheral = known(identifier);
        if (!peripheral)
            return;
        // No call is made, so this answers without a link too; only a peripheral that has had no
        // signal strength yet gives an error.
        const OptionalError error = peripheral->lastRSSI()
                                        ? std::nullopt
                                        : OptionalError{Error{ErrorCode::kUnknown, "no signal strength seen yet"}};
        reportTo(*peripheral, [error](PeripheralDelegate& d, Peripheral& p) { d.peripheralDidUpdateRSSI(p, error); });
    });
}

} // namespace Platform::Bluetooth::BlueZ
