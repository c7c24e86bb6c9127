#include "shippedkeys.h"

#include <fstream>
#include <sstream>
#include <vector>

using namespace radiosim;
using namespace radiosim::testing;

namespace {
std::string shippedKeyText()
{
    std::ifstream in(shippedKeyPath());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped text with the line that starts with `name` replaced (or dropped when empty).
std::string withLine(const std::string &name, const std::string &replacement)
{
    std::istringstream in(shippedKeyText());
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind(name + " ", 0) == 0) {
            if (!replacement.empty())
                out += replacement + "\n";
            continue;
        }
        out += line + "\n";
    }
    return out;
}
} // namespace

TEST(RadioKeyMaterial, ReadsTheShippedFile)
{
    const KeyMaterial &km = shippedKeys();
    EXPECT_EQ(km.headers[0], (std::array<uint8_t, 4>{0x78, 0x7C, 0x52, 0x03}));
    EXPECT_EQ(km.headers[9], (std::array<uint8_t, 4>{0x16, 0xDF, 0x01, 0x79}));
    EXPECT_EQ(km.signature, (std::array<uint8_t, 6>{0xE2, 0x17, 0x86, 0x83, 0xD3, 0x92}));
    EXPECT_EQ(km.tableA[255], 0x62);
    EXPECT_EQ(km.tableC[0], 0x03);
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(km.inverseA[km.tableA[v]], v);
        EXPECT_EQ(km.inverseB[km.tableB[v]], v);
    }
    // Drawn so that coding mistakes show: a swapped or skipped table, a key taken as its index,
    // or a position term off by the difference of the two offsets (3) gives other bytes.
    bool aUndoesB = true, bUndoesA = true;
    for (int v = 0; v < 256; ++v) {
        EXPECT_NE(km.tableA[v], v) << "no fixed point in A at " << v;
        EXPECT_NE(km.tableC[v], km.tableC[(v + 3) % 256]) << "C repeats at distance 3 at " << v;
        aUndoesB &= km.tableA[km.tableB[v]] == v;
        bUndoesA &= km.tableB[km.tableA[v]] == v;
    }
    EXPECT_FALSE(aUndoesB);
    EXPECT_FALSE(bUndoesA);
    // A reply header built without the nibble swap differs from the right one in every drawn
    // byte, and no drawn byte looks like the frame's start (5A, A5).
    std::vector<uint8_t> drawn(km.replyHeader10.begin(), km.replyHeader10.end());
    for (const auto &header : km.headers)
        drawn.insert(drawn.end(), header.begin(), header.end());
    ASSERT_EQ(drawn.size(), 45u);
    for (uint8_t b : drawn) {
        EXPECT_NE(b, static_cast<uint8_t>((b << 4) | (b >> 4))) << "header byte " << int(b) << " is its own nibble swap";
        EXPECT_NE(b, 0x5A);
        EXPECT_NE(b, 0xA5);
    }
}

TEST(RadioKeyMaterial, RefusesDamagedFiles)
{
    std::string allZeroA = "LinkTblA =";
    for (int i = 0; i < 256; ++i)
        allZeroA += " 00";
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {withLine("Header3", ""), "Header3 missing"},
        {withLine("Signature", "Signature = E2 17 86 83 D3"), "Signature: expected 6 bytes"},
        {withLine("Header0", "Header0 = 78 7C 5G 03"), "two hex digits"},
        {withLine("Header0", "Header0 = 787C5203"), "two hex digits"},
        {withLine("Header1", "Header1 5D 7F E7 36"), "no '='"},
        {withLine("LinkTblC", ""), "LinkTblC missing"},
        {withLine("LinkTblA", allZeroA), "LinkTblA is not a permutation"},
    };
    for (const auto &c : cases) {
        std::string why;
        EXPECT_FALSE(parseKeyMaterial(c.text, &why).has_value()) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(loadKeyMaterial("/nonexistent/keys.txt", &why).has_value());
    EXPECT_NE(why.find("/nonexistent/keys.txt"), std::string::npos);
}

TEST(RadioCodec, HeadersAndSumsMatchTheLine)
{
    const KeyMaterial &km = shippedKeys();
    const struct {
        Bytes got;
        Bytes expected;
    } cases[] = {
        {headerOnly(requestHeader(km, CmdLink)), bytesOf({0x5A, 0x31, 0x78, 0x7C, 0x52, 0x03})},
        // The reply repeats bytes 1-5 with their halves exchanged.
        {headerOnly(replyHeader(km, CmdLink)), bytesOf({0x5A, 0x13, 0x87, 0xC7, 0x25, 0x30})},
        {headerOnly(replyHeader(km, UnansweredReplyHeader)), bytesOf({0x5A, 0x86, 0x6A, 0x78, 0x6F, 0xAD})},
        {modeRequest(km, ModeCodeB), bytesOf({0x5A, 0x32, 0x5D, 0x7F, 0xE7, 0x36, 0x5A, 0x3C, 0x1E})},
        // A read of page 3 asks for address 0C00, length 0400, with the sum over all ten bytes.
        {pageReadRequest(km, 3), bytesOf({0x5A, 0x34, 0x9B, 0x89, 0xCF, 0x50, 0x0C, 0x00, 0x04, 0x00, 0x5D, 0x86})},
        // The write's sum covers the data alone: 5AA5 + 12 + 34.
        {memWriteRequest(km, SubExternalRam, 0x0100, bytesOf({0x12, 0x34})),
         bytesOf({0x5A, 0x37, 0x3E, 0xB4, 0x7B, 0x6C, 0x85, 0x01, 0x00, 0x00, 0x02, 0x12, 0x34, 0x5A, 0xEB})},
        {remoteRequest(km, 0x2A, 0x2A, 0x10),
         bytesOf({0x5A, 0x38, 0xA1, 0xD7, 0xF1, 0x38, 0x22, 0xB6, 0x1F, 0x2A, 0x2A, 0x10, 0x5F, 0x33})},
        {finishRequest(km, false),
         bytesOf({0x5A, 0x38, 0xA1, 0xD7, 0xF1, 0x38, 0x11, 0xD0, 0x46, 0x8F, 0x3B, 0x72, 0xC5, 0xE9})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);

    EXPECT_EQ(sum16(bytesOf({0x01, 0x02})), 0x5AA8);
    EXPECT_EQ(sum16(bytesOf({0x5A})), 0x5AFF);
    EXPECT_EQ(sum16(Bytes(256, 0xFF)), 0x59A5); // wraps modulo 65536
    EXPECT_EQ(pageWriteRequest(km, 49, samplePage(1), 0)[1], 0x33);
    EXPECT_EQ(pageWriteRequest(km, 50, samplePage(1), 0)[1], 0x39);
    EXPECT_EQ(pageWriteRequest(km, 62, samplePage(1), 0)[1], 0x39);
    EXPECT_EQ(pageReadRequest(km, 63)[1], 0x34);
}

// Worked by hand from the shipped tables: A[0] = DE, B[0] = F8, C[0] = 03.
TEST(RadioCodec, CodesWithTheKeyTableAndThePositionTerm)
{
    const KeyMaterial &km = shippedKeys();
    // Sending, positions 249, 505, 761 and 1017 take C[0]; the key is A[0], not 0.
    for (size_t position : {249u, 505u, 761u, 1017u}) {
        EXPECT_EQ(encodeWrittenByte(km, 0x00, position, 0), 0x1D) << position; // F8 + 03 - DE
        EXPECT_EQ(decodeWrittenByte(km, 0x1D, position, 0), 0x00) << position;
    }
    // Receiving, positions 246, 502, 758 and 1014 take C[0]: A[(00 - 03 + DE) mod 256] = A[DB].
    for (size_t position : {246u, 502u, 758u, 1014u}) {
        EXPECT_EQ(decodeReadByte(km, 0x00, position, 0), 0xB8) << position;
        EXPECT_EQ(encodeReadByte(km, 0xB8, position, 0), 0x00) << position;
    }
}

TEST(RadioCodec, EveryKeyIndexRoundTripsBothDirections)
{
    const KeyMaterial &km = shippedKeys();
    const Bytes page = samplePage(0x35);
    for (int r = 0; r < 256; ++r) {
        const uint8_t key = static_cast<uint8_t>(r);
        const Bytes written = encodeWrittenPage(km, page, key);
        ASSERT_EQ(decodeWrittenPage(km, written, key), page) << "key index " << r;
        const Bytes read = encodeReadPage(km, page, key);
        ASSERT_EQ(decodeReadPage(km, read, key), page) << "key index " << r;
        // The two directions differ: a radio that coded reads like writes would be caught.
        ASSERT_NE(read, written) << "key index " << r;
    }
}
