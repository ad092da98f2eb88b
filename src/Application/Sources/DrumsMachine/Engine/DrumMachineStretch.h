#pragma once
// Stretches a groove file to a new tempo into a WAV file with the drum time-stretcher,
// reading and writing through the file layer. The result is written under a temporary name
// beside the target and moved into place only when the whole loop was stretched and written,
// so a cancelled or failed stretch never leaves a file that looks like a finished render.

#include <cstdint>
#include <optional>
#include <string>

#include "Dorvek/FX/TWMO/TSDrums/TWMO_TSDrums_Module.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"

class DrumMachineStretch {
public:
    class FileIn : public Vorn::Dorvek::TK::Stream::In {
    public:
        bool Open(const std::string& path);
        const Vorn::Dorvek::TK::Stream::Descriptor& GetDescriptor() const override { return descriptor_; }
        void Seek(int frame) override { position_ = frame; }
        int Read(float** channels, int frames) override;

    private:
        LAF::AudioEAFReader reader_;
        int64_t position_ = 0;
        int largest_ = 0;
        Vorn::Dorvek::TK::Stream::Descriptor descriptor_;
    };

    class FileOut : public Vorn::Dorvek::TK::Stream::Out {
    public:
        bool Open(const std::string& path);
        const Vorn::Dorvek::TK::Stream::Descriptor& GetDescriptor() const override { return descriptor_; }
        void Write(const float** channels, int frames) override;
        // Every frame handed to Write was written.
        bool Complete() const { return complete_; }
        // False when the file could not be finished at its name.
        bool Close() { return writer_.Close(); }

    private:
        LAF::AudioEAFWriter writer_;
        int largest_ = 0;
        bool complete_ = true;
        Vorn::Dorvek::TK::Stream::Descriptor descriptor_{0, 2, 44100.0f};
    };

    struct Result {
        bool opened = false;   // both files could be opened
        bool finished = false; // the whole loop was stretched and written: the file is in place
    };

    // ratio > 1 makes the loop longer (a groove's own tempo over a slower target tempo). The
    // loop comes out its frames × ratio long, or length frames when given.
    Result SyncStretch(const std::string& input, const std::string& output, float ratio,
                       std::optional<int> length = std::nullopt);
    // From any thread: the running stretch stops within one of its blocks.
    void Cancel() { module_.cancel.store(true); }
    void ClearCancel() { module_.cancel.store(false); }

private:
    Vorn::Dorvek::FX::TWMO::TSDrums::Module module_;
};
