// What a web page costs the interface through WebKitGTK, on the real clock and the display in
// DISPLAY (run under xvfb-run without one): a new view to its first local page finished (the
// first iteration also starts GTK and the web process), a later local load in the same view,
// and one script's round trip. Each reports the mean and the worst; the budget is a second
// for a page and one display tick for a script.

#include "Platform/UI/WebKit/GtkWebView.h"
#include "Platform/UI/WebKit/WebViewInstaller.h"
#include "Support/BlockTimer.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace Platform::UI;

namespace {

constexpr double kPageBudget = 1.0, kScriptBudget = 1.0 / 60.0;

struct Ended : WebViewDelegate {
    bool ended = false;
    void webViewDidFinishLoad(WebView&) override { ended = true; }
    void didFailLoadWithError(WebView&, const std::string&) override { ended = true; }
};

// The message loop and a local page, for one benchmark. WebKit's data folder is started with
// once per program and stays in the temporary folder for the next run.
struct WebBench {
    juce::ScopedJuceInitialiser_GUI juce;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tonewell-web-bench";
    std::string page;

    WebBench()
    {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "page.html") << "<!DOCTYPE html><title>Bench</title><p>A local page.</p>";
        page = "file://" + (folder / "page.html").string();
        installWebViews({folder / "data", {}, nullptr, {}, false});
    }
    ~WebBench() { WebView::installFactory(nullptr); }

    template <typename Done>
    static void runUntil(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    std::shared_ptr<GtkWebView> view() const { return std::dynamic_pointer_cast<GtkWebView>(WebView::make()); }
    void load(WebView& web, Ended& ended) const
    {
        ended.ended = false;
        web.loadRequest(page);
        runUntil([&] { return ended.ended; });
    }
};

void BM_NewViewToFirstLocalPage(benchmark::State& state)
{
    WebBench bench;
    auto ended = std::make_shared<Ended>();
    Bench::TimeEachIteration(state, kPageBudget, [&] {
        auto web = bench.view();
        if (!web)
            return;
        web->setDelegate(ended);
        bench.load(*web, *ended);
    });
    if (!bench.view())
        state.SkipWithError("WebKit did not start (no X display?)");
}
BENCHMARK(BM_NewViewToFirstLocalPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LaterLocalLoad(benchmark::State& state)
{
    WebBench bench;
    auto web = bench.view();
    if (!web) {
        state.SkipWithError("WebKit did not start (no X display?)");
        return;
    }
    auto ended = std::make_shared<Ended>();
    web->setDelegate(ended);
    bench.load(*web, *ended);
    Bench::TimeEachIteration(state, kPageBudget, [&] { bench.load(*web, *ended); });
}
BENCHMARK(BM_LaterLocalLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ScriptRoundTrip(benchmark::State& state)
{
    WebBench bench;
    auto web = bench.view();
    if (!web) {
        state.SkipWithError("WebKit did not start (no X display?)");
        return;
    }
    auto ended = std::make_shared<Ended>();
    web->setDelegate(ended);
    bench.load(*web, *ended);
    Bench::TimeEachIteration(state, kScriptBudget, [&] {
        std::optional<ScriptResult> answer;
        web->evaluateScript("document.title", [&answer](const ScriptResult& r) { answer = r; });
        WebBench::runUntil([&] { return answer.has_value(); });
    });
}
BENCHMARK(BM_ScriptRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
