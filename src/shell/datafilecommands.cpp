#include "shell/datafilecommands.h"

#include "model/memoryimage.h"
#include "platform/paths.h"
#include "shell/errorlog.h"

#include <algorithm>
#include <array>

namespace datafilecommands {

namespace {

Services &services()
{
    static Services installed;
    return installed;
}

// Band limits and model index: a new file keeps the band the user chose.
constexpr int32_t KeptFirst = ImageMap::FreBand.first;
constexpr size_t KeptCount = size_t(ImageMap::ModelIndex.last() - KeptFirst + 1);
static_assert(ImageMap::FreBand.last() + 1 == ImageMap::ModelIndex.first);

} // namespace

void setServices(Services installed)
{
    services() = std::move(installed);
}

QString TemplateFilePath()
{
    return paths::findResource(TemplateFileName);
}

QString DefaultsFilePath()
{
    return paths::findResource(DefaultsFileName);
}

void InitTempArray()
{
    const QString path = TemplateFilePath();
    QString error;
    if (path.isEmpty())
        error = QStringLiteral("%1 not found").arg(TemplateFileName);
    else if (!services().readDatFile)
        error = QStringLiteral("no data-file reader");
    else if (services().readDatFile(path, &error))
        return;
    modShowErr::ShowErr(QStringLiteral("mdifrmMain->InitTempArray"), error);
}

void NewFileSol()
{
    std::array<uint8_t, KeptCount> kept{};
    std::copy_n(IicDat.begin() + KeptFirst, KeptCount, kept.begin());
    InitTempArray();
    std::copy(kept.begin(), kept.end(), IicDat.begin() + KeptFirst);
    if (services().hideToneEditor)
        services().hideToneEditor();
    if (services().showAllChMem)
        services().showAllChMem();
}

} // namespace datafilecommands
