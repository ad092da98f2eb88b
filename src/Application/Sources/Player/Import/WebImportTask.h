#pragma once
// Runs the Wi-Fi upload server while its progress view is shown: songs uploaded from a
// browser land in the songs folder. Uploads come from any host on the network, so only
// audio files with plain, visible names are taken, and none replaces a file there: a name in
// use gets the next free one ("Song 2.mp3").

#include "Application/Sources/Player/Import/PlayerScreenHost.h"
#include "Application/Sources/Player/Import/ImportTask.h"
#include "libWebServerCode/Sources/IWebImport.h"

#include <functional>
#include <memory>

class WebImportTask final : public ImportTask, private WebImportDelegate {
public:
    using ServerFactory = std::function<std::unique_ptr<IWebImport>()>;

    // `resourcesFolder` holds the upload page's files.
    WebImportTask(const ImportTaskContext& context, PlayerScreenHost& player, ServerFactory makeServer,
                  std::string resourcesFolder);
    ~WebImportTask() override;

    void run() override;
    void abort() override;
    bool startStopServer(bool start);

    const std::string& urlToDisplay() const { return urlToDisplay_; }

private:
    void cleanup();
    void copyPageFiles(const std::string& webRoot) const;
    void visibleWebAddress(const std::string& url) override;
    void transferredSuccessful(const std::string& storedPath, const std::string& uploadedName) override;
    void transferStarts() override;
    void transferEnds() override;
    void transferProgress(float percent) override;

    PlayerScreenHost& player_;
    ServerFactory makeServer_;
    std::string resourcesFolder_;
    std::unique_ptr<IWebImport> webImport_;
    std::string urlToDisplay_;
};
