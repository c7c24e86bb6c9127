// Link coding of page data. The two directions are not mirror images, and the radio relies on
// that: sending substitutes the plain byte through B, adds C at position + 7 and subtracts the
// key; receiving subtracts C at position + 10, adds the key and substitutes the result through A.
#include "link/commun.h"
#include "link/keymaterial.h"

#include <QRandomGenerator>

namespace modEncode {

void InitLinkTables()
{
    const auto &material = modLink::loadedKeyMaterial();
    if (!material) {
        LinkTblA.fill(0);
        LinkTblB.fill(0);
        LinkTblC.fill(0);
        return;
    }
    LinkTblA = material->tableA;
    LinkTblB = material->tableB;
    LinkTblC = material->tableC;
}

uint8_t DrawKeyIndex()
{
    // The radio accepts any key index; a fresh uniform one per page sent.
    return static_cast<uint8_t>(QRandomGenerator::global()->bounded(256));
}

uint8_t EncodeByte(uint8_t plain, int position, uint8_t keyIndex)
{
    const int k = LinkTblA[keyIndex];
    return static_cast<uint8_t>((LinkTblB[plain] + LinkTblC[static_cast<std::size_t>((position + 7) % 256)] - k + 256) % 256);
}

uint8_t DecodeByte(uint8_t coded, int position, uint8_t keyIndex)
{
    const int k = LinkTblA[keyIndex];
    return LinkTblA[static_cast<std::size_t>((coded + 256 - LinkTblC[static_cast<std::size_t>((position + 10) % 256)] + k) % 256)];
}

void EncodePage(std::span<const uint8_t, PageSize> plain, uint8_t keyIndex, std::span<uint8_t, PageSize> coded)
{
    for (int i = 0; i < PageSize; ++i)
        coded[static_cast<std::size_t>(i)] = EncodeByte(plain[static_cast<std::size_t>(i)], i, keyIndex);
}

void DecodePage(std::span<const uint8_t, PageSize> coded, uint8_t keyIndex, std::span<uint8_t, PageSize> plain)
{
    for (int i = 0; i < PageSize; ++i)
        plain[static_cast<std::size_t>(i)] = DecodeByte(coded[static_cast<std::size_t>(i)], i, keyIndex);
}

} // namespace modEncode
