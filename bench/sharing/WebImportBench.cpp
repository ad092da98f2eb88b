// Receiving an upload over loopback, in bytes per second, at two sizes: the rate holds
// when the song grows (the body streams to its file once, nothing scans it again).

#include "libWebServerCode/Sources/WebImport.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each iteration posts one song to a real server over loopback and waits for the reply; emptying
// the songs folder happens between iterations with the timing paused.
void BM_WebImportUpload(benchmark::State& state)
{
    Platform::VirtualClock clock;
    Platform::NotificationCenter notices;
    const fs::path home = fs::temp_directory_path() / ("tonewell-webimport-bench-" + std::to_string(::getpid()));
    WebImportSetup setup;
    setup.webRoot = home / "webroot";
    setup.resources = home;
    setup.interfaces = Platform::NetworkInterfaces(
        [] {
            return std::vector<Platform::NetworkInterface>{{"eth0", true, false, "127.0.0.1"}};
        },
        home);
    // Port 0 lets the system pick a free port, so the client asks the started server for the
    // number.
    setup.port = 0;
    WebImport server(notices, setup);
    if (!server.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    const std::string root = "/" + server.accessCode() + "/";
    // The argument counts mebibytes: 16 << 20 is 16,777,216 bytes, built once so that filling it
    // isn't timed.
    const std::string song(static_cast<std::size_t>(state.range(0)) << 20, '\x5a');
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(60, 0);
    for (auto _ : state) {
        const auto result = client.Post(root, httplib::MultipartFormDataItems{{"song", song, "Song.mp3", ""}});
        if (!result || result->status != 200) {
            state.SkipWithError("the upload failed");
            break;
        }
        // Untimed: the work queued on the virtual clock runs, then the received files go, so
        // uploads don't pile up on the disk.
        state.PauseTiming();
        clock.runPending();
        for (const auto& entry : fs::directory_iterator(setup.webRoot / "songs"))
            fs::remove(entry.path());
        state.ResumeTiming();
    }
    // Counts the song's bytes alone, without the multipart framing around them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(song.size()));
    server.stop();
    fs::remove_all(home);
}

} // namespace

// Wall-clock time, because the benchmark thread's CPU time would leave out its waiting for the
// server.
BENCHMARK(BM_WebImportUpload)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
