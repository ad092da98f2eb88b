#pragma once
// A stereo block made of two mono pedals, one per channel, set up together. The controls
// both sides share reach both through Both; a control of one side only through Left or
// Right. Channel 0 runs through the left pedal, 1 through the right; out may equal in.
//
//     class Stereo : public StompKit::DualMono<Module> {
//     public:
//         void Feedback(float x) noexcept { Both([x](Module& m) { m.Feedback(x); }); }
//     };

namespace Vorn::Dorvek::FX::TWMO::StompKit {

template <class Mono>
class DualMono {
public:
    void Initialize()
    {
        Both([](Mono& m) { m.Initialize(); });
    }
    void Deinitialize()
    {
        Both([](Mono& m) { m.Deinitialize(); });
    }
    void SetSampleRate(float fs)
    {
        Both([fs](Mono& m) { m.SetSampleRate(fs); });
    }
    void SetMaxBufferSize(int n)
    {
        Both([n](Mono& m) { m.SetMaxBufferSize(n); });
    }
    void Reset() noexcept
    {
        Both([](Mono& m) { m.Reset(); });
    }
    void Process(const float** in, float** out, int n) noexcept
    {
        left_.Process(in[0], out[0], n);
        right_.Process(in[1], out[1], n);
    }

    Mono& Left() noexcept { return left_; }
    Mono& Right() noexcept { return right_; }
    const Mono& Left() const noexcept { return left_; }
    const Mono& Right() const noexcept { return right_; }

    // Calls f with the left pedal, then the right.
    template <class F>
    void Both(F&& f)
    {
        f(left_);
        f(right_);
    }

private:
    Mono left_;
    Mono right_;
};

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
