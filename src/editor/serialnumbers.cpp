#include "editor/serialnumbers.h"

#include "platform/profilefile.h"

namespace serialnumbers {
namespace {

// A profile read's buffer of 100 characters keeps 99.
constexpr int32_t ValueBuffer = 100;
// Ten thousand keys of 99 characters each, four bytes a character at most, with room to spare.
constexpr qint64 LargestListFile = 16 * 1024 * 1024;

} // namespace

std::optional<QStringList> ReadSerialNumbers(const QString &path, QString *why)
{
    const std::optional<QHash<QString, QString>> values =
        profilefile::readSection(QStringLiteral("SerialNo"), ValueBuffer, path, LargestListFile, why);
    if (!values)
        return std::nullopt;
    QStringList numbers;
    for (int n = 1; n <= MaxSerialNumbers; ++n) {
        const QString value = values->value(profilefile::sectionKey(QString::number(n)));
        if (value.isEmpty())
            break;
        numbers << value;
    }
    return numbers;
}

QString SerialNumberItem(int n, const QString &value)
{
    return QStringLiteral("%1 -- ").arg(n, 4, 10, QLatin1Char('0')) + value;
}

QString SerialNumberExample()
{
    return QStringLiteral("SN Example:\r\n[SerialNo]\r\n1=SN First\r\n2=SN Second\r\n3=SN Third\r\n");
}

} // namespace serialnumbers
