// Two interface costs against one 30 Hz frame (33 ms): a frame of a flick through a 1,000-row
// table filling a tablet screen (the scroll, the rows it builds and reuses, and the redraw of
// what moved), and loading a 30-control layout and drawing it the first time. Each reports
// the mean and the worst.

#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 30.0;

// Every section reports 1,000 rows. Cells come from the table's reuse queue first, so once the
// screen has filled, a scrolled row mostly costs a text change.
class Rows : public TableViewDataSource {
public:
    int numberOfRowsInSection(TableView&, int) override { return 1000; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("row");
        // The queue gives nothing until a cell of this identifier has been handed back. The new
        // cell carries the same "row" identifier so that a later dequeue can find it.
        if (!cell)
            cell = TableViewCell::make("row");
        // Set on both paths, because a reused cell still shows the text of the row it served
        // before.
        cell->textLabel()->setText("Preset " + std::to_string(path.row));
        return cell;
    }
};

void BM_TableFlickFrame(benchmark::State& state)
{
    // Declared before the window and the table, so it is destroyed after them.
    Platform::VirtualClock clock;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
    window->setRootViewController(std::make_shared<ViewController>());
    auto root = window->rootViewController()->view();
    auto table = TableView::make(root->bounds());
    auto rows = std::make_shared<Rows>();
    root->addSubview(table);
    table->setDataSource(rows);
    ImageContext context(window->bounds().size, 1.0f);
    // The first full draw and its dirty region are used up here, so the timed frames start from a
    // screen already painted.
    Renderer::renderWindow(*window, context.canvas(), window->bounds());
    window->takeDirtyRegion();
    // A finger flicks up the screen, and again whenever the table comes to rest.
    const auto flick = [&] {
        // Past an offset of 20,000 the finger drags down and the table heads back; at or below it
        // the finger drags up. The table therefore turns around near that offset.
        const bool down = table->contentOffset().y > 20000;
        const Point from = root->convertPointTo({500, down ? 200.0f : 600.0f}, nullptr);
        const Point to = root->convertPointTo({500, down ? 600.0f : 200.0f}, nullptr);
        window->touchBegan(0, from);
        // Four moves 10 ms apart each cover a quarter of the path: an upward flick from 600 passes
        // 500, 400, 300 and 200. The last move already lands on the end point, so the finger lifts
        // at full speed.
        for (int i = 1; i <= 4; ++i) {
            clock.advance(0.01);
            const auto step = static_cast<float>(i);
            window->touchMoved(0, {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        }
        window->touchEnded(0, to);
    };
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        // The flick runs inside the timed block, so a frame that starts one also carries the cost
        // of its touches.
        if (!table->isDecelerating())
            flick();
        clock.advance(1.0 / 60.0);
        // Layout comes before the dirty region is taken, so rows placed by this step are drawn in
        // this frame and not the next.
        window->layoutIfPending();
        Renderer::renderWindow(*window, context.canvas(), window->takeDirtyRegion());
    });
}
BENCHMARK(BM_TableFlickFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A layout of 30 controls: buttons with titles and labels under them.
std::filesystem::path writeLayout()
{
    const auto folder = std::filesystem::temp_directory_path() / ("tonewell-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string nodes;
    for (int i = 0; i < 15; ++i) {
        // Eight columns, then a new row: i = 9 gives x = 140 and y = 200, and its label at y = 284
        // sits 4 points below the button.
        const int x = 20 + 120 * (i % 8), y = 40 + 160 * (i / 8);
        nodes += (i ? "," : "") + std::string(R"({"class": "Button", "frame": [)") + std::to_string(x) + ", " +
                 std::to_string(y) + R"(, 80, 80], "title": "Knob", "tag": )" + std::to_string(i) + "}";
        nodes += std::string(R"(, {"class": "Label", "frame": [)") + std::to_string(x) + ", " + std::to_string(y + 84) +
                 R"(, 80, 14], "text": "GAIN", "textAlignment": "center", "fontSize": 11})";
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader looks for it.
    std::ofstream(folder / "Bench30.json")
        << R"({"format": 1, "root": {"class": "View", "frame": [0, 0, 1024, 768], "backgroundColor": [0.2, 0.2, 0.2], "subviews": [)"
        << nodes << "]}}";
    return folder;
}

void BM_LoadAndFirstDrawOf30Controls(benchmark::State& state)
{
    Platform::VirtualClock clock;
    const auto folder = writeLayout();
    LayoutLoader loader({folder}, nullptr, true);
    LayoutLoader::install(&loader);
    ImageContext context({768, 1024}, 1.0f);
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        // A fresh window and controller each time make every iteration build its view tree anew.
        auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
        window->setRootViewController(std::make_shared<ViewController>("Bench30"));
        window->layoutIfPending();
        Renderer::renderWindow(*window, context.canvas(), window->bounds());
        // Fifteen buttons and fifteen labels. Without this check an empty view would pass as a
        // very fast load.
        if (window->rootViewController()->view()->subviews().size() != 30)
            state.SkipWithError("the layout did not load");
    });
    // The installed pointer refers to a local, so it is cleared before the loader goes out of
    // scope.
    LayoutLoader::install(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAndFirstDrawOf30Controls)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
