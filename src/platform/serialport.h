#pragma once
// Our serial port layer over POSIX termios. It keeps the semantics the link relies on:
// - opening either gives a port that is now ours, or says precisely why not;
// - flush discards everything queued in both directions;
// - write hands the bytes over and returns without waiting for them to leave the line;
// - read returns at once with what has already arrived, never more than asked for;
// - a device that is gone (unplugged, hung up) is told from "nothing arrived yet", and a failed
//   or short write from a whole one, so a transfer can stop at once and say why;
// - closing is destroying the port object.
// Line settings are fixed: raw, 38400 baud, 8 data bits, no parity, 2 stop bits, no flow control.
//
// COM1..COM16 are logical slots. A slot maps to a device path by, in this order: the [Ports]
// COMn key of the settings file, the RADIO_COMn environment variable, the n-th serial device of
// the machine (USB adapters first: /dev/ttyUSB*, /dev/ttyACM*, then /dev/ttyS*).
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Discards unread input and unsent output.
    virtual void flush() = 0;
    // Queues the bytes for sending; returns how many were taken (fewer than length when the line
    // stalled), -1 when the device failed.
    virtual int64_t write(const uint8_t *data, std::size_t length) = 0;
    // Copies at most maxLength bytes that have already arrived; returns how many (0: nothing
    // yet), -1 when the device failed or is gone.
    virtual int64_t read(uint8_t *data, std::size_t maxLength) = 0;
    // True once the device is gone (unplugged or hung up: EIO, ENXIO, ENODEV, a hang-up): every
    // later read and write fails at once. Only opening the slot again can bring it back.
    virtual bool gone() const { return false; }
    // Why the last failed or short read or write failed, naming the device; "" while it works.
    virtual QString failure() const { return {}; }
};

// Opens the port of a slot 1..16. A fake in tests, the devices of the machine in the program.
class SerialPortProvider {
public:
    virtual ~SerialPortProvider() = default;
    // The open port, or nullptr with the reason in *error.
    virtual std::unique_ptr<SerialPort> open(int slot, QString *error) = 0;
};

// A termios device opened with the fixed line settings.
class PosixSerialPort : public SerialPort {
public:
    // nullptr with the reason (device, errno text, and for a permission failure the group to
    // join) in *error when the device cannot be opened or set up.
    static std::unique_ptr<PosixSerialPort> open(const QString &devicePath, QString *error);
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort &) = delete;
    PosixSerialPort &operator=(const PosixSerialPort &) = delete;

    void flush() override;
    int64_t write(const uint8_t *data, std::size_t length) override;
    int64_t read(uint8_t *data, std::size_t maxLength) override;
    bool gone() const override { return gone_; }
    QString failure() const override { return failure_; }

private:
    PosixSerialPort(int fd, const QString &devicePath) : fd_(fd), devicePath_(devicePath) {}
    // Records the cause of a failed call; an errno that says the device went away marks it gone.
    void fail(int err, const QString &what);
    // A short read may hide a hang-up (a hung-up terminal reads as empty): ask the device.
    bool hungUp();

    int fd_;
    QString devicePath_;
    bool gone_ = false;
    QString failure_;
};

// The serial devices of the machine in slot order: /dev/ttyUSB*, /dev/ttyACM*, then the
// /dev/ttyS* that have a device behind them, each group by its number.
QStringList serialDevices();
// Orders device names as serialDevices() does (exposed for tests).
QStringList orderSerialDevices(const QStringList &devicePaths);

// The device path of slot 1..16, or "" when the slot maps to nothing. settingsFile is the
// settings file to look for [Ports] COMn in ("" to skip it).
QString slotDevicePath(int slot, const QString &settingsFile);

// Opens slot devices through slotDevicePath and PosixSerialPort.
class SystemSerialPortProvider : public SerialPortProvider {
public:
    // settingsFile is read afresh on every open, so a changed [Ports] key takes effect at once.
    explicit SystemSerialPortProvider(std::function<QString()> settingsFile = {})
        : settingsFile_(std::move(settingsFile)) {}
    std::unique_ptr<SerialPort> open(int slot, QString *error) override;

private:
    std::function<QString()> settingsFile_;
};

} // namespace platform
