/*
 * Converts between a volume list position and the stored level byte in either mode. Any mode other
 * than DirectMode is treated as SequenceMode, where the byte comes from VolumeSeqTbl.
 */
#include "editor/volumelevels.h"

#include "model/volumetable.h"

namespace modVolume {

int16_t ValidVolumeMode(int16_t mode)
{
    return mode == DirectMode ? DirectMode : SequenceMode;
}

uint8_t VolumeByteOfPosition(int16_t mode, int position)
{
    const auto p = static_cast<uint8_t>(position);
    // In DirectMode the position is stored as the byte; otherwise the position indexes the
    // sequence table.
    return ValidVolumeMode(mode) == DirectMode ? p : modChMem::VolumeSeqTbl[p];
}

int VolumePositionOfByte(int16_t mode, uint8_t byte)
{
    if (ValidVolumeMode(mode) == DirectMode)
        return byte;
    return modChMem::VolumeDatFindSeq(byte);
}

} // namespace modVolume
