/*
 * Plays short songs of constant level through KelvoAppPlayer and reads the engine's output, so
 * that one sample tells what gain the song had. Song() writes the file, Block() renders 128
 * frames, and Tick() renders about a tenth of a second and then lets the player's idle tick notice
 * what happened. Starting, ending and replacing songs are checked in step with the blocks, and
 * replacing also against a render thread that runs freely. A player must go before the engine it
 * was given.
 */
#include "AppEngineFixture.h"

#include "Application/Sources/AppEngine/KelvoAppPlayer.h"
#include "Application/Sources/Engine/EngineTestHost.h"
#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioFile.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Notes each callback together with whether the player still counted as playing at that moment. It
// refers to the caller's pointer because the delegate is made before the player; that pointer must
// be set before the first callback, which would otherwise go through null.
struct RecordingPlayerDelegate : KelvoAppPlayerDelegate {
    explicit RecordingPlayerDelegate(const KelvoAppPlayer*& player) : player_(player) {}
    void playerPositionChanged() override { calls.push_back(player_->play() ? "position (playing)" : "position"); }
    void playTransportStopped() override { calls.push_back(player_->play() ? "stopped (playing)" : "stopped"); }
    std::vector<std::string> calls;

private:
    const KelvoAppPlayer*& player_;
};

class PlayerFacade : public ::testing::Test {
protected:
    PlayerFacade()
    {
        // With sections 1 to 6 bypassed, the input filter off and the input holds released, a
        // song's level reaches the output without being coloured by the rig. The exact levels in
        // the tests depend on this.
        PrepareEngine(engine_, 128);
        for (int s = 1; s <= 6; ++s)
            engine_.Bypass(s, true);
        engine_.EnableInputFilter(false);
        engine_.SetInputHeldUntilMonitorSet(false);
        engine_.SetInputHeldUntilUnmute(false);
        engine_.SetInterAppAudioMode(true); // the rig straight to the output
    }

    // A mono song of constant level.
    std::string Song(int frames, float level, const std::string& name = "song.wav")
    {
        const std::string path = (folder_ / name).string();
        gpoAudioFile file;
        gpoAudioBuffer samples;
        samples.AllocateAndUse(frames, 1);
        std::fill(samples.data[0], samples.data[0] + frames, level);
        EXPECT_EQ(file.OpenWrite(path.c_str(), 1), 1);
        EXPECT_EQ(file.Write(samples), 1);
        return path;
    }
    // One render block of the engine; the left output.
    std::vector<float> Block()
    {
        std::vector<float> aux(128, 0.0f), instrument(128, 0.0f), left(128, 0.0f), right(128, 0.0f);
        engine_.OnSamples(aux.data(), instrument.data(), left.data(), right.data(), 128, nullptr);
        return left;
    }
    // Plays 0.1 s of blocks, then the idle tick.
    void Tick()
    {
        // 35 blocks of 128 are 4480 frames, 0.102 s at 44100. The sound has to move first, because
        // advancing the clock sets off the idle tick, which looks at the new position.
        for (int i = 0; i < 35; ++i)
            Block();
        clock_.advance(KelvoAppPlayer::kIdleSeconds);
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    EngineTestHost host_;
    // Takes the host's address, so the host is declared before it and outlives it.
    DspEngine engine_{&host_};
};

TEST_F(PlayerFacade, TheFilePlayerMixesAfterTheRigAndTheDemoPlayerReplacesTheInstrument)
{
    // A song at 0.25: the file player at volume 0.5 after the (empty) rig; the demo player
    // through the rig at the chain's own volume of 1.
    for (const auto& [demo, heard] : {std::pair{false, 0.125f}, std::pair{true, 0.25f}}) {
        KelvoAppPlayer player(&engine_);
        player.setIsDemoPlayer(demo);
        ASSERT_TRUE(player.load(Song(44100, 0.25f).c_str()));
        if (!demo)
            player.setVolume(0.5f);
        player.setPlay(true);
        Block(); // play starts after this block
        // The level is constant, so one sample from the middle of the block stands for the whole
        // song.
        EXPECT_NEAR(Block()[64], heard, 1e-3) << demo;
        player.setPlay(false);
        EXPECT_EQ(Block()[64], 0.0f) << demo;
    }
}

TEST_F(PlayerFacade, SwitchingToDemoWhilePlayingLeavesNoChainInTheOldSlot)
{
    KelvoAppPlayer player(&engine_);
    ASSERT_TRUE(player.load(Song(44100, 0.25f).c_str()));
    player.setPlay(true);
    Block();
    // The player now belongs in the other slot while its chain still sits in the first. The stops
    // and starts that follow must clear both, or the block after the deletion would use a freed
    // chain.
    player.setIsDemoPlayer(true);
    player.setPlay(false);
    player.setPlay(true);
    player.setPlay(false);
    ASSERT_FALSE(player.load(nullptr)); // deletes the chain
    EXPECT_EQ(Block()[64], 0.0f);
}

TEST_F(PlayerFacade, PlayOnASongThatEndedStartsFromTheBeginning)
{
    KelvoAppPlayer player(&engine_);
    ASSERT_TRUE(player.load(Song(44100, 0.25f).c_str()));
    // Puts the song at its end. Play then goes back to 0 and one tick moves on by about 0.1 of the
    // one-second song, hence the limits of 0.05 and 0.15.
    player.setPosition(1.0f);
    player.setPlay(true);
    Tick();
    EXPECT_TRUE(player.play());
    EXPECT_GT(player.position(), 0.05f);
    EXPECT_LT(player.position(), 0.15f);
}

TEST_F(PlayerFacade, TheEndWithoutLoopReportsThenStopsInOneTick)
{
    const KelvoAppPlayer* watched = nullptr;
    RecordingPlayerDelegate delegate(watched);
    KelvoAppPlayer player(&engine_);
    watched = &player;
    player.setDelegate(&delegate);
    ASSERT_TRUE(player.load(Song(44100, 0.25f).c_str()));
    // Leaves 2205 frames, about 18 blocks, so the 35 blocks of one tick pass the end.
    player.setPosition(0.95f);
    player.setPlay(true);
    // Drops the calls made by the set-up, so that the list holds those of the tick alone.
    delegate.calls.clear();
    Tick();
    // Both callbacks come while play() is still true; the player turns it off after them.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"stopped (playing)", "position (playing)"}));
    EXPECT_FALSE(player.play());
    EXPECT_GE(player.position(), 1.0f);
    EXPECT_EQ(Block()[64], 0.0f);
}

TEST_F(PlayerFacade, MarkersOnlyMatterWhileLoopingAndABackwardPairLoopsTheWholeSong)
{
    struct Case {
        bool loop;
        float a, b;
        float lowest, highest; // where the position may be after crossing the end or B
    };
    // In the first row the position may be anywhere in the song, so what counts there is that
    // play() stays on. The 10 in the last row is just a loose upper limit.
    const Case cases[] = {
        {true, 0.6f, 0.4f, 0.0f, 1.0f},   // the whole song loops
        {true, 0.2f, 0.4f, 0.2f, 0.4f},   // between the markers
        {false, 0.2f, 0.4f, 1.0f, 10.0f}, // no loop: it ends
    };
    for (const auto& c : cases) {
        KelvoAppPlayer player(&engine_);
        ASSERT_TRUE(player.load(Song(44100, 0.25f).c_str()));
        player.setMarkerA(c.a);
        player.setMarkerB(c.b);
        player.setMarkerAset(true);
        player.setMarkerBset(true);
        player.setLoop(c.loop);
        player.setPosition(0.3f);
        player.setPlay(true);
        // Twelve ticks play about 1.22 s. From 0.3 that passes the end of the one-second song, or
        // goes round the 0.2 s between the markers several times.
        for (int i = 0; i < 12; ++i)
            Tick();
        EXPECT_EQ(player.play(), c.loop) << c.a << " " << c.b;
        EXPECT_GE(player.position(), c.lowest) << c.a << " " << c.b;
        EXPECT_LE(player.position(), c.highest) << c.a << " " << c.b;
    }
}

TEST_F(PlayerFacade, AFileItCannotPlayLeavesNoSongEvenAfterOnePlayed)
{
    const KelvoAppPlayer* watched = nullptr;
    RecordingPlayerDelegate delegate(watched);
    KelvoAppPlayer player(&engine_);
    watched = &player;
    player.setDelegate(&delegate);
    ASSERT_TRUE(player.load(Song(88200, 0.25f).c_str()));
    EXPECT_EQ(player.secondsDuration(), 2.0f);
    EXPECT_EQ(player.channels(), 1);
    player.setPlay(true);
    Tick();

    const std::string broken = (folder_ / "broken.wav").string();
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    // Begins like a wave file but has no proper header, so it must be turned down for its content,
    // not its name.
    std::fputs("RIFF not really", f);
    std::fclose(f);
    EXPECT_FALSE(KelvoAppPlayer::isPlayable(broken.c_str()));
    EXPECT_FALSE(KelvoAppPlayer::isPlayable(nullptr));
    EXPECT_TRUE(player.hasSong()); // asking changed nothing
    // A failed load still lets go of the song that was playing and stops it.
    EXPECT_FALSE(player.load(broken.c_str()));
    EXPECT_FALSE(player.hasSong());
    EXPECT_FALSE(player.play());
    EXPECT_EQ(Block()[64], 0.0f);
    EXPECT_EQ(player.secondsDuration(), 2.0f); // kept from the last good song

    delegate.calls.clear();
    // With no song play() stays off, and the delegate gets a single stopped call.
    player.setPlay(true);
    EXPECT_FALSE(player.play());
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"stopped"});
}

// The render thread keeps taking blocks while songs are loaded, played, stopped and
// replaced: a chain is never deleted under a block that uses it.
TEST_F(PlayerFacade, ChainsAreDeletedOnlyAfterTheRenderBlockLeftThem)
{
    const std::string a = Song(44100, 0.25f, "a.wav"), b = Song(44100, -0.25f, "b.wav");
    KelvoAppPlayer player(&engine_);
    std::atomic<bool> done{false};
    // The samples are not checked. A chain deleted too early would show as a crash or a memory
    // error in this thread.
    std::thread render([&] {
        std::vector<float> aux(128), instrument(128), left(128), right(128);
        while (!done.load())
            engine_.OnSamples(aux.data(), instrument.data(), left.data(), right.data(), 128, nullptr);
    });
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(player.load((i % 2 ? a : b).c_str()));
        player.setPlay(true);
        // The remainders by 2, 3 and 5 combine file, slot and stop differently over 30 rounds.
        // Four rounds in five leave the player on, so the next load has to replace a chain in use.
        player.setIsDemoPlayer(i % 3 == 0);
        if (i % 5 == 0)
            player.setPlay(false);
    }
    // Comes before the thread is told to finish, so the last chain is also deleted while blocks
    // are being rendered.
    player.load(nullptr);
    done = true;
    render.join();
}

// The engine's own players hand their chains back before the engine goes.
TEST_F(AppEngineTest, TheEngineShutsDownWithBothPlayersPlaying)
{
    const std::string path = Path("song.wav");
    {
        gpoAudioFile file;
        gpoAudioBuffer samples;
        samples.AllocateAndUse(44100, 2);
        ASSERT_EQ(file.OpenWrite(path.c_str(), 2), 1);
        ASSERT_EQ(file.Write(samples), 1);
    }
    auto& e = Start();
    for (KelvoAppPlayer* player :
         {static_cast<KelvoAppPlayer*>(e.filePlayer()), static_cast<KelvoAppPlayer*>(e.demoPlayer())}) {
        ASSERT_TRUE(player->load(path.c_str()));
        player->setPlay(true);
        EXPECT_TRUE(player->play());
    }
    EXPECT_TRUE(e.demoPlayer()->isDemoPlayer());
    EXPECT_FALSE(e.filePlayer()->isDemoPlayer());
    // Neither player was stopped, so the shutdown itself has to take their chains out of the
    // engine.
    engine.reset();
}

} // namespace
