#pragma once
// Internal to the link core: the one open port and the provider it came from.
#include "platform/serialport.h"

#include <memory>

namespace modCommun::transport {

extern std::unique_ptr<platform::SerialPort> openPort;
platform::SerialPortProvider &provider();
// Closes the open port without ending the link session (the probe inside OpenCom).
void closePort();
// Reads from the open port; -1 when none is open.
int64_t readPort(uint8_t *data, std::size_t length);

} // namespace modCommun::transport
