/*
 * Asks the bus one question, whether org.bluez has an owner, and waits for the answer in the
 * calling thread. AskForDaemon starts the connection, Connected sends the call and Answered reads
 * the reply, all on a private context that only this function runs. They share one Question on the
 * stack, where the first answer or failure stands. Before it goes, everything started is cancelled
 * and its callbacks are run.
 */
#include "Platform/Bluetooth/BlueZ/BlueZPresence.h"

#include <gio/gio.h>

#include <optional>

namespace Platform::Bluetooth::BlueZ {

namespace {

// One question on a private context: connect, then ask whether the name has an owner.
struct Question {
    GCancellable* cancellable = g_cancellable_new();
    GDBusConnection* connection = nullptr;
    std::optional<Presence> answer;
    // Calls started whose callback has not yet run. Each callback holds a bare pointer to this
    // object, so it may not be destroyed until the count is zero.
    int outstanding = 0;

    ~Question()
    {
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_object_unref(cancellable);
    }

    // Only the first outcome is kept, so the cancellations that follow a timeout do not overwrite
    // its reason.
    void fail(const char* what, const GError* error)
    {
        if (!answer)
            answer = Presence{false, std::string(what) + (error ? std::string(": ") + error->message : "")};
    }
};

void Answered(GObject* source, GAsyncResult* result, gpointer data)
{
    auto* question = static_cast<Question*>(data);
    --question->outstanding;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        question->fail("the bus did not answer", error);
    } else {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
        if (!question->answer)
            question->answer = owned ? Presence{true, {}} : Presence{false, "org.bluez has no owner on the bus"};
    }
    if (error)
        g_error_free(error);
}

void Connected(GObject*, GAsyncResult* result, gpointer data)
{
    auto* question = static_cast<Question*>(data);
    // Counted down before anything else and up again only if the next call starts, so a failed
    // connection leaves nothing to wait for.
    --question->outstanding;
    GError* error = nullptr;
    question->connection = g_dbus_connection_new_for_address_finish(result, &error);
    if (!question->connection) {
        question->fail("the bus cannot be reached", error);
        g_error_free(error);
        return;
    }
    // This can also run after the cancel, if the connection was made just in time; the call then
    // ends as cancelled, and the count keeps the final loop waiting for it.
    ++question->outstanding;
    g_dbus_connection_call(question->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", "org.bluez"),
                           G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, question->cancellable, Answered,
                           question);
}

} // namespace

Presence AskForDaemon(const std::string& busAddress, std::chrono::milliseconds deadline)
{
    // GIO delivers callbacks to the context that is the thread's default when a call starts, so it
    // is pushed before any call and the caller's own context is never run.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    Presence presence;
    {
        Question question;
        std::string address = busAddress;
        if (address.empty()) {
            GError* error = nullptr;
            gchar* found = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
            if (found) {
                address = found;
                g_free(found);
            } else {
                question.fail("the system bus has no address", error);
                g_error_free(error);
            }
        }
        // A failed address lookup has already set the answer; nothing is started then, and both
        // loops below are passed over.
        if (!question.answer) {
            ++question.outstanding;
            g_dbus_connection_new_for_address(
                address.c_str(),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, question.cancellable, Connected, &question);
        }
        // The monotonic clock counts microseconds: a deadline of 2000 ms becomes 2,000,000.
        // Changes to the wall clock do not move it.
        const gint64 end = g_get_monotonic_time() + static_cast<gint64>(deadline.count()) * 1000;
        while (!question.answer && g_get_monotonic_time() < end) {
            // The iteration below blocks until something happens; this 10 ms timer wakes it so
            // that the deadline is checked even on a silent bus.
            GSource* wake = g_timeout_source_new(10);
            g_source_set_callback(
                wake, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
            g_source_attach(wake, context);
            g_main_context_iteration(context, TRUE);
            g_source_destroy(wake);
            g_source_unref(wake);
        }
        if (!question.answer)
            question.fail("the bus gave no answer in time", nullptr);
        // What was started is told it is cancelled before the question goes.
        g_cancellable_cancel(question.cancellable);
        // No deadline applies here: the cancelled calls still have to report, and leaving sooner
        // would let them write to a Question that is gone.
        while (question.outstanding > 0)
            g_main_context_iteration(context, TRUE);
        // Every path has set an answer by now. The block then ends the Question, closing its
        // connection while the context is still in place.
        presence = *question.answer;
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return presence;
}

} // namespace Platform::Bluetooth::BlueZ
