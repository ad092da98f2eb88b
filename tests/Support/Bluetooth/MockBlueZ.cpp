/*
 * Runs a private D-Bus daemon and a python-dbusmock process that plays org.bluez, so Bluetooth
 * code can be tested without a radio. start() writes the bus configuration, spawns the bus,
 * connects to it and calls startDaemon(), which waits until the mock owns its name and then loads
 * the board's template. The methods that add, change or read things in the mock go through call()
 * on that one connection, so they need a successful start(). The destructor closes the connection,
 * stops the mock before the bus and removes the folder with the socket and logs.
 */
#include "Support/Bluetooth/MockBlueZ.h"

#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Application/Sources/Bluetooth/Services/StompdeckBatteryService.h"
#include "Support/Bluetooth/BoardKey.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace BlueZTesting {

namespace {

using Platform::Bluetooth::Bytes;
using Platform::Bluetooth::Uuid;
namespace Property = Platform::Bluetooth::Property;

constexpr const char* kDbusDaemon = "/usr/bin/dbus-daemon";
// Debian's own interpreter, which the python3-dbusmock package installs into.
constexpr const char* kPython = "/usr/bin/python3";
// The bus and the mock each get this long, so a slow start may take nearly twice as much.
constexpr auto kStartDeadline = std::chrono::seconds(10);

std::string Lower(std::string text)
{
    // tolower() is undefined for a negative char, hence the step through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Writes the property bits as a JSON list of the flag names BlueZ uses: read and notify together
// give ["read","notify"], and no known bit gives [].
std::string Flags(std::uint32_t properties)
{
    std::string flags;
    auto add = [&](std::uint32_t bit, const char* name) {
        if (properties & bit)
            flags += std::string(flags.empty() ? "" : ",") + "\"" + name + "\"";
    };
    add(Property::kRead, "read");
    add(Property::kWriteWithoutResponse, "write-without-response");
    add(Property::kWrite, "write");
    add(Property::kNotify, "notify");
    add(Property::kIndicate, "indicate");
    return "[" + flags + "]";
}

// The board's table as the simulated board holds it, so both radios play the same board.
std::string BoardTable()
{
    const SimulatedStompdeck board(Uuid::FromText("00000000-0000-4000-8000-000000000001"), "Stompdeck", std::nullopt);
    auto characteristic = [&](const Uuid& uuid) {
        // Each uuid asked for must be in the board's table, because `held` is used without a
        // check.
        const auto held = board.peripheral()->tableCharacteristic(uuid);
        return "{\"uuid\":\"" + Lower(uuid.Text()) + "\",\"flags\":" + Flags(held->properties()) + "}";
    };
    std::string vendor;
    // Relies on the characteristics being numbered from 1 to kCharacteristicCount without a gap.
    for (int number = 1; number <= StompdeckProtocol::kCharacteristicCount; ++number)
        vendor += std::string(number > 1 ? "," : "") + characteristic(StompdeckProtocol::CharacteristicUuid(
                                                           static_cast<StompdeckProtocol::Characteristic>(number)));
    const Uuid battery = Uuid::FromText(StompdeckBatteryService::kStompdeckBatteryServiceUUIDString);
    const Uuid level = Uuid::FromText(StompdeckBatteryService::kBatteryCharacteristicUUIDString);
    auto text = [](StompdeckProtocol::Characteristic c) {
        return "\"" + Lower(StompdeckProtocol::CharacteristicUuid(c).Text()) + "\"";
    };
    // Two services, the board's own and the battery's, followed by the uuids that play a special
    // part in the template. Nothing is escaped, which holds as long as only uuids and flag names
    // are put in.
    return "{\"services\":[{\"uuid\":\"" + Lower(StompdeckProtocol::ServiceUuid().Text()) + "\",\"characteristics\":[" +
           vendor + "]},{\"uuid\":\"" + Lower(battery.Text()) + "\",\"characteristics\":[" + characteristic(level) +
           "]}]" + ",\"validation\":" + text(StompdeckProtocol::Characteristic::Validation) +
           ",\"leds\":" + text(StompdeckProtocol::Characteristic::Leds) +
           ",\"ledsStatus\":" + text(StompdeckProtocol::Characteristic::LedsStatus) + "}";
}

std::string KeyHex()
{
    std::string hex;
    const StompdeckProtocol::Code key = *StompdeckProtocol::ParseDeviceKey(kBoardKey);
    for (const std::uint8_t b : key) {
        // Two digits and the terminator; a byte of 10 becomes "0a".
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", b);
        hex += pair;
    }
    return hex;
}

// Starts a program, with one more variable in its environment when one is given; its output
// goes to the log.
int Spawn(std::vector<std::string> args, const std::string& variable, const std::filesystem::path& log)
{
    // These pointers lead into the strings of `args`, which must not change or go away before
    // execve().
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    if (!variable.empty())
        environment.push_back(variable);
    // Filled in a second loop, when `environment` has stopped growing. Growth moves the strings
    // and would leave earlier pointers dangling.
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // Made before the fork: if other threads run, the child may make only async-signal-safe calls
    // until execve(), and allocating memory is not one of them.
    const std::string logPath = log.string();

    const int pid = fork();
    if (pid == 0) {
        // Gone with the test, even when the test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Appending keeps the first mock's output when the daemon is restarted with the same log.
        // If the log cannot be opened, the program runs with the test's own output.
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve() fails. _exit() skips the exit handlers and buffered output the
        // child has copied from the test; 127 is the shell's code for a command that was not
        // found.
        _exit(127);
    }
    return pid;
}

// Does not wait. A true result also reaps the child, after which its pid may be given to another
// process, so callers must forget it.
bool Exited(int pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

// Returns the reason why the mock cannot run, or an empty string when it can. The import is really
// tried, because the interpreter may be there without the package.
std::string MockBlueZ::MissingTools()
{
    if (access(kDbusDaemon, X_OK) != 0)
        return "dbus-daemon is not installed (package dbus-daemon)";
    if (access(kPython, X_OK) != 0 || std::system("/usr/bin/python3 -c 'import dbusmock' >/dev/null 2>&1") != 0)
        return "python3-dbusmock is not installed (package python3-dbusmock)";
    return {};
}

bool MockBlueZ::Required()
{
    const char* ci = std::getenv("CI");
    // Only the exact text "true" counts; an unset variable or "1" gives false.
    return ci && std::string(ci) == "true";
}

MockBlueZ::MockBlueZ()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tonewell-bluez-XXXXXX").string();
    // mkdtemp() writes the real name over the X's in place. On failure `folder_` stays empty,
    // which start() reports.
    if (::mkdtemp(pattern.data()) != nullptr)
        folder_ = pattern;
}

MockBlueZ::~MockBlueZ()
{
    if (connection_) {
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    stopProcess(mockPid_);
    stopProcess(busPid_);
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

void MockBlueZ::stopProcess(int& pid)
{
    // kill() with 0 or -1 would signal the whole process group or every process it may reach. The
    // -1 set at the end also makes a second call, such as the destructor's after stopDaemon(), do
    // nothing.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    // The process has three seconds to end by itself. Then SIGKILL, which cannot be ignored, makes
    // the blocking wait below come to an end. Either way the child is reaped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid = -1;
}

bool MockBlueZ::start(std::string& error, bool refuseObjectListing)
{
    if (folder_.empty()) {
        error = "no temporary folder";
        return false;
    }
    const std::filesystem::path socket = folder_ / "bus";
    address_ = "unix:path=" + socket.string();
    // A session bus of its own, open to every client, unless told otherwise.
    const std::filesystem::path config = folder_ / "bus.conf";
    {
        std::ofstream out(config);
        out << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n  <type>session</type>\n  <listen>"
            << address_
            << "</listen>\n  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n";
        // The bus applies mandatory rules after the default ones, so this denial wins over the
        // general permission. It stops only ObjectManager calls to org.bluez; calls to its other
        // interfaces still pass.
        if (refuseObjectListing)
            out << "  <policy context=\"mandatory\">\n    <deny send_destination=\"org.bluez\""
                   " send_interface=\"org.freedesktop.DBus.ObjectManager\"/>\n  </policy>\n";
        out << "</busconfig>\n";
    }
    // With --nofork the bus stays the direct child, so `busPid_` is the process to watch and stop.
    busPid_ =
        Spawn({kDbusDaemon, "--config-file=" + config.string(), "--nofork", "--nopidfile"}, "", folder_ / "bus.log");
    const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    // The socket file is the sign that the bus is up. An early exit, usually a bad configuration,
    // ends the wait at once.
    while (!std::filesystem::exists(socket)) {
        if (busPid_ < 0 || Exited(busPid_) || std::chrono::steady_clock::now() > deadline) {
            busPid_ = -1;
            error = "dbus-daemon did not start (see " + (folder_ / "bus.log").string() + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    GError* failure = nullptr;
    // The message-bus flag makes GLib send the Hello call, before which a bus accepts nothing
    // else.
    connection_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &failure);
    if (!connection_) {
        error = std::string("the private bus refuses the test: ") + failure->message;
        g_error_free(failure);
        return false;
    }
    return startDaemon(error);
}

// Used by start() and restartDaemon(), so whatever a fresh mock process needs has to be sent from
// here.
bool MockBlueZ::startDaemon(std::string& error)
{
    mockPid_ = Spawn({kPython, "-m", "dbusmock", "--session", "--template", "bluez5"},
                     "DBUS_SESSION_BUS_ADDRESS=" + address_, folder_ / "mock.log");
    const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    for (;;) {
        // This question goes to the bus itself, which can answer before the mock exists. The mock
        // counts as ready only when it owns org.bluez; a call to it before that would fail.
        GVariant* owned = call("/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                               g_variant_new("(s)", "org.bluez"), G_VARIANT_TYPE("(b)"));
        gboolean present = FALSE;
        if (owned) {
            g_variant_get(owned, "(b)", &present);
            g_variant_unref(owned);
        }
        if (present)
            break;
        if (mockPid_ < 0 || Exited(mockPid_) || std::chrono::steady_clock::now() > deadline) {
            mockPid_ = -1;
            error = "the mock did not take org.bluez (see " + (folder_ / "mock.log").string() + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    GVariantBuilder parameters;
    g_variant_builder_init(&parameters, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&parameters, "{sv}", "table", g_variant_new_string(BoardTable().c_str()));
    g_variant_builder_add(&parameters, "{sv}", "key", g_variant_new_string(KeyHex().c_str()));
    // Passing the builder for a{sv} ends and clears it, so it needs no cleanup of its own.
    GVariant* loaded = call("/", "org.freedesktop.DBus.Mock", "AddTemplate",
                            g_variant_new("(sa{sv})", TONEWELL_BOARD_TEMPLATE, &parameters));
    if (!loaded) {
        error = "the board's template did not load (see " + (folder_ / "mock.log").string() + ")";
        return false;
    }
    g_variant_unref(loaded);
    return true;
}

// The bus and `connection_` stay up, so clients see org.bluez lose its owner while their bus lives
// on.
void MockBlueZ::stopDaemon() { stopProcess(mockPid_); }

// Call stopDaemon() first: the new pid replaces `mockPid_`, and a mock still running would no
// longer be stopped.
bool MockBlueZ::restartDaemon(std::string& error) { return startDaemon(error); }

// Returns a reference the caller must release, or null on failure. Floating `arguments` are taken
// over by the call; a null `reply` accepts any type.
GVariant* MockBlueZ::call(const std::string& path, const char* interface, const char* method, GVariant* arguments,
                          const GVariantType* reply)
{
    // Only the exact name means the bus. Longer ones such as org.freedesktop.DBus.Properties go to
    // org.bluez.
    const bool toBus = std::string(interface) == "org.freedesktop.DBus";
    GError* error = nullptr;
    GVariant* answer =
        g_dbus_connection_call_sync(connection_, toBus ? "org.freedesktop.DBus" : "org.bluez", path.c_str(), interface,
                                    method, arguments, reply, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
    if (!answer) {
        // Failed questions to the bus stay quiet, since startDaemon() repeats them until its
        // deadline.
        if (!toBus)
            std::fprintf(stderr, "mock call %s.%s on %s failed: %s\n", interface, method, path.c_str(), error->message);
        g_error_free(error);
    }
    return answer;
}

// Returns the new adapter's object path, or an empty string if the call failed.
std::string MockBlueZ::addAdapter(const std::string& name)
{
    GVariant* path = call("/", "org.bluez.Mock", "AddAdapter", g_variant_new("(ss)", name.c_str(), "tonewell-test"),
                          G_VARIANT_TYPE("(s)"));
    std::string made;
    if (path) {
        const gchar* text = nullptr;
        // "&s" lends a pointer into the variant, so the text is copied before the variant is
        // released.
        g_variant_get(path, "(&s)", &text);
        made = text;
        g_variant_unref(path);
    }
    return made;
}

void MockBlueZ::removeAdapter(const std::string& name)
{
    if (GVariant* done = call("/", "org.bluez.Mock", "RemoveAdapter", g_variant_new("(s)", name.c_str())))
        g_variant_unref(done);
}

void MockBlueZ::setPowered(const std::string& adapterPath, bool powered)
{
    if (GVariant* done = call(adapterPath, "org.freedesktop.DBus.Properties", "Set",
                              g_variant_new("(ssv)", "org.bluez.Adapter1", "Powered", g_variant_new_boolean(powered))))
        g_variant_unref(done);
}

std::string MockBlueZ::addDevice(const std::string& adapter, const std::string& address, const std::string& name)
{
    GVariant* path =
        call("/", "org.bluez.Mock", "AddDevice", g_variant_new("(sss)", adapter.c_str(), address.c_str(), name.c_str()),
             G_VARIANT_TYPE("(s)"));
    std::string made;
    if (path) {
        const gchar* text = nullptr;
        g_variant_get(path, "(&s)", &text);
        made = text;
        g_variant_unref(path);
    }
    return made;
}

// `properties` must be of type a{sv}; "@" puts it in as it is and takes over a floating reference.
void MockBlueZ::updateProperties(const std::string& path, const std::string& interface, GVariant* properties)
{
    if (GVariant* done = call(path, "org.freedesktop.DBus.Mock", "UpdateProperties",
                              g_variant_new("(s@a{sv})", interface.c_str(), properties)))
        g_variant_unref(done);
}

// Sends the bare signal with the given values, where updateProperties() asks the mock to change
// its properties.
void MockBlueZ::signalPropertiesChanged(const std::string& path, const std::string& interface, GVariant* properties)
{
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE("av"));
    g_variant_builder_add(&arguments, "v", g_variant_new_string(interface.c_str()));
    g_variant_builder_add(&arguments, "v", properties);
    // The signal's third argument, the list of invalidated properties, is empty.
    g_variant_builder_add(&arguments, "v", g_variant_new_strv(nullptr, 0));
    GVariantBuilder details;
    g_variant_builder_init(&details, G_VARIANT_TYPE_VARDICT);
    // The call goes to "/", so this detail says which object the signal appears to come from.
    g_variant_builder_add(&details, "{sv}", "path", g_variant_new_object_path(path.c_str()));
    if (GVariant* done = call("/", "org.freedesktop.DBus.Mock", "EmitSignalDetailed",
                              g_variant_new("(sssava{sv})", "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                            "sa{sv}as", &arguments, &details)))
        g_variant_unref(done);
}

std::string MockBlueZ::addBoard(const std::string& adapter, const std::string& address, const std::string& name,
                                int rssi)
{
    // "n" is a signed 16-bit number, hence the cast; `rssi` must lie within -32768 to 32767.
    GVariant* path =
        call("/", "org.tonewell.BoardMock", "AddBoard",
             g_variant_new("(sssn)", adapter.c_str(), address.c_str(), name.c_str(), static_cast<gint16>(rssi)),
             G_VARIANT_TYPE("(o)"));
    std::string made;
    if (path) {
        const gchar* text = nullptr;
        g_variant_get(path, "(&o)", &text);
        made = text;
        g_variant_unref(path);
    }
    return made;
}

void MockBlueZ::removeBoard(const std::string& path)
{
    if (GVariant* done = call("/", "org.tonewell.BoardMock", "RemoveBoard", g_variant_new("(o)", path.c_str())))
        g_variant_unref(done);
}

void MockBlueZ::setFaults(const std::string& path, bool refuseConnect, bool vanishOnWrite, double hangWrites)
{
    if (GVariant* done = call("/", "org.tonewell.BoardMock", "SetFaults",
                              g_variant_new("(obbd)", path.c_str(), refuseConnect, vanishOnWrite, hangWrites)))
        g_variant_unref(done);
}

void MockBlueZ::notify(const std::string& path, const std::string& characteristic, const Bytes& value)
{
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, value.data(), value.size(), 1);
    // The uuid is sent in lower case because BoardTable() gave the template its uuids that way.
    if (GVariant* done = call("/", "org.tonewell.BoardMock", "Notify",
                              g_variant_new("(os@ay)", path.c_str(), Lower(characteristic).c_str(), bytes)))
        g_variant_unref(done);
}

// Gives the writes in the order the mock lists them; a failed call looks the same as no writes.
std::vector<MockBlueZ::Write> MockBlueZ::writes()
{
    std::vector<Write> out;
    GVariant* all = call("/", "org.tonewell.BoardMock", "Writes", nullptr, G_VARIANT_TYPE("(a(says))"));
    if (!all)
        return out;
    GVariantIter* iter = nullptr;
    g_variant_get(all, "(a(says))", &iter);
    const gchar* uuid = nullptr;
    GVariant* bytes = nullptr;
    const gchar* type = nullptr;
    // The two strings are borrowed from `all` and copied into the result before it is released.
    // "@ay" hands over a new reference each round, which must be released each time.
    while (g_variant_iter_next(iter, "(&s@ay&s)", &uuid, &bytes, &type)) {
        gsize length = 0;
        const auto* data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(bytes, &length, 1));
        out.push_back({uuid, Bytes(data, data + length), type});
        g_variant_unref(bytes);
    }
    g_variant_iter_free(iter);
    g_variant_unref(all);
    return out;
}

// Makes writes short enough to compare as text: bytes 01 and FF to characteristic 3 read "3: 01
// FF". A uuid that does not parse or has no number is kept as it is in front of the colon.
std::vector<std::string> MockBlueZ::writesByNumber()
{
    std::vector<std::string> out;
    for (const auto& write : writes()) {
        const auto uuid = Uuid::Parse(write.characteristic);
        const auto number = uuid ? StompdeckProtocol::CharacteristicFor(*uuid) : std::nullopt;
        std::string line = number ? std::to_string(static_cast<int>(*number)) + ":" : write.characteristic + ":";
        for (const std::uint8_t b : write.bytes) {
            // A space, two digits and the terminator.
            char pair[4];
            std::snprintf(pair, sizeof pair, " %02X", b);
            line += pair;
        }
        out.push_back(line);
    }
    return out;
}

} // namespace BlueZTesting
