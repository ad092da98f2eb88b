// The song player's panel on the main screen: made over the engine's song player, its page
// on the phone's strip with the footer below the presets panel, and a popover on the tablet.

#include "Application/Sources/MainScreen/MainViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/ITunerTools.h"
#include "Application/Sources/Player/Gui/PlayerWebServer.h"
#include "Application/Sources/Presets/WeakMainViewController.h"
#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ResourceRoots.h"

#include <algorithm>

using namespace Platform::UI;

void MainViewController::createPlayer()
{
    ISongPlayer* songs = ITunerTools::shared().filePlayer();
    if (!songs)
        return;
    const auto& folders = IAppServices::shared().folders();
    player = std::make_shared<PlayerViewController>(
        *songs, IAppServices::shared().alerts().sink(),
        PlayerFolders{folders.Documents(), folders.Private() / "converted", folders.Temporary()}, tablet_,
        recorder.get());
    player->setMainViewController(std::make_shared<WeakMainViewController>(self()));
    player->setNotificationCenter(&IAppServices::shared().notifications());
    PlayerImportSources sources;
    std::make_shared<PlayerWebServer>(
        IAppServices::shared().notifications(), IAppServices::shared().userDefaults(),
        PlayerWebServerSetup::OfThisMachine(folders.Private(), folders.Resources() / "webimport",
                                            Platform::UI::generatedResources() / "webimport"))
        ->offerIn(sources);
    player->setImportSources(std::move(sources));
}

void MainViewController::placePlayerView()
{
    if (!player)
        return;
    auto playerView = player->view();
    playerView->setFrame(product_.CGRectUnitArea(6 + (studio_ ? 1 : 0) + (drums_ ? 1 : 0)));
    scroller->addSubview(playerView);
}

// A phone's page; a tablet's panel shows and hides with its popover.
void MainViewController::setPlayerVisible(bool visible)
{
    if (!player || tablet_)
        return;
    const auto root = view();
    player->playerVisible(visible, root->bounds().height());
    // The presets panel shows over the song page, footer included.
    const auto& footer = player->footerView;
    if (!visible || !footer || footer->superview() != root)
        return;
    const auto& children = root->subviews();
    const auto presetsAt = std::find(children.begin(), children.end(), presets->view());
    if (presetsAt != children.end())
        root->insertSubview(footer, static_cast<std::size_t>(presetsAt - children.begin()));
}

void MainViewController::setPlayerFooterHidden(bool hidden)
{
    if (player && player->footerView)
        player->footerView->setHidden(hidden);
}
