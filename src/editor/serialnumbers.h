#pragma once
// The serial-number list file: an INI-format file of the user's own making, section [SerialNo],
// keys "1", "2", ... up to "10000", one serial number each. The list is the values of keys 1, 2,
// 3 ... up to, not including, the first key that is missing or empty; later keys are not read.
// A value keeps at most 99 characters, spaces around it removed, as a profile read gives it.
#include <QString>
#include <QStringList>

#include <optional>

namespace serialnumbers {

inline constexpr int MaxSerialNumbers = 10000;

// The serial numbers of the file, read once; empty for a file without a [SerialNo] section.
// std::nullopt, with the path and why in *why, for a file that is missing, no regular file,
// unreadable or too large to be a list.
std::optional<QStringList> ReadSerialNumbers(const QString &path, QString *why = nullptr);

// The list item of serial number n (from 1): "0001 -- SN First".
QString SerialNumberItem(int n, const QString &value);

// The example the window shows while there is no list, five lines each ended by CR LF.
QString SerialNumberExample();

} // namespace serialnumbers
