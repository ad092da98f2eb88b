/*
 * The stretcher pulls its input through FileIn and pushes its output through FileOut, two adapters
 * that hold the read position and the write outcome between calls. SyncStretch opens both, waits
 * for the module's status, and lets the partial file take the target's name only if the status,
 * the writes and the close all succeeded.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumMachineStretch.h"

#include <filesystem>

using Vorn::Dorvek::FX::TWMO::TSDrums::Status;

bool DrumMachineStretch::FileIn::Open(const std::string& path)
{
    if (!reader_.Open(path.c_str()))
        return false;
    descriptor_ = {static_cast<int>(reader_.DurationFrames()), 2, 44100.0f};
    position_ = 0;
    return true;
}

int DrumMachineStretch::FileIn::Read(float** channels, int frames)
{
    // SetMaxFrames runs only when a block is larger than any before it; blocks of 512, 256 and 512
    // frames call it once.
    if (frames > largest_) {
        largest_ = frames;
        reader_.SetMaxFrames(frames);
    }
    const bool ok =
        reader_.Read(channels, static_cast<unsigned long>(position_), static_cast<unsigned long>(frames), false);
    // A failed read leaves the position alone, so the next Read asks for the same frames unless a
    // Seek comes between.
    if (ok)
        position_ += frames;
    return ok ? 1 : 0;
}

bool DrumMachineStretch::FileOut::Open(const std::string& path) { return writer_.Open(path.c_str()); }

void DrumMachineStretch::FileOut::Write(const float** channels, int frames)
{
    if (frames > largest_) {
        largest_ = frames;
        writer_.SetMaxFrames(frames);
    }
    float* planes[2] = {const_cast<float*>(channels[0]), const_cast<float*>(channels[1])};
    // Write stands on the left of && so that it still runs after an earlier failure; once false,
    // complete_ stays false.
    complete_ = writer_.Write(planes, static_cast<unsigned long>(frames)) && complete_;
}

DrumMachineStretch::Result DrumMachineStretch::SyncStretch(const std::string& input, const std::string& output,
                                                           float ratio, std::optional<int> length)
{
    Result result;
    FileIn in;
    if (!in.Open(input))
        return result;
    const std::filesystem::path target(output);
    // For a target of loop.wav this is .loop.partial.wav in the same directory, which keeps the
    // rename within one directory.
    const std::filesystem::path partial = target.parent_path() / ("." + target.stem().string() + ".partial.wav");
    FileOut out;
    if (!out.Open(partial.string()))
        return result;
    result.opened = true;
    const Status status = length ? module_.TimeStretch(in, out, ratio, *length) : module_.TimeStretch(in, out, ratio);
    const bool complete = out.Complete();
    const bool closed = out.Close();
    std::error_code error;
    bool placed = false;
    if (status == Status::kFinished && complete && closed) {
        std::filesystem::rename(partial, target, error);
        placed = !error;
    }
    if (!placed)
        std::filesystem::remove(partial, error);
    result.finished = placed;
    return result;
}
