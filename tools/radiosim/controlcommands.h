#pragma once
// Control commands that a test sends to the simulator's standard input, one per line, to read
// and change the simulated memory while it runs. Each gets one answer line: "ok", "ok <hex>" or
// "error <why>".
//   dump FILE                    write the 64 KB memory to FILE, raw
//   load FILE                    replace the memory from a raw image or a data file
//   peek flash|int|ext ADDR LEN  the LEN bytes from hex address ADDR, as hex
//   poke flash|int|ext ADDR HEX  store the hex bytes from hex address ADDR on
//   quit                         end the simulator (saving first when asked to)
#include "radioprotocol.h"

#include <string>
#include <string_view>

namespace radiosim {

struct ControlResult {
    std::string answer;
    bool quit = false;
};

ControlResult runControlCommand(std::string_view line, RadioMemory &memory);

} // namespace radiosim
