#pragma once
// The command scripts of the virtual key pad, built from the link's frame tables with its byte
// and sum procedures: the link exchange, the key request with its sum, the reply, the link's
// closing exchange, and the end. Widget-free; it sits beside the pad because the factory core
// lies below the link.
#include <QString>

#include <cstdint>

namespace modKeyPad {

// The script of side key `index` (0..2), its tick box ticked or clear: the key request is the
// remote-operation header and parameter, the selector 57 57 and the key's code.
QString SideKeyScript(int index, bool ticked);
// The script of key-pad key `index` (0..17): the key request is the remote-operation header, the
// key-pad parameter and the key's code three times.
QString KeyPadScript(int index);

} // namespace modKeyPad
