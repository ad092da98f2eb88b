/*
 * Writes and reads blocks through the FIFO, checking sample order and the ready count across the
 * wrap, after a reset, and with storage absent or too small.
 */
#include "Dorvek/TK/TK_FIFO.h"

#include <gtest/gtest.h>

#include <vector>

using Vorn::Dorvek::TK::FIFO;

TEST(TKFIFO, WrapsAndCountsWhatIsReady)
{
    FIFO fifo;
    fifo.Initialize(8);
    const float a[] = {1, 2, 3, 4, 5, 6}, b[] = {7, 8, 9, 10, 11};
    fifo.Write(a, 6);
    float out[8] = {};
    fifo.Read(out, 4);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{1, 2, 3, 4}));
    fifo.Write(b, 5); // wraps at the end of the storage
    // 6 written less 4 read leaves 2, and 5 more make 7 of the 8 places.
    EXPECT_EQ(fifo.DataReady(), 7);
    fifo.Read(out, 7);
    EXPECT_EQ(std::vector<float>(out, out + 7), (std::vector<float>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(fifo.DataReady(), 0);

    fifo.Reset();
    EXPECT_EQ(fifo.DataReady(), 0);
    fifo.Write(b, 2);
    fifo.Read(out, 2);
    EXPECT_EQ(out[0], 7.0f);
}

TEST(TKFIFO, OversizedOrEmptyStorageNeverOverrunsMemory)
{
    FIFO fifo;
    const float big[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    float out[16] = {};
    fifo.Write(big, 16); // no storage yet
    fifo.Read(out, 4);
    EXPECT_EQ(fifo.DataReady(), 0);

    fifo.Initialize(4);
    fifo.Write(big, 16); // cut to the capacity
    EXPECT_EQ(fifo.DataReady(), 4);
    // Asks for 16 with 4 ready; what was kept is the start of the oversized block, not its end.
    fifo.Read(out, 16);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{1, 2, 3, 4}));
    fifo.Deinitialize();
    EXPECT_EQ(fifo.Capacity(), 0);
}
