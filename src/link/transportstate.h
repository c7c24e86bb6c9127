#pragma once
// Internal to the link core: the one open port and the provider it came from.
#include "platform/serialport.h"

#include <memory>

namespace modCommun::transport {

extern std::unique_ptr<platform::SerialPort> openPort;
platform::SerialPortProvider &provider();
// Closes the open port without ending the link session (the probe inside OpenCom).
void closePort();
// Reads from the open port; -1 when none is open or its device failed.
int64_t readPort(uint8_t *data, std::size_t length);

// An unplugged or hung-up device fails the running radio operation at once: once a read or
// write finds it gone, the error log names the device and the cause (once), no further attempt
// is made and no port is opened until the operation ends. The next operation starts afresh.
bool deviceGone();
// Forgets a gone device; called when a new radio operation starts.
void forgetGoneDevice();
// False when the last SendComDat could not hand over its whole request (a failed or short
// write): its reply is not waited for.
bool lastSendComplete();

} // namespace modCommun::transport
