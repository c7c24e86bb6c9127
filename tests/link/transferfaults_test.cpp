// The fault matrix: every fault the simulated radio can inject, at several rates, against a whole
// user Read and a whole user Write on the virtual clock. Each run either succeeds with exactly the
// right bytes on both sides or reports failure within a bounded time; it never reports success
// with wrong data and never hangs.
#include "transferfixture.h"

using namespace modCommun;
using namespace linktest;

namespace {

struct FaultCase {
    std::string fault;
    enum Outcome { Succeeds, Fails, Either } outcome;
};

std::string CaseName(const testing::TestParamInfo<FaultCase> &info)
{
    std::string name;
    for (char c : info.param.fault)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Whole seconds a failing Write may take at most: eleven link runs of a silent radio, then eight
// passes of ten pages. A run beyond this is a hang as far as the user can tell.
constexpr uint32_t BoundMs = 120'000;

class FaultMatrix : public TransferFixture, public testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        for (int p = 0; p < 64; ++p)
            FillPage(IicDat.data() + p * 0x400, p, 0x21);
        connect().addFault(GetParam().fault);
        for (int p = 0; p < 64; ++p)
            FillPage(radio->memory().flash.data() + p * 0x400, p, 0x77);
        initialRadio = radio->memory().flash;
        UserModeFlag = -1;
        AutoUpdateFlag = -1;
    }
    QByteArray page(const std::array<uint8_t, 0x10000> &memory, int p) const
    {
        return QByteArray(reinterpret_cast<const char *>(memory.data() + p * 0x400), 0x400);
    }
    void expectOutcome(bool succeeded)
    {
        RecordProperty("succeeded", succeeded ? "yes" : "no");
        if (GetParam().outcome == FaultCase::Succeeds) {
            EXPECT_TRUE(succeeded);
        } else if (GetParam().outcome == FaultCase::Fails) {
            EXPECT_FALSE(succeeded);
        }
        EXPECT_EQ(TransferBusy, 0);
        EXPECT_FALSE(LinkSessionActive());
        EXPECT_EQ(ports.openNow, 0);
    }
    std::array<uint8_t, 0x10000> initialRadio{};
};

TEST_P(FaultMatrix, ReadBringsTheRadiosPagesOrLeavesTheImageAlone)
{
    const MemoryImage before = IicDat;
    const uint32_t started = clock.now();
    cmdRead_Click();
    EXPECT_LT(clock.now() - started, BoundMs);
    const bool succeeded = ComErr == 0;
    expectOutcome(succeeded);
    for (int p = 0; p < 64; ++p) {
        const bool inSet = (p >= 50 && p <= 57) || p == 59;
        const QByteArray expected = succeeded && inSet ? page(initialRadio, p) : page(before, p);
        ASSERT_EQ(imagePage(p), expected) << "page " << p << (succeeded ? " after success" : " after failure");
    }
    EXPECT_TRUE(radio->memory().flash == initialRadio) << "a Read wrote to the radio";
}

TEST_P(FaultMatrix, WriteLeavesTheRadioWithTheImagesPagesOrReportsFailure)
{
    const uint32_t started = clock.now();
    cmdWrite_Click();
    EXPECT_LT(clock.now() - started, BoundMs);
    const bool succeeded = ComErr == 0;
    expectOutcome(succeeded);
    const auto &radioMemory = radio->memory().flash;
    for (int p = 0; p < 64; ++p) {
        const QByteArray now = page(radioMemory, p);
        if (p < 50 || p > 59) {
            ASSERT_EQ(now, page(initialRadio, p)) << "page " << p << " is not in the set";
        } else if (succeeded) {
            ASSERT_EQ(now, imagePage(p)) << "page " << p;
        } else {
            // A page the radio stored is whole: the old one or the image's, nothing in between.
            ASSERT_TRUE(now == page(initialRadio, p) || now == imagePage(p)) << "page " << p;
        }
    }
    if (succeeded) {
        // Page 58 came from the radio, with the settings backup refreshed from page 59.
        for (int i = 0; i < 0x300; ++i)
            ASSERT_EQ(IicDat[0xE800 + i], initialRadio[0xE800 + i]) << i;
        uint32_t sum = 0x69;
        for (int i = 0; i < 255; ++i) {
            ASSERT_EQ(IicDat[0xEB00 + i], IicDat[0xEC00 + i]);
            sum += IicDat[0xEC00 + i];
        }
        EXPECT_EQ(IicDat[0xEBFF], sum & 0xFF);
    }
}

// "every" fails each exchange of that kind, "first2" only two, and the chances mix both.
const FaultCase Faults[] = {
    {"silence", FaultCase::Fails},         {"silence:first2", FaultCase::Succeeds},
    {"silence:0.05", FaultCase::Either},   {"silence:0.3", FaultCase::Either},
    {"truncate@rdpage", FaultCase::Fails}, {"truncate:first2", FaultCase::Succeeds},
    {"truncate:0.05", FaultCase::Either},  {"truncate:0.3", FaultCase::Either},
    {"flip", FaultCase::Fails},            {"flip:first2@rdpage", FaultCase::Succeeds},
    {"flip:0.05", FaultCase::Either},      {"flip:0.3", FaultCase::Either},
    {"flip:0.2@rdpage", FaultCase::Either}, {"flip:0.2@wrpage", FaultCase::Either},
    {"badsum", FaultCase::Fails},         {"badsum:first2", FaultCase::Succeeds},
    {"badsum:0.05", FaultCase::Either},    {"badsum:0.3", FaultCase::Either},
    {"late", FaultCase::Fails},            {"late:first2", FaultCase::Succeeds},
    {"late:0.05", FaultCase::Either},      {"late:0.3", FaultCase::Either},
    {"garbage", FaultCase::Fails},         {"garbage:first2", FaultCase::Succeeds},
    {"garbage:0.05", FaultCase::Either},   {"garbage:0.3", FaultCase::Either},
};

INSTANTIATE_TEST_SUITE_P(InjectedFaults, FaultMatrix, testing::ValuesIn(Faults), CaseName);

} // namespace
