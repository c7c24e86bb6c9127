#pragma once
// The system's data folders (XDG_DATA_HOME, XDG_DATA_DIRS) pointed at a test's own folders, with
// no share folder redirected through the environment, and put back as they were afterwards.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

class DataFolderEnvironment {
public:
    DataFolderEnvironment(const QString &home, const QString &system)
    {
        for (size_t i = 0; i < Names.size(); ++i) {
            had[i] = qEnvironmentVariableIsSet(Names[i]);
            saved[i] = qgetenv(Names[i]);
        }
        qputenv(Names[0], home.toUtf8());
        qputenv(Names[1], system.toUtf8());
        qunsetenv(Names[2]);
    }
    ~DataFolderEnvironment()
    {
        for (size_t i = 0; i < Names.size(); ++i) {
            if (had[i])
                qputenv(Names[i], saved[i]);
            else
                qunsetenv(Names[i]);
        }
    }
    DataFolderEnvironment(const DataFolderEnvironment &) = delete;
    DataFolderEnvironment &operator=(const DataFolderEnvironment &) = delete;

private:
    static constexpr std::array<const char *, 3> Names{"XDG_DATA_HOME", "XDG_DATA_DIRS", "RADIO_SHARE_DIR"};
    std::array<QByteArray, 3> saved;
    std::array<bool, 3> had{};
};
