/*
 * Checks the inter-app audio engine, its transport bar and the routing adaptor on a null audio
 * device, with no host connected. The engine and the adaptor take a raw pointer to the device, and
 * the bar takes one to the engine, so each test declares them in that order and they are destroyed
 * in reverse. Commands are counted through the engine's transport callback, which shows whether a
 * press got through.
 */
#include <gtest/gtest.h>

#include "MTK/AudioIO/NullAudioIO.h"
#include "MTK/InterAppAudio/AudiobusIO.h"
#include "MTK/InterAppAudio/CAUITransportViewController.h"
#include "MTK/InterAppAudio/InterAppAudioEngine.h"

namespace {

std::unique_ptr<NullAudioIO> NullDevice()
{
    AudioIOConfig config;
    config.kind = AudioIOConfig::Kind::Null;
    return std::make_unique<NullAudioIO>(1, 2, config);
}

TEST(InterAppAudioEngine, WithoutAHostEveryAnswerIsTheNoHostOne)
{
    auto device = NullDevice();
    InterAppAudioEngine engine(device.get());
    int posted = 0;
    engine.SetTransportStateChanged([&](InterAppAudioEngine* sender) {
        EXPECT_EQ(sender, &engine);
        ++posted;
    });
    EXPECT_FALSE(engine.isConnected());
    EXPECT_FALSE(engine.isHostConnected());
    EXPECT_FALSE(engine.canPlay());
    EXPECT_FALSE(engine.canRewind());
    EXPECT_FALSE(engine.canRecord());
    EXPECT_FALSE(engine.isHostPlaying());
    EXPECT_FALSE(engine.isHostRecording());
    // Without a host the tempo is -1, a value no real tempo has, so callers must check it before
    // calculating with it.
    EXPECT_FLOAT_EQ(engine.getHostTempo(), -1.0f);
    EXPECT_EQ(engine.getPlayTimeString(), "00:00");
    EXPECT_EQ(engine.getAudioUnitIcon(), nullptr);
    engine.togglePlay();
    engine.toggleRecord();
    engine.rewind();
    EXPECT_EQ(posted, 3); // each command still announces a transport change

    // An engine with no device at all must give the same answers instead of reaching through a
    // null pointer.
    InterAppAudioEngine unattached;
    EXPECT_FALSE(unattached.isConnected());
    EXPECT_FLOAT_EQ(unattached.getHostTempo(), -1.0f);
}

TEST(TransportBar, StaysHiddenAndItsButtonsDoNothingWithoutAHost)
{
    auto device = NullDevice();
    InterAppAudioEngine engine(device.get());
    int posted = 0;
    engine.SetTransportStateChanged([&](InterAppAudioEngine*) { ++posted; });
    CAUITransportViewController bar;
    bar.setDelegateAddObserver(&engine);
    EXPECT_FALSE(bar.IsShown());
    bar.togglePlayback();
    bar.toggleRecording();
    bar.rewindAction();
    // The engine posts for commands even without a host, as the test above shows, yet three
    // presses on the bar leave this count at 0.
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(bar.IsPolling());
    // Returning to the foreground must not show the bar or start its polling while no host is
    // there.
    bar.appHasGoneForeground();
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(bar.IsPolling());
}

TEST(RoutingHostAdaptor, KeepsPortsAndTriggersButNeverConnects)
{
    auto device = NullDevice();
    AudiobusIO adaptor("key");
    EXPECT_FALSE(adaptor.receiverPortConnected()); // before the port exists
    adaptor.setAudioIO(device.get());
    EXPECT_EQ(adaptor.ClientFormat().sampleRate, 44100.0); // the device handed its format over
    EXPECT_EQ(adaptor.ClientFormat().channelsPerFrame, 2u);
    adaptor.addSenderPort({}, true);
    adaptor.addFilterPort({});
    adaptor.addReceiverPort();
    EXPECT_TRUE(adaptor.HasReceiverPort() && adaptor.HasFilterPort() && adaptor.HasSenderPort());
    EXPECT_FALSE(adaptor.receiverPortConnected());
    EXPECT_FALSE(adaptor.audiobusConnected());
    EXPECT_FALSE(device->IsAudiobusConnected());

    // Only the addresses of these integers matter: the adaptor must hand back the same pointers.
    int play = 0, record = 0, rewind = 0;
    adaptor.addPlaybackTrigger(&play);
    adaptor.addRecordTrigger(&record);
    adaptor.addRewindTrigger(&rewind);
    EXPECT_EQ(adaptor.getPlaybackTrigger(), &play);
    EXPECT_EQ(adaptor.getRecordTrigger(), &record);
    EXPECT_EQ(adaptor.getRewindTrigger(), &rewind);

    ASSERT_TRUE(device->Play());
    adaptor.ConnectionsChanged(); // in the foreground with no connection: keeps playing
    EXPECT_TRUE(device->IsRunning());

    // The samples start at 1 so that silence has to be written, not merely left in place. Four
    // frames of two channels make 8 floats, exactly the whole array.
    float samples[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    AudioBufferList list;
    list.numberBuffers = 1;
    list.buffers[0] = {2, sizeof samples, samples};
    adaptor.fillBufferFromReceiverPort(&list, 4, nullptr);
    for (float s : samples)
        EXPECT_EQ(s, 0.0f);
}

} // namespace
