#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

// The platform services stand on JUCE: its formats must be there, including the ones
// Debian builds against system libraries.
TEST(JuceLibrary, OffersTheAudioFormatsTheSystemReads)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (const char* ext : {".wav", ".aiff", ".flac", ".ogg", ".mp3"})
        EXPECT_NE(formats.findFormatForFileExtension(ext), nullptr) << ext;
}
