// The project browser's export menu: the targets this machine can serve, in the menu's
// order, each leading to its render.

#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Recorder/RecorderBrowser.h"

namespace {

// One row of the export menu: the title shown, the member function it runs, and whether that
// target needs an M4A of the mix.
struct Method {
    const char* title;
    void (RecorderBrowser::*action)();
    bool needsM4A;
};

constexpr Method kMethods[] = {
    {"File Sharing", &RecorderBrowser::doExportFileSharing, false},
    {"E-mail", &RecorderBrowser::doExportEmail, true},
    {"Song", &RecorderBrowser::doMixdown, false},
    {"FTP", &RecorderBrowser::doExportFtp, false},
    {"SoundCloud", &RecorderBrowser::doExportSoundCloud, true},
};

} // namespace

std::vector<std::string> RecorderBrowser::exportMethods() const
{
    const bool m4a = IRecorderEngine::shared().mixExportFacts().m4aEncoding;
    std::vector<std::string> titles;
    // Without M4A encoding the menu is File Sharing, Song and FTP, so index 1 means Song there but
    // E-mail in the full menu.
    for (const auto& method : kMethods)
        if (m4a || !method.needsM4A)
            titles.emplace_back(method.title);
    return titles;
}

void RecorderBrowser::onExport()
{
    if (!hasSelection() || task_ != Task::None)
        return;
    stopPreview();
    const auto titles = exportMethods();
    exportSheet_ = Platform::UI::ActionSheet::make(kExportTitle, "Cancel", titles);
    const std::weak_ptr<RecorderBrowser> weak = self();
    // The sheet kept in exportSheet_ stores this callback, so a strong pointer would make the
    // browser hold itself. The titles are copied because the index counts rows of the menu as
    // shown.
    exportSheet_->setClicked([weak, titles](int index) {
        const auto live = weak.lock();
        if (!live)
            return;
        live->exportSheet_.reset();
        if (index < 0 || index >= static_cast<int>(titles.size()))
            return;
        // The answer is matched by title, so the titles in kMethods must differ.
        for (const auto& method : kMethods)
            if (titles[static_cast<std::size_t>(index)] == method.title)
                (live.get()->*method.action)();
    });
    if (view()->window())
        exportSheet_->showFromRect(view()->bounds(), *view());
}
