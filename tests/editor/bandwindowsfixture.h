#pragma once
// The band windows as every refresh leaves them on the upper band: band A the placeholder
// 4.6-4.7 MHz, band B 400-470 MHz.
#include "model/frequency.h"

#include <gtest/gtest.h>

class BandWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace modChMem;
        FreWinALow = FreWinAMin = 460'000;
        FreWinATop = 469'750;
        FreWinAMax = 470'000;
        FreWinBLow = FreWinBMin = 40'000'000;
        FreWinBTop = 46'999'750;
        FreWinBMax = 47'000'000;
    }
};
