// The tools panel's demo songs: eight songs, each looping on its own, or the automatic demo
// that plays them all in turn. A song is played from the resources' "demoN.wav", else from
// the private "demoSongs/demoN.wav" made from the resources' M4A or MP3 copy the first time
// it is asked for.

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Contracts/ITunerTools.h"
#include "Application/Sources/Tools/ToolsViewController.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Folders/Folders.h"

#include <filesystem>
#include <system_error>

using namespace Platform::UI;
namespace fs = std::filesystem;

namespace {

// Separate tags let doDemoPlay and doDemoStop cancel a pending next song while a queued converter
// deletion still goes ahead.
enum PerformTag { kAutoDemoNext = 1, kRetireConverter };

// The error_code overload makes a missing or unreadable path count as no file instead of throwing.
bool isFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

// File names count from 1 while choices count from 0: choice 0 gives "Demo1Off.png" and
// "Demo1On.png".
std::pair<std::string, std::string> ToolsViewController::demoImageNames(int choice)
{
    if (choice == kAutoDemo)
        return {"AutoDemoOff.png", "AutoDemoOn.png"};
    const std::string song = std::to_string(choice + 1);
    return {"Demo" + song + "Off.png", "Demo" + song + "On.png"};
}

void ToolsViewController::applyDemoButtonImages()
{
    if (!demoChange)
        return;
    const auto [normal, highlighted] = demoImageNames(currentDemoIndex_);
    demoChange->setImage(UXImagesPool::shared().imageNamed(normal), kStateNormal);
    demoChange->setImage(UXImagesPool::shared().imageNamed(highlighted), kStateHighlighted);
}

// Asks the switch, not the player, so it stays true while a song is being converted and in the gap
// between two automatic songs.
bool ToolsViewController::isDemoPlaying() const { return demoPlay && demoPlay->value() != 0; }

void ToolsViewController::onDemoChanged(Control*)
{
    // Nine choices in a ring: 7 leads to 8, the automatic demo, and 8 back to 0. The automatic
    // demo's own position is reset as well, so it starts with the first song.
    currentDemoIndex_ = (currentDemoIndex_ + 1) % (kAutoDemo + 1);
    currentAutoDemoIndex_ = 0;
    IAppServices::shared().userDefaults().SetInteger(kDemoIndexKey, currentDemoIndex_);
    applyDemoButtonImages();
    if (isDemoPlaying()) {
        doDemoStop();
        doDemoPlay();
    }
}

void ToolsViewController::onDemoPlay(Control*)
{
    const bool play = isDemoPlaying();
    if (play)
        doDemoPlay();
    else
        doDemoStop();
    ITunerTools::shared().setDemoPlayerIsPlaying(play);
}

// Starts the current choice from the beginning, whoever asks: the switch, a changed choice, a
// finished conversion or the automatic demo's timer. Pending work goes first, so that neither a
// queued next song nor an unfinished conversion can interrupt the new one.
void ToolsViewController::doDemoPlay()
{
    Platform::RunLoop::main().cancelPerforms(this, kAutoDemoNext);
    if (audioConverter_) {
        audioConverter_->abort();
        retireConverter();
        hideDecodeProgress();
    }
    if (ISongPlayer* songs = ITunerTools::shared().filePlayer())
        songs->setPlay(false);
    ISongPlayer* demo = ITunerTools::shared().demoPlayer();
    if (demo) {
        demo->setPlay(false);
        // The automatic demo plays unlooped because it relies on playTransportStopped to move on
        // to the next song.
        demo->setLoop(currentDemoIndex_ != kAutoDemo);
        demo->setMarkerAset(false);
        demo->setMarkerBset(false);
        demo->setPosition(0);
        demo->setDelegate(this);
        // Index 2 plays "demo3.wav"; the automatic demo takes the index from its own counter.
        const int song = (currentDemoIndex_ == kAutoDemo ? currentAutoDemoIndex_ : currentDemoIndex_) + 1;
        const std::string name = "demo" + std::to_string(song) + ".wav";
        const fs::path shipped = IAppServices::shared().folders().Resources() / name;
        const fs::path converted = IAppServices::shared().folders().Private() / kDemoFolder / name;
        // A file that does not read as a song is never played raw: the next source is tried.
        if (isFile(shipped) && demo->load(shipped.c_str()))
            demo->setPlay(true);
        else if (isFile(converted) && demo->load(converted.c_str()))
            demo->setPlay(true);
        else
            startDemoConversion(name, converted.string());
    }
    IStudioTransport::shared().setMonitorEnabledWhenArmed(true);
}

// Turns "demo3.wav" into the stem "demo3" and looks for an M4A, then an MP3. With neither present
// it returns without starting anything. Playback is not begun here: decodeDone calls doDemoPlay
// again, which then looks for the converted file.
void ToolsViewController::startDemoConversion(const std::string& name, const std::string& destination)
{
    auto& e = IAppServices::shared();
    const fs::path resources = e.folders().Resources();
    const std::string stem = fs::path(name).stem().string();
    fs::path source = resources / (stem + ".m4a");
    if (!isFile(source))
        source = resources / (stem + ".mp3");
    if (!isFile(source))
        return;
    std::error_code error;
    fs::create_directories(fs::path(destination).parent_path(), error);
    fs::create_directories(e.folders().Temporary(), error);
    fs::permissions(e.folders().Temporary(), fs::perms::owner_all, fs::perm_options::replace, error);
    audioConverter_ = std::make_unique<AudioFileConverter>(e.folders().Temporary().string());
    audioConverter_->setDelegate(this);
    // A failure may be reported from inside convertFile. While this flag is set
    // decodeFailedWithError leaves the converter alone, so it is retired once, below, after the
    // call has returned.
    startingConversion_ = true;
    const bool started = audioConverter_->convertFile(source.string(), destination);
    startingConversion_ = false;
    if (!started) {
        retireConverter();
        return;
    }
    if (demoDecodeProgress) {
        demoDecodeProgress->setProgress(0);
        demoDecodeProgress->setHidden(false);
    }
    if (demoDecodeLabel)
        demoDecodeLabel->setHidden(false);
}

// Dropping the queued next song makes a stop during the 0.2 s gap final. A running conversion
// carries on; decodeDone starts nothing if the switch is off by then.
void ToolsViewController::doDemoStop()
{
    Platform::RunLoop::main().cancelPerforms(this, kAutoDemoNext);
    if (ISongPlayer* demo = ITunerTools::shared().demoPlayer())
        demo->setPlay(false);
    IStudioTransport::shared().applyMonitorArmChanges();
}

void ToolsViewController::hideDecodeProgress()
{
    if (demoDecodeProgress)
        demoDecodeProgress->setHidden(true);
    if (demoDecodeLabel)
        demoDecodeLabel->setHidden(true);
}

void ToolsViewController::retireConverter()
{
    // The converter may be the caller (its step timer, its start): it is deleted once the
    // call has returned.
    retiredConverter_ = std::move(audioConverter_);
    // If the panel is destroyed first, its destructor cancels this call and the unique_ptr member
    // deletes the converter.
    Platform::RunLoop::main().performAfter(0, this, kRetireConverter, [this] { retiredConverter_.reset(); });
}

void ToolsViewController::decodeProgress(float percent)
{
    // The converter reports 0 to 100 and the bar takes 0 to 1, so 50 becomes 0.5.
    if (demoDecodeProgress)
        demoDecodeProgress->setProgress(percent / 100.0f);
}

void ToolsViewController::decodeDone()
{
    // Retiring comes before playing: doDemoPlay would otherwise find audioConverter_ still set and
    // abort the conversion that has just finished.
    retireConverter();
    if (isDemoPlaying())
        doDemoPlay();
    hideDecodeProgress();
}

void ToolsViewController::decodeFailedWithError(const std::string&)
{
    hideDecodeProgress();
    if (!startingConversion_)
        retireConverter();
}

void ToolsViewController::playTransportStopped()
{
    // A single song needs no successor. When the user stops the demo the switch is already off, so
    // that stop is not taken for the end of a song.
    if (currentDemoIndex_ != kAutoDemo || !isDemoPlaying())
        return;
    // Wraps over the eight songs, 7 back to 0. The delay also lets the player's callback return
    // before doDemoPlay loads another file into it.
    currentAutoDemoIndex_ = (currentAutoDemoIndex_ + 1) % kSongs;
    Platform::RunLoop::main().performAfter(kAutoDemoGapSeconds, this, kAutoDemoNext, [this] { doDemoPlay(); });
}
