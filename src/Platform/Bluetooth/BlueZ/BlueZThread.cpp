/*
 * Runs a GLib main loop on a worker thread and feeds it work as sources on its context. Begin, the
 * loop, end and the final drain follow one another on that thread, and stop() frees the loop and
 * context only after joining it.
 */
#include "Platform/Bluetooth/BlueZ/BlueZThread.h"

#include <memory>

namespace Platform::Bluetooth::BlueZ {

namespace {

gboolean RunWork(gpointer data)
{
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void FreeWork(gpointer data) { delete static_cast<std::function<void()>*>(data); }

} // namespace

BlueZThread::BlueZThread(std::function<void()> begin, std::function<void()> end)
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE))
{
    worker_ = std::thread([this, begin = std::move(begin), end = std::move(end)] { run(begin, end); });
}

void BlueZThread::run(const std::function<void()>& begin, const std::function<void()>& end)
{
    g_main_context_push_thread_default(context_);
    begin();
    g_main_loop_run(loop_);
    end();
    // Cancelled calls and closed subscriptions still owe their callbacks a run, which frees
    // what they hold.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
}

void BlueZThread::post(std::function<void()> work)
{
    GSource* source = g_idle_source_new();
    // Idle sources start at a lower priority; at the default one, posted work does not wait behind
    // a steady flow of D-Bus events.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    // The source owns this heap copy, and FreeWork deletes it with the source, whether or not it
    // ran.
    g_source_set_callback(source, RunWork, new std::function<void()>(std::move(work)), FreeWork);
    g_source_attach(source, context_);
    g_source_unref(source);
}

void BlueZThread::stop()
{
    if (stopped_.exchange(true))
        return;
    // Quitting is posted rather than called directly, because a quit that came before
    // g_main_loop_run, while begin was still at work, would be lost and the join would never
    // return.
    post([this] { g_main_loop_quit(loop_); });
    if (worker_.joinable())
        worker_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

} // namespace Platform::Bluetooth::BlueZ
