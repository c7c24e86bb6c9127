/*
 * Reloads the shipped template into the image for File > New through services that the channel
 * window installs. InitTempArray logs why a reload fails: a missing file, no reader, or a refused
 * read. NewFileSol wraps the reload in the band keep-and-restore, the tone-editor hide and the
 * full refresh, and skips any service left unset.
 */
#include "shell/datafilecommands.h"

#include "platform/paths.h"
#include "shell/errorlog.h"


namespace datafilecommands {

namespace {

Services &services()
{
    // One function-local instance whose members all start empty; every caller checks a member
    // before calling it.
    static Services installed;
    return installed;
}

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
    // A new file keeps the band the user chose.
    const std::function<void()> putBack =
        services().keepBandAndModel ? services().keepBandAndModel() : std::function<void()>();
    InitTempArray();
    // Put back after the reload, whether or not it failed, so the template never replaces the kept
    // band limits and model index.
    if (putBack)
        putBack();
    if (services().hideToneEditor)
        services().hideToneEditor();
    if (services().showAllChMem)
        services().showAllChMem();
}

} // namespace datafilecommands
