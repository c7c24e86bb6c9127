// The whole-radio Read and Write, RAM transfers and remote operations through the real port layer
// against the simulated radio on a pseudo-terminal. Outcomes only: the bytes on both sides.
#include "simulatedradiofixture.h"

#include "link/hexloader.h"
#include "link/transfers.h"
#include "link/transferwindow.h"
#include "model/memoryimage.h"
#include "platform/clock.h"
#include "platform/hostilepaths.h"
#include "shell/errorlogcapture.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace modCommun;
using namespace linktest;

namespace {

struct StampView : TransferView {
    QStringList programTime;
    void setProgramTimeText(const QString &t) override { programTime << t; }
};

QByteArray Page(const QByteArray &memory, int p) { return memory.mid(p * 0x400, 0x400); }
QByteArray Page(const MemoryImage &image, int p)
{
    return QByteArray(reinterpret_cast<const char *>(image.data() + p * 0x400), 0x400);
}

// Every byte differs from its neighbours and between the two sides.
MemoryImage Pattern(uint8_t salt)
{
    MemoryImage image{};
    for (std::size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<uint8_t>(a * 7 + (a >> 10) * 13 + salt);
    return image;
}

bool InSet(int p, std::initializer_list<std::pair<int, int>> runs)
{
    for (auto [first, last] : runs)
        if (p >= first && p <= last)
            return true;
    return false;
}

class SequenceEndToEnd : public SimulatedRadioFixture {
protected:
    SequenceEndToEnd() : SimulatedRadioFixture(4) {}
    void SetUp() override
    {
        SimulatedRadioFixture::SetUp();
        registerTransferView(&view);
        UserModeFlag = -1;
        AutoUpdateFlag = -1;
        WrSelectSoftVer = 0;
        modFlashSoft::InitFlashSoftTbl();
        IicDat = Pattern(0x21);
    }
    void TearDown() override
    {
        unregisterTransferView(&view);
        SimulatedRadioFixture::TearDown();
    }
    // The radio starts with `memory` in its flash.
    void startRadio(const MemoryImage &memory, QStringList options = {})
    {
        initial = QByteArray(reinterpret_cast<const char *>(memory.data()), static_cast<qsizetype>(memory.size()));
        QFile file(dir.filePath(QStringLiteral("radio.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(initial);
        file.close();
        options << QStringLiteral("--image") << file.fileName();
        SimulatedRadioFixture::startRadio(options);
    }
    QByteArray radioMemory()
    {
        const std::optional<QByteArray> memory = radio.memory();
        EXPECT_TRUE(memory.has_value()) << radio.errorString().toStdString();
        return memory.value_or(QByteArray());
    }
    // After a Write: the radio holds the image's pages of the set and its own elsewhere; the
    // image's page 58 is the radio's own, with the settings backup refreshed from page 59.
    void expectWritten(std::initializer_list<std::pair<int, int>> set)
    {
        const QByteArray now = radioMemory();
        ASSERT_EQ(now.size(), 0x10000);
        for (int p = 0; p < 64; ++p)
            ASSERT_EQ(Page(now, p), InSet(p, set) ? Page(IicDat, p) : Page(initial, p)) << "page " << p;
        EXPECT_EQ(Page(IicDat, 58).left(0x300), Page(initial, 58).left(0x300));
        uint32_t sum = 0x69;
        for (int i = 0; i < 255; ++i) {
            ASSERT_EQ(IicDat[0xEB00 + i], IicDat[0xEC00 + i]);
            sum += IicDat[0xEC00 + i];
        }
        EXPECT_EQ(IicDat[0xEBFF], sum & 0xFF);
    }

    StampView view;
    QByteArray initial;
};

TEST_F(SequenceEndToEnd, UserReadBringsTheUserPagesAndTheStamp)
{
    MemoryImage memory = Pattern(0x77);
    const uint8_t stamp[] = {24, 5, 7, 9, 3};
    std::copy(std::begin(stamp), std::end(stamp), memory.begin() + 0xE6CB);
    startRadio(memory);
    const MemoryImage before = IicDat;

    cmdRead_Click();

    ASSERT_EQ(ComErr, 0);
    for (int p = 0; p < 64; ++p)
        ASSERT_EQ(Page(IicDat, p), InSet(p, {{50, 57}, {59, 59}}) ? Page(memory, p) : Page(before, p)) << "page " << p;
    ASSERT_FALSE(view.programTime.isEmpty());
    EXPECT_EQ(view.programTime.last(), QStringLiteral("2024-05-07   09:03"));
    EXPECT_EQ(radioMemory(), initial);
}

// The simulated radio killed while a Read moves its pages, as when the cable's adapter is pulled:
// the Read fails and leaves the image alone, the log names the device; the radio started again
// on the same slot, the next Read succeeds without a restart of anything else.
TEST_F(SequenceEndToEnd, ARadioKilledDuringAReadFailsItAndAStartedOneIsReadNext)
{
    const MemoryImage memory = Pattern(0x77);
    startRadio(memory, {QStringLiteral("--pace")});
    const QString device = radio.ptyPath();
    bool killed = false;
    platform::setEventPump([&](uint32_t ms) {
        if (!killed && eventsStartingWith(QStringLiteral("read page")) > 0) {
            radio.kill();
            killed = true;
        }
        platform::SystemClock().sleep(ms);
    });
    const MemoryImage before = IicDat;
    ErrorLogCapture log;
    // The limit only guards against a hang; the Read ends long before it.
    hostile::withinTimeLimit(QStringLiteral("a Read whose radio was killed"), [] { cmdRead_Click(); },
                             std::chrono::seconds(120));
    platform::setEventPump(nullptr);
    ASSERT_TRUE(killed);
    EXPECT_EQ(ComErr, -1);
    EXPECT_TRUE(IicDat == before);
    bool named = false;
    for (const QString &entry : log.logged())
        named |= entry.contains(device) && entry.contains(QStringLiteral("gone"));
    EXPECT_TRUE(named) << log.logged().join(u'\n').toStdString();

    startRadio(memory);
    cmdRead_Click();
    ASSERT_EQ(ComErr, 0);
    for (int p = 50; p <= 57; ++p)
        ASSERT_EQ(Page(IicDat, p), Page(memory, p)) << "page " << p;
}

// The radio's event log goes to a pipe that is full and nobody reads, as a log on a disk busy with a
// build would stall: the radio still answers every frame on time, and the Read gets its pages.
TEST_F(SequenceEndToEnd, ARadioWhoseEventLogIsStuckStillAnswersOnTime)
{
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("events.fifo")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    int filler = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    // However the test ends, the pipe is emptied so that the radio can write its log and quit.
    struct Drain {
        int reader;
        int &filler;
        radiosim::RadioSimProcess &radio;
        ~Drain()
        {
            ::close(filler);
            ::fcntl(reader, F_SETFL, 0);
            std::thread drain([fd = reader] {
                char buffer[4096];
                while (::read(fd, buffer, sizeof buffer) > 0) {
                }
            });
            radio.stop();
            drain.join();
            ::close(reader);
        }
    } drain{reader, filler, radio};
    radio.setEventsPath(QFile::decodeName(fifo));
    const MemoryImage memory = Pattern(0x77);
    startRadio(memory);

    const std::vector<char> block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    while (::write(filler, block.data(), 1) > 0) {
    }
    ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);

    cmdRead_Click();
    ASSERT_EQ(ComErr, 0);
    for (int p = 50; p <= 57; ++p)
        ASSERT_EQ(Page(IicDat, p), Page(memory, p)) << "page " << p;
}

TEST_F(SequenceEndToEnd, UserWriteSendsPages50To59AndRefreshesTheBackup)
{
    startRadio(Pattern(0x77));
    cmdWrite_Click();
    ASSERT_EQ(ComErr, 0);
    expectWritten({{50, 59}});
    // The re-read happened; how many tries it took is the line's business.
    EXPECT_GE(eventsStartingWith(QStringLiteral("read page 58")), 1);
    EXPECT_EQ(radio.events().last(), QStringLiteral("finish data pages"));
}

TEST_F(SequenceEndToEnd, FactoryReadAndWriteCarryPage62)
{
    UserModeFlag = 0;
    const MemoryImage memory = Pattern(0x77);
    startRadio(memory);
    cmdRead_Click();
    ASSERT_EQ(ComErr, 0);
    for (int p : {50, 58, 59, 62})
        EXPECT_EQ(Page(IicDat, p), Page(memory, p)) << p;

    // The power table is edited and written back with the rest of the factory set.
    IicDat[0xF800] ^= 0xFF;
    IicDat[0xC800] ^= 0xFF;
    cmdWrite_Click();
    ASSERT_EQ(ComErr, 0);
    expectWritten({{50, 59}, {62, 62}});
}

// An older firmware is replaced by the catalogued image, finished with the code-page finish; the
// radio then reports the new version, and the next Write leaves the firmware alone.
TEST_F(SequenceEndToEnd, UpgradeReplacesAnOlderFirmwareOnce)
{
    startRadio(Pattern(0x77), {QStringLiteral("--version-code"), QStringLiteral("093C1B6883")});
    MemoryImage firmware{};
    ASSERT_TRUE(modFlashSoft::LoadFlashSoft(131, 10, FirmwareBound, firmware).loaded);

    cmdWrite_Click();
    ASSERT_EQ(ComErr, 0);
    const QByteArray after = radioMemory();
    for (int p = 7; p <= 49; ++p)
        ASSERT_EQ(Page(after, p), Page(firmware, p)) << "page " << p;
    expectWritten({{7, 59}});
    EXPECT_EQ(radio.events().last(), QStringLiteral("finish code pages"));

    const std::optional<QByteArray> newVersion = radio.peek(radiosim::MemorySpace::Flash, 0x1C20, 5);
    ASSERT_TRUE(newVersion);
    ASSERT_TRUE(radio.poke(radiosim::MemorySpace::ExternalRam, 0x02F6, *newVersion));
    const int codePagesBefore = eventsStartingWith(QStringLiteral("write page 7 "));
    cmdWrite_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(eventsStartingWith(QStringLiteral("write page 7 ")), codePagesBefore);
    EXPECT_EQ(radio.events().last(), QStringLiteral("finish data pages"));
}

// In user mode a radio of another variant is refused before any page moves, unless it is blank;
// the adjust window's Read takes it.
TEST_F(SequenceEndToEnd, AnotherVariantIsRefusedInUserModeOnly)
{
    startRadio(Pattern(0x77), {QStringLiteral("--variant-mismatch")});
    const MemoryImage before = IicDat;
    cmdRead_Click();
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(ui.refusals, 1);
    EXPECT_TRUE(ui.status.contains(ui.faceText(69)));
    EXPECT_TRUE(IicDat == before);
    EXPECT_EQ(eventsStartingWith(QStringLiteral("read page")), 0);

    UserModeFlag = 0;
    cmdRead_Click();
    EXPECT_EQ(ComErr, 0);
    EXPECT_EQ(ui.refusals, 1);

    radio.stop();
    UserModeFlag = -1;
    startRadio(Pattern(0x77), {QStringLiteral("--variant-mismatch"), QStringLiteral("--blank")});
    cmdRead_Click();
    EXPECT_EQ(ComErr, 0);
    EXPECT_EQ(ui.refusals, 1);
    EXPECT_EQ(BlankRadioFlag, -1);
}

TEST_F(SequenceEndToEnd, RamReadsAndWritesAndARemoteOperation)
{
    startRadio(Pattern(0x77));
    QByteArray external(0xB00, '\0');
    for (int a = 0; a < external.size(); ++a)
        external[a] = static_cast<char>(a * 5 + 1);
    ASSERT_TRUE(radio.poke(radiosim::MemorySpace::ExternalRam, 0, external));

    frmMainState.rdExtRam = {0, ExtRamListSize - 1};
    cmdRdExtRam_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(ExtRamDat.data()), 0xB00), external);

    for (int a = 0x30; a <= 0xFF; ++a)
        InRamDat[a] = static_cast<uint8_t>(0xFF - a);
    frmMainState.wrInRam = {0, InRamListSize - 1};
    cmdWrInRam_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(radio.peek(radiosim::MemorySpace::InternalRam, 0x30, 0xD0),
              QByteArray(reinterpret_cast<const char *>(InRamDat.data() + 0x30), 0xD0));

    ExtRamDat[0x100] = 0x12;
    ExtRamDat[0x101] = 0x34;
    frmMainState.wrExtRam = {0x100, 0x101};
    cmdWrExtRam_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(radio.peek(radiosim::MemorySpace::ExternalRam, 0xFF, 4),
              external.mid(0xFF, 1) + QByteArray::fromHex("1234") + external.mid(0x102, 1));

    SendRemoteOp(-1, 0x2C);
    ASSERT_EQ(ComErr, 0);
    const QStringList events = radio.events();
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events[events.size() - 2], QStringLiteral("remote DC DC 2C"));
    EXPECT_EQ(events.last(), QStringLiteral("close"));
}

// Faults of the real line: a few of each kind are ridden out with the right bytes; a radio that
// never answers a page is reported within seconds and the image keeps its bytes.
class LineFaults : public SequenceEndToEnd, public testing::WithParamInterface<const char *> {};

TEST_P(LineFaults, ReadGetsTheRightBytesOrFailsCleanly)
{
    const MemoryImage memory = Pattern(0x77);
    startRadio(memory, {QStringLiteral("--fault"), QString::fromLatin1(GetParam())});
    const MemoryImage before = IicDat;
    QElapsedTimer timer;
    timer.start();
    cmdRead_Click();
    EXPECT_LT(timer.elapsed(), 60'000);
    if (QByteArray(GetParam()).contains("first")) {
        ASSERT_EQ(ComErr, 0);
        for (int p = 50; p <= 59; ++p)
            ASSERT_EQ(Page(IicDat, p), p == 58 ? Page(before, p) : Page(memory, p)) << "page " << p;
    } else {
        EXPECT_EQ(ComErr, -1);
        EXPECT_TRUE(IicDat == before);
    }
    EXPECT_EQ(TransferBusy, 0);
    EXPECT_FALSE(LinkSessionActive());
}

INSTANTIATE_TEST_SUITE_P(RealLine, LineFaults,
                         testing::Values("silence:first2@rdpage", "truncate:first2@rdpage", "flip:first2@rdpage",
                                         "badsum:first2@rdpage", "late:first2@rdpage", "garbage:first2@rdpage",
                                         "silence@rdpage"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name;
                             for (const char *c = info.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
