/*
 * Registers by name the controls and controllers that layouts refer to, so that a layout can be
 * loaded outside the application. Most classes register themselves; the song player's panel also
 * gets a maker here, because its constructor needs a player and an alert sink.
 */
#include "PanelStandIns.h"

#include "Application/Sources/Daw/Gui/ChannelStrip/AudioChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/AudioHeaderViewController.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsHeaderViewController.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Application/Sources/DrumsMachine/Gui/DrumScreenClasses.h"
#include "Application/Sources/MasterFx/MasterFxViewController.h"
#include "Application/Sources/MasterFx/PadMasterSlidingViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "Application/Sources/Player/Gui/PlayerViewController.h"
#include "Application/Sources/Recorder/RecorderTrackPages.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "Application/Sources/Tools/BpmPickerViewController.h"
#include "Application/Sources/Tools/ToolsViewController.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/Alerts/AlertSink.h"
#include "SilentSongPlayer.h"

namespace LayoutView {

namespace {

// The song panel over a player without a song, its alerts answered by no one.
std::shared_ptr<Platform::UI::Responder> makeSongPanel()
{
    // Static because the panel is handed these objects by reference and outlives this call. All
    // song panels made here share the one player and the one sink, both built on the first call.
    static SilentSongPlayer songs;
    static Platform::HeadlessAlertSink alerts;
    return std::make_shared<PlayerViewController>(songs, alerts, PlayerFolders{}, false);
}

} // namespace

// May be called before every render: only the first call does anything. That also means only the
// registry passed first is filled, so callers should all pass the same one, as renderLayout() does
// with the shared registry.
void registerPanelStandIns(Platform::UI::ClassRegistry& registry)
{
    // The comma operators run the registrations once, from left to right, and the closing `true`
    // gives the flag its value. Keep makeSongPanel's entry after
    // PlayerViewController::registerClass(), as both concern the same class name.
    static const bool registered =
        (registerWidgetClasses(registry), RigScreens::registerClasses(registry),
         PitchwiseViewController::registerClasses(registry), BpmPickerViewController::registerClass(registry),
         MasterFxViewController::registerClass(registry), PadMasterSlidingViewController::registerClass(registry),
         ToolsViewController::registerClass(registry), DrumScreens::registerClasses(registry),
         RecorderViewController::registerClass(registry),
         RecorderTrackChannelStripViewController::registerClass(registry),
         RecorderTrackPreViewController::registerClass(registry),
         RecorderTrackVolumeViewController::registerClass(registry), PlayerViewController::registerClass(registry),
         registry.addClass("PlayerViewController", "PopoverInMainView", makeSongPanel),
         PlayerItemViewController::registerClass(registry), TransportViewController::registerClass(registry),
         AudioChannelStrip::registerClass(registry), DrumsChannelStrip::registerClass(registry),
         AudioHeaderViewController::registerClass(registry), DrumsHeaderViewController::registerClass(registry), true);
    (void)registered;
}

} // namespace LayoutView
