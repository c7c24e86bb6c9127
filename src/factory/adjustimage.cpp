/*
 * Prepares the image for the adjust display, names the menu-order rows and reads the engineering
 * switch. RepairAdjImage and MenuRowName both write into the image they are given, so showing a
 * row can change the image.
 */
#include "factory/adjustimage.h"

#include "factory/adjustdisplay.h"
#include "factory/adjustfields.h"
#include "shell/errorlog.h"
#include "shell/settingsfile.h"

namespace modAdjust {

void RepairAdjImage(MemoryImage &image)
{
    using namespace ImageMap;
    image[static_cast<size_t>(BpsHlPara.first)] = 150;
    auto &voiceGain = image[static_cast<size_t>(RxVoiceGain.first)];
    // Any byte with bit 7 clear holds no valid voice gain and becomes 142, which is position 14.
    if (voiceGain < 0x80)
        voiceGain = 142;
    for (int32_t i = 0; i < PwrOutput.count(); ++i) {
        auto &level = image[static_cast<size_t>(PwrOutput.entry(i))];
        if (level > 15)
            level = 15;
    }
}

QString MenuRowName(int row, MemoryImage &image)
{
    if (row < 1 || row > MenuGridRows)
        return MenuNameTbl()[0];
    auto &b = image[static_cast<size_t>(MenuMapAddress(row))];
    if (b < MenuNameCount)
        return MenuNameTbl()[static_cast<size_t>(b) + 1];
    // Resets the byte to 255 so the image matches the empty place the grid now shows.
    b = 0xFF;
    return MenuNameTbl()[0];
}

void ReadTmFlag()
{
    const std::optional<int32_t> tm = modMain::GetIniInt(SettingsKeys::Tm);
    if (!tm)
        modShowErr::ShowErr(QStringLiteral("modAdjust->ReadTmFlag"), QStringLiteral("[Config] Tm is not a number; the factory display stays off"));
    // A missing or non-numeric setting leaves the switch off.
    TmFlag = tm && *tm == 1 ? -1 : 0;
}

} // namespace modAdjust
