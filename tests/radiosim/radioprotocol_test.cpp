/*
 * Drives RadioProtocol through a fixture that builds it from the shipped key material and a
 * RadioMemory set up with the default identity. Frames come from the shippedkeys.h helpers. Each
 * test pushes request bytes through receive, joins the replies, and compares them with frames
 * built independently, while the radio's event lines are collected for checks. The tests cover the
 * link and mode states, page writes and reads with their key index and sum, identity fields and
 * RAM access, remote operations that need no mode, and recovery from noise and cut frames. An
 * empty reply is how a refusal shows.
 */
#include "shippedkeys.h"
#include "tools/radiosim/radioprotocol.h"

using namespace radiosim;
using namespace radiosim::testing;

namespace {
class RadioProtocolTest : public ::testing::Test {
protected:
    // km and memory are declared before radio, so both are initialized before radio is built from
    // them; moving radio above them would hand it unconstructed members.
    RadioProtocolTest() : radio(km, memory, 7)
    {
        // The default identity fills the RAM fields that IdentityFieldsInExternalRam reads, and
        // the refusal and cut-frame tests expect flash to be all zero after it.
        applyIdentity(memory, km, RadioIdentity{});
        // Every event line is kept in order; tests clear the list when they need to look at a
        // single step.
        radio.setEventSink([this](const std::string &line) { events.push_back(line); });
    }

    // The replies the radio sends back for these bytes, joined.
    Bytes send(const Bytes &bytes)
    {
        // Replies from one receive call are concatenated, so a frame that gets no answer, or one
        // still waiting for bytes, yields an empty vector.
        Bytes out;
        for (const Reply &reply : radio.receive(bytes))
            out.insert(out.end(), reply.bytes.begin(), reply.bytes.end());
        return out;
    }

    // A failed ASSERT here returns only from this helper, not from the calling test, so the caller
    // keeps running after a failed selection.
    void select(std::span<const uint8_t, 3> modeCode)
    {
        ASSERT_EQ(send(linkRequest(km)), headerReply(km, CmdLink));
        ASSERT_EQ(send(modeRequest(km, modeCode)), headerReply(km, CmdMode));
    }

    // Page n covers flash bytes n*PageSize up to (n+1)*PageSize; with the 1024-byte pages implied
    // by the read reply size, page 55 starts at DC00.
    std::span<uint8_t> flashPage(int page) { return std::span(memory.flash).subspan(page * PageSize, PageSize); }

    const KeyMaterial &km = shippedKeys();
    RadioMemory memory;
    RadioProtocol radio;
    std::vector<std::string> events;
};
} // namespace

TEST_F(RadioProtocolTest, LinkExchangeAndModeSelect)
{
    EXPECT_EQ(send(linkRequest(km)), headerReply(km, CmdLink));
    // The link exchange alone leaves no mode selected.
    EXPECT_EQ(radio.mode(), RadioMode::None);
    EXPECT_EQ(send(modeRequest(km, ModeCodeA)), headerReply(km, CmdMode));
    EXPECT_EQ(radio.mode(), RadioMode::A);
    EXPECT_EQ(send(modeRequest(km, ModeCodeB)), headerReply(km, CmdMode));
    EXPECT_EQ(radio.mode(), RadioMode::B);
    // A code that is neither A nor B gets no answer and changes nothing.
    EXPECT_TRUE(send(modeRequest(km, std::array<uint8_t, 3>{0x5A, 0xC3, 0xE2})).empty());
    EXPECT_EQ(radio.mode(), RadioMode::B);
    // The link exchange starts afresh: a mode must be selected again.
    EXPECT_EQ(send(linkRequest(km)), headerReply(km, CmdLink));
    EXPECT_EQ(radio.mode(), RadioMode::None);
    // A rejected select still logs a line carrying its three code bytes in hex, so five requests
    // give five events.
    EXPECT_EQ(events, (std::vector<std::string>{"link", "mode A", "mode B",
                                                 "ignored mode select: unknown mode code 5A C3 E2", "link"}));
}

TEST_F(RadioProtocolTest, PageWriteStoresTheDecodedPageAndAnswersItsPlainSum)
{
    // Pages 49 and 50 straddle the change of write command byte (33 up to page 49, 39 from page
    // 50), page 63 is the last page, and the key indices include both 0 and FF.
    const struct {
        int page;
        uint8_t keyIndex;
    } cases[] = {{0, 0}, {7, 0xFF}, {49, 0x80}, {50, 1}, {58, 0x5A}, {62, 0x31}, {63, 200}};
    select(ModeCodeA);
    for (const auto &c : cases) {
        const Bytes plain = samplePage(static_cast<uint8_t>(c.page));
        const Bytes reply = send(pageWriteRequest(km, c.page, plain, c.keyIndex));
        // The expected reply carries the sum of the plain page, not of the coded bytes, so it does
        // not depend on the key index.
        EXPECT_EQ(reply, pageWriteReply(km, pageWriteCommand(c.page), plain)) << "page " << c.page;
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), flashPage(c.page).begin())) << "page " << c.page;
    }
    // Sent again with another key index, the same page gives the same plain sum.
    const Bytes plain = samplePage(50);
    EXPECT_EQ(send(pageWriteRequest(km, 50, plain, 0x99)), send(pageWriteRequest(km, 50, plain, 0x01)));
    // Pages stay in mode A: several follow one mode select.
    EXPECT_EQ(radio.mode(), RadioMode::A);
}

TEST_F(RadioProtocolTest, PageWriteRefusals)
{
    const Bytes plain = samplePage(9);
    auto badSum = [&] {
        Bytes frame = pageWriteRequest(km, 50, plain, 3);
        // Flipping the low bit of the last byte breaks the low byte of the trailing sum while the
        // rest of the frame stays well formed.
        frame.back() ^= 0x01;
        return frame;
    };
    auto otherCommandPair = [&] {
        Bytes frame = pageWriteRequest(km, 50, plain, 3);
        // The CmdWrPage header overwrites the first bytes, so page 50's data travels under another
        // command's header; the event names it command 2.
        const auto header = requestHeader(km, CmdWrPage);
        std::copy(header.begin(), header.end(), frame.begin());
        return frame;
    };
    auto noSuchPage = [&] {
        Bytes frame = pageWriteRequest(km, 63, plain, 3);
        // The page number is the first byte after the header; 64 is one past the last page.
        frame[HeaderSize] = 64;
        return frame;
    };
    const struct {
        const char *what;
        Bytes frame;
        std::span<const uint8_t, 3> mode;
        std::string event;
    } cases[] = {
        {"wrong sum", badSum(), ModeCodeA, "ignored page write: wrong sum for page 50"},
        {"data page with command 2", otherCommandPair(), ModeCodeA, "ignored page write: page 50 sent with command 2"},
        {"page 64", noSuchPage(), ModeCodeA, "ignored page write: page 64 does not exist"},
        {"mode B", pageWriteRequest(km, 50, plain, 3), ModeCodeB, "ignored page write: mode A not selected"},
    };
    for (const auto &c : cases) {
        // Each case selects its own mode after a fresh link, then clears events so that front() is
        // the refusal line itself.
        select(c.mode);
        events.clear();
        EXPECT_TRUE(send(c.frame).empty()) << c.what;
        // The cases run in sequence on one memory, so flash staying all zero shows that none of
        // them wrote.
        EXPECT_TRUE(std::all_of(memory.flash.begin(), memory.flash.end(), [](uint8_t b) { return b == 0; })) << c.what;
        ASSERT_FALSE(events.empty()) << c.what;
        EXPECT_EQ(events.front(), c.event);
        // The radio still answers the next request.
        EXPECT_EQ(send(linkRequest(km)), headerReply(km, CmdLink)) << c.what;
    }
}

TEST_F(RadioProtocolTest, PageReadSendsTheCodedPageWithItsKeyIndexAndSum)
{
    for (int page : {3, 55}) {
        const Bytes plain = samplePage(static_cast<uint8_t>(page));
        std::copy(plain.begin(), plain.end(), flashPage(page).begin());
    }
    select(ModeCodeB);
    for (int page : {3, 55}) {
        const Bytes reply = send(pageReadRequest(km, page));
        // 1037 = 6 header bytes + 4 echoed address and length bytes + 1024 coded bytes + 1 key
        // index byte + 2 sum bytes.
        ASSERT_EQ(reply.size(), 1037u);
        const Bytes head(reply.begin(), reply.begin() + 10);
        Bytes expectedHead = headerReply(km, pageReadCommand(page));
        // The echo is high byte first: page 55 gives DC 00 04 00, page 3 gives 0C 00 04 00.
        const uint8_t echo[] = {static_cast<uint8_t>(4 * page), 0x00, 0x04, 0x00};
        expectedHead.insert(expectedHead.end(), std::begin(echo), std::end(echo));
        EXPECT_EQ(head, expectedHead);
        // The sum covers the coded page plus the key index byte after it, not the header.
        const std::span<const uint8_t> payload(reply.data() + 10, PageSize + 1);
        EXPECT_EQ(sum16(payload), readWord(reply, 1035));
        EXPECT_EQ(decodeReadPage(km, payload.first(PageSize), payload.back()), samplePage(static_cast<uint8_t>(page)));
    }
    // Each read draws its own key index.
    const Bytes first = send(pageReadRequest(km, 3));
    const Bytes second = send(pageReadRequest(km, 3));
    // Byte 1034 is the key index, the last byte before the sum.
    EXPECT_NE(first[1034], second[1034]);

    Bytes wrongSum = pageReadRequest(km, 3);
    wrongSum.back() ^= 0x80;
    Bytes notAPage = pageReadRequest(km, 3);
    notAPage[8] = 0x02; // length 0200
    // The sum over the first ten bytes is rewritten, high byte at 10 and low byte at 11, so only
    // the length 0200, not a whole page, is wrong.
    notAPage[11] = static_cast<uint8_t>(sum16(std::span(notAPage).first(10)));
    notAPage[10] = static_cast<uint8_t>(sum16(std::span(notAPage).first(10)) >> 8);
    Bytes otherPair = pageReadRequest(km, 3);
    // The command byte is 31 plus the command number (the link gives 31, the page 3 read gives
    // 34). Here it and the header bytes name CmdRdDatPage while the address still asks for page 3,
    // and the sum is made right again.
    otherPair[1] = 0x31 + CmdRdDatPage;
    for (int i = 0; i < 4; ++i)
        otherPair[2 + i] = km.headers[CmdRdDatPage][i];
    const uint16_t otherSum = sum16(std::span(otherPair).first(10));
    otherPair[10] = static_cast<uint8_t>(otherSum >> 8);
    otherPair[11] = static_cast<uint8_t>(otherSum);
    for (const Bytes &frame : {wrongSum, notAPage, otherPair})
        EXPECT_TRUE(send(frame).empty());
    // Reads need mode B.
    select(ModeCodeA);
    EXPECT_TRUE(send(pageReadRequest(km, 3)).empty());
}

TEST_F(RadioProtocolTest, IdentityFieldsInExternalRam)
{
    // The default identity repeats its five-byte version code in the next five bytes.
    // variantMismatch stores the bitwise complement of the shipped signature (E2 becomes 1D), and
    // blank sets the mark byte to FF instead of 00.
    const struct {
        RadioIdentity identity;
        uint16_t address;
        uint16_t length;
        Bytes expected;
    } cases[] = {
        {{}, VersionCodeAddress, 10, bytesOf({0x12, 0x3C, 0x1B, 0x68, 0x83, 0x12, 0x3C, 0x1B, 0x68, 0x83})},
        {{{0x10, 0x2B, 0x05, 0x00, 0x64}, {0x12, 0x3C, 0x1B, 0x68, 0x83}, false, false},
         VersionCodeAddress,
         5,
         bytesOf({0x10, 0x2B, 0x05, 0x00, 0x64})},
        {{}, SignatureAddress, 6, bytesOf({0xE2, 0x17, 0x86, 0x83, 0xD3, 0x92})},
        {{.variantMismatch = true}, SignatureAddress, 6, bytesOf({0x1D, 0xE8, 0x79, 0x7C, 0x2C, 0x6D})},
        {{}, BlankMarkAddress, 1, bytesOf({0x00})},
        {{.blank = true}, BlankMarkAddress, 1, bytesOf({0xFF})},
    };
    for (const auto &c : cases) {
        // Each case reapplies its identity and reselects mode A, so no case depends on the one
        // before it.
        applyIdentity(memory, km, c.identity);
        select(ModeCodeA);
        EXPECT_EQ(send(memReadRequest(km, SubExternalRam, c.address, c.length)),
                  memReadReply(km, SubExternalRam, c.address, c.expected));
    }
    // The reply carries the data's sum after it: the two bytes the identification reads beyond
    // the ten data bytes.
    applyIdentity(memory, km, RadioIdentity{});
    const Bytes reply = send(memReadRequest(km, SubExternalRam, VersionCodeAddress, 10));
    // The reply is 6 header bytes, 5 echo bytes (memory code, two address bytes, two length
    // bytes), 10 data bytes and the 2-byte sum: 0x5AA5 + 2 × 0x154 = 0x5D4D.
    ASSERT_EQ(reply.size(), 6u + 5u + 12u);
    EXPECT_EQ(readWord(reply, 21), 0x5AA5 + 2 * (0x12 + 0x3C + 0x1B + 0x68 + 0x83));
}

TEST_F(RadioProtocolTest, MemoryWriteThenReadBack)
{
    // The 0xD0 bytes from 30 end exactly at 100, and the 2816 = B00 bytes from 0 end at B00; these
    // are the bounds the refusal test overshoots by one byte.
    Bytes internal(0xD0);
    for (size_t i = 0; i < internal.size(); ++i)
        internal[i] = static_cast<uint8_t>(0xFF - i);
    Bytes external(2816);
    for (size_t i = 0; i < external.size(); ++i)
        external[i] = static_cast<uint8_t>(i ^ (i >> 8));
    select(ModeCodeA);
    EXPECT_EQ(send(memWriteRequest(km, SubInternalRam, 0x30, internal)), headerReply(km, CmdWrMem));
    EXPECT_EQ(send(memWriteRequest(km, SubExternalRam, 0x000, external)), headerReply(km, CmdWrMem));
    EXPECT_EQ(send(memReadRequest(km, SubInternalRam, 0x30, 0xD0)), memReadReply(km, SubInternalRam, 0x30, internal));
    // Reading one byte at AFF checks the last external byte, the final byte of the pattern.
    EXPECT_EQ(send(memReadRequest(km, SubExternalRam, 0xAFF, 1)),
              memReadReply(km, SubExternalRam, 0xAFF, Bytes{external.back()}));
    EXPECT_EQ(events.back(), "read ext 0AFF 1");
}

TEST_F(RadioProtocolTest, MemoryFramesOutsideRamOrWithWrongSumsAreIgnored)
{
    Bytes wrongWriteSum = memWriteRequest(km, SubInternalRam, 0x40, bytesOf({1, 2, 3}));
    wrongWriteSum.back() ^= 0x04;
    Bytes wrongReadSum = memReadRequest(km, SubExternalRam, 0x100, 4);
    wrongReadSum.back() ^= 0x04;
    // Each bounds case overshoots by one byte: AFF + 2 and AFE + 3 end at B01, and F0 + 11 ends at
    // 101. 36 names no memory, and length 0 reads nothing.
    const struct {
        const char *what;
        Bytes frame;
    } cases[] = {
        {"read past external RAM", memReadRequest(km, SubExternalRam, 0xAFF, 2)},
        {"read past internal RAM", memReadRequest(km, SubInternalRam, 0xF0, 0x11)},
        {"unknown memory", memReadRequest(km, 0x36, 0x30, 1)},
        {"empty read", memReadRequest(km, SubExternalRam, 0x10, 0)},
        {"write past external RAM", memWriteRequest(km, SubExternalRam, 0xAFE, bytesOf({1, 2, 3}))},
        {"write with wrong sum", wrongWriteSum},
        {"read with wrong sum", wrongReadSum},
    };
    select(ModeCodeA);
    // The snapshot is taken after selection, so only the ignored frames could have changed RAM.
    const RadioMemory before = memory;
    for (const auto &c : cases) {
        EXPECT_TRUE(send(c.frame).empty()) << c.what;
        // The link resets the mode to None, so mode A is selected again before the next case.
        EXPECT_EQ(send(linkRequest(km)), headerReply(km, CmdLink)) << c.what;
        ASSERT_EQ(send(modeRequest(km, ModeCodeA)), headerReply(km, CmdMode));
    }
    EXPECT_EQ(memory.internalRam, before.internalRam);
    EXPECT_EQ(memory.externalRam, before.externalRam);
    // Memory frames need mode A.
    ASSERT_EQ(send(modeRequest(km, ModeCodeB)), headerReply(km, CmdMode));
    EXPECT_TRUE(send(memReadRequest(km, SubExternalRam, 0x100, 4)).empty());
    EXPECT_TRUE(send(memWriteRequest(km, SubExternalRam, 0x100, bytesOf({9}))).empty());
}

TEST_F(RadioProtocolTest, RemoteOperationsKeyFramesAndFinishesNeedNoMode)
{
    Bytes wrongSum = remoteRequest(km, 0xDC, 0xDC, 0x10);
    wrongSum.back() ^= 0x01;
    // Six parameter bytes that name no operation are followed by a correct sum, so the unknown
    // operation is the only reason to ignore the frame. The event lists all eight bytes after the
    // header, sum included.
    Bytes unusedParam = headerOnly(requestHeader(km, CmdRemote));
    for (int b : {0x33, 0xE4, 0xA0, 0x01, 0x02, 0x03})
        unusedParam.push_back(static_cast<uint8_t>(b));
    appendWord(unusedParam, sum16(unusedParam));
    const struct {
        Bytes frame;
        bool answered;
        std::string event;
    } cases[] = {
        {remoteRequest(km, 0xDC, 0xDC, 0x10), true, "remote DC DC 10"},
        {remoteRequest(km, 0x2A, 0x2A, 0x07), true, "remote 2A 2A 07"},
        {remoteRequest(km, 0x57, 0x57, 0x08), true, "remote 57 57 08"},
        {keyPadRequest(km, 0x2C), true, "key 2C 2C 2C"},
        {closingRequest(km), true, "close"},
        {finishRequest(km, true), true, "finish code pages"},
        {finishRequest(km, false), true, "finish data pages"},
        {wrongSum, false, "ignored remote operation: wrong sum"},
        {unusedParam, false, "ignored remote operation: unknown operation 33 E4 A0 01 02 03 5F 95"},
    };
    for (const auto &c : cases) {
        events.clear();
        // Only a link precedes each frame, so these operations are answered with no mode selected,
        // and no other event may appear.
        ASSERT_EQ(send(linkRequest(km)), headerReply(km, CmdLink));
        EXPECT_EQ(send(c.frame), c.answered ? headerReply(km, CmdRemote) : Bytes{}) << c.event;
        EXPECT_EQ(events, (std::vector<std::string>{"link", c.event}));
    }
}

TEST_F(RadioProtocolTest, SkipsWhatItCannotParseAndFindsTheNextHeader)
{
    const Bytes link = linkRequest(km);
    // Twelve noise bytes, among them a link header whose last byte is 04 where the request has 03,
    // come before a real link request. All twelve are skipped in one run before the link is found.
    Bytes noise = bytesOf({0x00, 0xFF, 0x5A, 0x5A, 0x31, 0x78, 0x7C, 0x52, 0x04, 0x5A, 0x3B, 0x13});
    noise.insert(noise.end(), link.begin(), link.end());
    EXPECT_EQ(send(noise), headerReply(km, CmdLink));
    EXPECT_EQ(events, (std::vector<std::string>{"skipped 12 bytes", "link"}));

    // A frame that arrives a byte at a time is answered once, when complete.
    const Bytes frame = memReadRequest(km, SubExternalRam, SignatureAddress, 6);
    // The link found in the noise is still in force, so only the mode is selected.
    ASSERT_EQ(send(modeRequest(km, ModeCodeA)), headerReply(km, CmdMode));
    Bytes replies;
    for (uint8_t b : frame) {
        Bytes r = send(Bytes{b});
        replies.insert(replies.end(), r.begin(), r.end());
    }
    EXPECT_EQ(replies, memReadReply(km, SubExternalRam, SignatureAddress, km.signature));

    // A page write cut short swallows the request after it while it waits for its rest; once
    // it is given up, that request is found and answered.
    Bytes cut = pageWriteRequest(km, 50, samplePage(1), 5);
    // 300 bytes fall far short of a page write, so the link request that follows is taken as more
    // page data.
    cut.resize(300);
    EXPECT_TRUE(send(cut).empty());
    EXPECT_TRUE(send(link).empty());
    EXPECT_TRUE(radio.hasPartialFrame());
    Bytes late;
    // Giving up the partial frame rescans the bytes it held and returns the replies found in them.
    for (const Reply &r : radio.abandonPartialFrame())
        late.insert(late.end(), r.bytes.begin(), r.bytes.end());
    EXPECT_EQ(late, headerReply(km, CmdLink));
    EXPECT_FALSE(radio.hasPartialFrame());
    // The cut page was never stored, so flash stays all zero.
    EXPECT_TRUE(std::all_of(memory.flash.begin(), memory.flash.end(), [](uint8_t b) { return b == 0; }));
}
