// The Read and Write sequences and the identification against the simulated radio's engine on the
// virtual clock: exact page sets, the firmware decision, and what a failure leaves behind.
#include "transferfixture.h"

#include "link/hexloader.h"
#include "shell/errorlogcapture.h"

#include <algorithm>

using namespace modCommun;
using namespace linktest;

namespace {

// A radio running firmware 0.9 of 2013: older than the carried 1.0, so a Write with auto-update
// replaces it.
radiosim::RadioIdentity OlderFirmware()
{
    radiosim::RadioIdentity id;
    id.versionCode = {0x09, 0x3C, 0x1B, 0x68, 0x83};
    return id;
}

// The catalogued firmware as the loader puts it into an image.
MemoryImage CataloguedFirmware()
{
    MemoryImage image{};
    EXPECT_TRUE(modFlashSoft::LoadFlashSoft(131, 10, FirmwareBound, image).loaded);
    return image;
}

class Sequences : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        for (int p = 0; p < 64; ++p)
            FillPage(IicDat.data() + p * 0x400, p, 0x21);
    }
    InProcessRadio &connectFilled(const radiosim::RadioIdentity &identity = {})
    {
        InProcessRadio &r = connect(identity);
        for (int p = 0; p < 64; ++p)
            FillPage(r.memory().flash.data() + p * 0x400, p, 0x77);
        initialRadio = r.memory().flash;
        return r;
    }
    QByteArray initialRadioPage(int p) const
    {
        return QByteArray(reinterpret_cast<const char *>(initialRadio.data() + p * 0x400), 0x400);
    }
    bool refused() const { return ui.communStatus.contains(linkUi().faceText(69)); }

    std::array<uint8_t, 0x10000> initialRadio{};
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> pages;
    for (int p = first; p <= last; ++p)
        pages.push_back(p);
    return pages;
}

// Each mode moves its page set and nothing else; the Write re-reads page 58 alone first.
TEST_F(Sequences, ReadAndWriteMoveExactlyTheirPageSets)
{
    std::vector<int> userRead = Range(50, 57);
    userRead.push_back(59);
    std::vector<int> factory = Range(50, 59);
    factory.push_back(62);
    const struct {
        bool userMode;
        bool write;
        std::vector<int> read;
        std::vector<int> written;
    } cases[] = {
        {true, false, userRead, {}},
        {false, false, factory, {}},
        {true, true, {58}, Range(50, 59)},
        {false, true, {58}, factory},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.userMode ? "user " : "factory ") << (c.write ? "Write" : "Read"));
        connectFilled();
        UserModeFlag = c.userMode ? -1 : 0;
        AutoUpdateFlag = -1;
        if (c.write)
            cmdWrite_Click();
        else
            cmdRead_Click();
        ASSERT_EQ(ComErr, 0);
        EXPECT_EQ(pageEvents(QStringLiteral("read page ")), c.read);
        EXPECT_EQ(pageEvents(QStringLiteral("write page ")), c.written);
        if (!c.write) {
            EXPECT_EQ(radio->events.last(), QStringLiteral("close"));
            EXPECT_EQ(view.programTime.last(), ProgramTimeText());
        }
    }
}

// The upgrade always loads the chosen catalogued image, whatever the image or the working lines
// held before, so pages 7-49 carry exactly that firmware; the radio then reports the new version
// and a second Write leaves its firmware alone.
TEST_F(Sequences, AnUpgradeSendsTheCataloguedImageAndOnlyOnce)
{
    connectFilled(OlderFirmware());
    AutoUpdateFlag = -1;
    UserModeFlag = -1;
    modFlashSoft::FlashSoftLines = {QStringLiteral(":0100000000FF"), QStringLiteral(":00000001FF")};
    const MemoryImage firmware = CataloguedFirmware();

    cmdWrite_Click();

    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(pageEvents(QStringLiteral("write page ")), Range(7, 59));
    EXPECT_EQ(radio->events.last(), QStringLiteral("finish code pages"));
    for (int p = 7; p <= 49; ++p)
        ASSERT_EQ(radio->flashPage(p), QByteArray(reinterpret_cast<const char *>(firmware.data() + p * 0x400), 0x400)) << p;
    EXPECT_EQ(view.chosen, (std::vector<std::pair<int32_t, int32_t>>{{131, 2}}));

    // The new firmware reports its own identity record as the radio's version.
    std::copy_n(radio->memory().flash.begin() + 0x1C20, 5, radio->memory().externalRam.begin() + 0x02F6);
    radio->events.clear();
    cmdWrite_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(pageEvents(QStringLiteral("write page ")), Range(50, 59));
    EXPECT_EQ(radio->events.last(), QStringLiteral("finish data pages"));
}

// After a Write that put firmware into the radio, from the dialog or the adjust window alike,
// "Soft Version" shows the firmware written. A Write that sent no firmware leaves the version the
// radio reported; so does one that failed after it may have touched the code pages, since what
// the radio runs then is not known.
TEST_F(Sequences, SoftVersionShowsTheFirmwareTheWriteLeftInTheRadio)
{
    const QString reported = QStringLiteral("V0.9    2013.12.27");
    const QString written = QStringLiteral("V1.0    2019.05.15");
    const struct {
        const char *name;
        bool userMode;
        bool autoUpdate;
        const char *fault;
        bool succeeds;
        QString shown;
    } cases[] = {
        {"user Write with firmware", true, true, nullptr, true, written},
        {"factory Write with firmware", false, true, nullptr, true, written},
        {"Write without firmware", true, false, nullptr, true, reported},
        {"firmware Write that fails", true, true, "silence@wrpage", false, reported},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        connectFilled(OlderFirmware());
        if (c.fault)
            radio->addFault(c.fault);
        UserModeFlag = c.userMode ? -1 : 0;
        AutoUpdateFlag = c.autoUpdate ? -1 : 0;
        view.softVersion.clear();

        cmdWrite_Click();

        ASSERT_EQ(ComErr, c.succeeds ? 0 : -1);
        EXPECT_EQ(pageEvents(QStringLiteral("write page ")).front(), c.autoUpdate ? 7 : 50);
        ASSERT_FALSE(view.softVersion.isEmpty());
        EXPECT_EQ(view.softVersion.last(), c.shown);
    }
}

// Who gets the firmware: only a radio with the catalogued identity and auto-update on, when its
// own code is older, unreadable as a code, blank, or when the user forces the selected version.
TEST_F(Sequences, TheFirmwareDecision)
{
    auto identity = [](std::array<uint8_t, 5> version, bool blank = false, bool foreign = false) {
        radiosim::RadioIdentity id;
        id.versionCode = version;
        id.blank = blank;
        if (foreign)
            id.identity[3] ^= 0x01;
        return id;
    };
    const struct {
        const char *name;
        radiosim::RadioIdentity radio;
        bool autoUpdate;
        int16_t forceSelected;
        bool upgrade;
    } cases[] = {
        {"older", OlderFirmware(), true, 0, true},
        {"older, auto-update off", OlderFirmware(), false, 1, false},
        {"older, another identity", identity({0x09, 0x3C, 0x1B, 0x68, 0x83}, false, true), true, 1, false},
        {"newer", {}, true, 0, false},
        {"newer, selected version forced", {}, true, 1, true},
        {"the same code", identity({0x10, 0x95, 0x0F, 0x68, 0x83}), true, 0, false},
        {"differs in the last four digits only", identity({0x10, 0x95, 0x0F, 0x00, 0x00}), true, 0, false},
        {"month nibble 0: no code", identity({0x12, 0x30, 0x1B, 0x68, 0x83}), true, 0, true},
        {"blank", identity({0x12, 0x3C, 0x1B, 0x68, 0x83}, true), true, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        connectFilled(c.radio);
        UserModeFlag = -1;
        AutoUpdateFlag = c.autoUpdate ? -1 : 0;
        WrSelectSoftVer = c.forceSelected;
        cmdWrite_Click();
        ASSERT_EQ(ComErr, 0);
        EXPECT_EQ(pageEvents(QStringLiteral("write page ")), c.upgrade ? Range(7, 59) : Range(50, 59));
    }
}

// A loaded image that does not identify as the catalogue's choice is never sent: the Write ends
// before anything goes out, and the image is as the Write found it (band copy aside).
TEST_F(Sequences, AnImageWhoseIdentityDiffersFromTheCatalogueIsNotSent)
{
    connectFilled(OlderFirmware());
    AutoUpdateFlag = -1;
    modFlashSoft::FlashSoftCode.Set(131, 2, QStringLiteral("10950F6884"));
    MemoryImage expected = IicDat;
    CopyFreBandToCopy(expected);
    ErrorLogCapture log;

    cmdWrite_Click();

    EXPECT_EQ(ComErr, -1);
    EXPECT_TRUE(pageEvents(QStringLiteral("write page ")).empty());
    EXPECT_TRUE(pageEvents(QStringLiteral("read page ")).empty());
    EXPECT_TRUE(radio->memory().flash == initialRadio);
    EXPECT_TRUE(IicDat == expected);
    EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Write Fail"));
    EXPECT_TRUE(log.logged().join('\n').contains(QStringLiteral("10950F6884")));
    // The firmware window is told only of a choice the image holds.
    EXPECT_TRUE(view.chosen.empty());
}

// With key material other than the generated one, a real radio may be on the line: the
// placeholder firmware is never sent, the data pages are, and the log says why.
TEST_F(Sequences, WithForeignKeyMaterialOnlyTheDataPagesAreWritten)
{
    auto linkKeys = *modLink::loadedKeyMaterial();
    linkKeys.header[0][0] ^= 0x5A;
    modLink::setKeyMaterial(linkKeys);
    modEncode::InitLinkTables();
    InitCmdTable();
    ASSERT_FALSE(modLink::LoadedKeyMaterialIsGenerated());
    radiosim::KeyMaterial radioKeys = radiosim::testing::shippedKeys();
    radioKeys.headers[0][0] ^= 0x5A;
    radio = std::make_unique<InProcessRadio>(radioKeys, OlderFirmware());
    ports.line(Slot).responder = radio->responder();
    ComPortState[Slot] = 1;
    AutoUpdateFlag = -1;
    UserModeFlag = -1;
    ErrorLogCapture log;

    cmdWrite_Click();

    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(pageEvents(QStringLiteral("write page ")), Range(50, 59));
    EXPECT_EQ(radio->events.last(), QStringLiteral("finish data pages"));
    EXPECT_TRUE(log.logged().join('\n').contains(QStringLiteral("placeholder"))) << log.logged().join('\n').toStdString();
}

// A Read that fails part-way, or whose closing operation fails, puts the image back as it was:
// no mix of radio pages and unsaved edits, and no stamp.
TEST_F(Sequences, AFailedReadLeavesTheImageAsItWas)
{
    for (const char *fault : {"silence:3@rdpage", "silence@remote"}) {
        SCOPED_TRACE(fault);
        connectFilled().addFault(fault);
        UserModeFlag = -1;
        view.programTime.clear();
        const MemoryImage before = IicDat;

        cmdRead_Click();

        EXPECT_EQ(ComErr, -1);
        EXPECT_TRUE(IicDat == before);
        EXPECT_TRUE(view.programTime.isEmpty());
        EXPECT_FALSE(pageEvents(QStringLiteral("read page ")).empty());
    }
}

// A failed identification forgets the radio identified before: no version text, no identity
// match, and a failure reported, also when something unexpected went wrong.
TEST_F(Sequences, AFailedIdentificationForgetsThePreviousRadio)
{
    connectFilled();
    ReadRadioVer();
    ASSERT_EQ(ComErr, 0);
    ASSERT_EQ(SoftIdMatchFlag, -1);
    ASSERT_FALSE(view.softVersion.last().isEmpty());

    ports.line(Slot).responder = nullptr;
    ReadRadioVer();
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(SoftIdMatchFlag, 0);
    EXPECT_TRUE(view.softVersion.last().isEmpty());
    EXPECT_TRUE(RadioSoftId == (std::array<uint8_t, 5>{}));

    connectFilled();
    ComErr = 0;
    SoftIdMatchFlag = -1;
    view.throwOnSoftVersion = true;
    ErrorLogCapture log;
    ReadRadioVer();
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(SoftIdMatchFlag, 0);
    EXPECT_TRUE(log.logged().join('\n').contains(QStringLiteral("ReadRadioVer")));
}

// The variant gate: only in user mode, only for builds after 2012.11, and never for a blank radio.
TEST_F(Sequences, TheVariantGate)
{
    const struct {
        bool userMode;
        uint8_t buildDate;
        bool otherVariant;
        bool blank;
        bool refused;
    } cases[] = {
        {true, 0x2C, true, false, true},   {true, 0x2B, true, false, false}, {true, 0x2C, true, true, false},
        {true, 0x2C, false, false, false}, {false, 0x3C, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.userMode << " " << int(c.buildDate) << " " << c.otherVariant << " " << c.blank);
        radiosim::RadioIdentity id;
        id.versionCode[1] = c.buildDate;
        id.variantMismatch = c.otherVariant;
        id.blank = c.blank;
        connectFilled(id);
        ui.communStatus.clear();
        UserModeFlag = c.userMode ? -1 : 0;
        ReadRadioVer();
        EXPECT_EQ(ComErr, c.refused ? -1 : 0);
        EXPECT_EQ(refused(), c.refused);
    }
}

// When the blank marker cannot be read, the radio is not refused as unsupported: the link
// failed, and that is what is reported.
TEST_F(Sequences, AFailedBlankCheckIsALinkFailureNotARefusal)
{
    radiosim::RadioIdentity otherVariant;
    otherVariant.variantMismatch = true;
    connectFilled(otherVariant).silenceWhen = [](const QByteArray &request) {
        return request.size() == 13 && request.mid(6, 3) == QByteArray::fromHex("8500F1");
    };
    UserModeFlag = -1;
    const MemoryImage before = IicDat;

    cmdRead_Click();

    EXPECT_EQ(ComErr, -1);
    EXPECT_FALSE(refused());
    EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Communication failed"));
    EXPECT_EQ(SoftIdMatchFlag, 0);
    EXPECT_TRUE(view.softVersion.last().isEmpty());
    EXPECT_TRUE(pageEvents(QStringLiteral("read page ")).empty());
    EXPECT_TRUE(IicDat == before);
}

// Version and date texts as the dialog shows them; the stamp with three spaces.
TEST(IdentificationTexts, VersionDateAndStampTexts)
{
    EXPECT_EQ(VersionText(0x12), QStringLiteral("V1.2"));
    EXPECT_EQ(VersionText(0x1A), QStringLiteral("V1.10"));
    EXPECT_EQ(DateText(0x2C, 5), QStringLiteral("2012.12.05"));
    EXPECT_EQ(DateText(0x2F, 123), QStringLiteral("2012.15.123"));
    MemoryImage image{};
    const uint8_t stamp[] = {9, 12, 31, 23, 59};
    std::copy(std::begin(stamp), std::end(stamp), image.begin() + 0xE6CB);
    EXPECT_EQ(ProgramTimeText(image), QStringLiteral("2009-12-31   23:59"));
    image[0xE6CB] = 123;
    EXPECT_TRUE(ProgramTimeText(image).startsWith(QStringLiteral("20123-")));
}

} // namespace
