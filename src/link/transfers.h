#pragma once
// Whole-page and RAM transfers, radio identification, remote operations and the whole-radio
// Read and Write sequences. Each procedure leaves its outcome in ComErr (0 ok, -1 failed).
//
// Page boxes, buttons and grid switches are the engineering window's state (transferwindow.h);
// status texts go through LinkUi (linkui.h).
#include "model/memoryimage.h"

#include <QString>
#include <array>
#include <cstdint>

namespace modCommun {

// ---- Shared flags of the sequences (16-bit, -1 true, 0 false) --------------------------------

// The Write may replace the radio's firmware ([Soft] Update, the dialog's auto-update box).
inline int16_t AutoUpdateFlag = 0;
// The radio's identity record equals the catalogue's FlashSoftId.
inline int16_t SoftIdMatchFlag = 0;
// The radio's blank marker (external RAM 0x00F1) read 0xFF.
inline int16_t BlankRadioFlag = 0;
// -1 only while the Write re-reads page 58; the page read then shows no progress texts.
inline int16_t Page58ReRead = 0;
// The firmware window's "write the selected version" box (1 ticked). That window also cuts the
// catalogue after the selected version while the box is ticked.
inline int16_t WrSelectSoftVer = 0;

// ---- Results of the identification ---------------------------------------------------------

// External RAM 0x02F6-0x02FA: version code of the firmware the radio runs.
inline std::array<uint8_t, 5> RadioVerCode{};
// External RAM 0x02FB-0x02FF: the identity record, model code last.
inline std::array<uint8_t, 5> RadioSoftId{};
// The version and identity bytes arrived with a matching sum in the two bytes the identification
// reads after them. A firmware replacement is decided only on confirmed bytes: one corrupted
// byte must not rewrite the radio's code. Nothing else depends on that sum, so a radio whose
// trailing bytes mean something else still reads and writes; it is only never upgraded.
inline bool RadioVerConfirmed = false;

// ---- RAM images -----------------------------------------------------------------------------

// The radio's internal RAM by address (0x30-0xFF shown and transferred) and external RAM
// (0x000-0xAFF); they live for the whole run.
inline std::array<uint8_t, 0x100> InRamDat{};
inline std::array<uint8_t, 0xB00> ExtRamDat{};
inline constexpr int32_t InRamFirstAddress = 0x30;

// ---- Flash page transfer --------------------------------------------------------------------

// Sends every ticked page of IicDat, then the finish command.
void ComWriteFlash();
// Fetches every ticked page into IicDat; a page is stored whole after its checks, or not at all.
void ComReadFlash();

// ---- RAM transfer ---------------------------------------------------------------------------

// Each reads or writes the range chosen in its pair of address lists. A range that is not
// chosen, or not inside the memory, is refused before the port opens.
void ComWriteInRam();
void ComReadInRam();
void ComWriteExtRam();
void ComReadExtRam();
// Bytes one memory frame carries (a write request is 13 bytes more, a read reply 11 more, and a
// block holds at most 1,501); longer external ranges go out as several frames.
inline constexpr int32_t MaxRamFrameBytes = 1488;

// ---- Identification and remote operations -----------------------------------------------------

// Contacts the radio (up to 11 runs of the link exchange, stopped by StopComFlag).
void LinkRadio();
// Identifies the radio: version texts, identity match, and in user mode the variant gate.
void ReadRadioVer();
// Reads the blank marker into BlankRadioFlag; ComErr is the outcome of the read.
void CheckBlankFlag();
// Reads `count` bytes at `address` (hex texts: sub-code 2 digits, address and length 4) into
// ComDat(1..count).
void ReadMemBlock(const QString &subCode, const QString &address, const QString &length, int16_t count);
// Sends a remote operation: selector DC DC when flag is non-zero, else 2A 2A; then the value.
void SendRemoteOp(int16_t flag, uint8_t value);

// "V" major "." minor of a version byte; "20yy.mm.dd" of a date byte and a day byte.
QString VersionText(uint8_t version);
QString DateText(uint8_t date, uint8_t day);
// The channel window's "Soft Version" text of a version, date and day byte: "V1.0    2019.05.15".
QString SoftVersionText(uint8_t version, uint8_t date, uint8_t day);
// The last-programming stamp of the image: "20yy-mm-dd   hh:mm".
QString ProgramTimeText(const MemoryImage &image = IicDat);

// ---- Outcome texts --------------------------------------------------------------------------

// The pair of result texts that ends an operation: a read "Read Successful" / "Read Failed", a
// write "Write Successful" / "Write Fail", a single exchange (a key press, a live send) the
// script run's "Communication success" / "Communication failed".
enum class OperationKind { Read, Write, Exchange };
QString OutcomeText(OperationKind kind, bool succeeded);

// ---- Read and Write sequences -------------------------------------------------------------

// The Read sequence: identification, the page set (UserModeFlag picks user or factory pages),
// the closing operation, the stamp. A Read that fails leaves IicDat as it was before it began.
void cmdRead_Click();
// The Write sequence: identification, the firmware check, the re-read of page 58, the settings
// backup, then the page set (plus pages 7-49 when the firmware is replaced).
void cmdWrite_Click();

} // namespace modCommun
