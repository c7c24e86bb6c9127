// Writes the template "rodeduv.def" and the defaults "DefRadioSet.def" into the folder given as
// the only argument, through the program's own data-file writer.
#include "defaultimage.h"
#include "model/datafile.h"

#include <QDir>
#include <QString>
#include <cstdio>
#include <random>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: templategen OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "templategen: cannot create %s\n", argv[1]);
        return 1;
    }
    const MemoryImage image = DefaultImage();
    // A fixed seed keeps the generated files the same from build to build.
    std::mt19937 random(20240601);
    const modChMem::DatKeyDraw draw = [&random] { return int(random() & 0xFF); };
    for (const char *name : {"rodeduv.def", "DefRadioSet.def"}) {
        QString error;
        if (!modChMem::WriteDatFile(folder.filePath(QString::fromLatin1(name)), image, &error, draw)) {
            std::fprintf(stderr, "templategen: %s: %s\n", name, qPrintable(error));
            return 1;
        }
    }
    return 0;
}
