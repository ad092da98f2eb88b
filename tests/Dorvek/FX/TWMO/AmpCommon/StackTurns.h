#pragma once
// Shared spot-check of an amp's tone stack: turning bass or treble from half travel to
// its top changes the amp's small-signal gain at a low and a high frequency by what the
// stack's analog network gives there (every other section is the same in both runs).

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace TestSupport {

template <class T>
void ExpectStackTurn(
    const std::function<void(T&)>& turn, double lowDb, double highDb, double amplitude,
    const std::function<void(T&)>& setUp = [](T&) {})
{
    RunningModel<T> half, turned;
    setUp(*half), setUp(*turned);
    turn(*turned);
    EXPECT_NEAR(GainDbAt(turned.Processor(), 100.0, amplitude) - GainDbAt(half.Processor(), 100.0, amplitude), lowDb,
                0.05)
        << "at 100 Hz";
    EXPECT_NEAR(GainDbAt(turned.Processor(), 5000.0, amplitude) - GainDbAt(half.Processor(), 5000.0, amplitude), highDb,
                0.05)
        << "at 5 kHz";
}

} // namespace TestSupport
