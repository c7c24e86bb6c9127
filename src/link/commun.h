#pragma once
// The radio link core: the serial port with its timing, the command-script language and its
// interpreter, the frame tables, and the probing of ports.
//
// Everything runs on the user-interface thread. Waits pump window events (DelayNms), so a
// handler can run in the middle of an exchange; the busy mark of radiooperation.h and the link
// session (one transfer holds the port from OpenCom to CloseCom, a second one is refused) keep
// those handlers from starting a second operation.
//
// 16-bit flags hold -1 for true and 0 for false.
#include "platform/serialport.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace modCommun {

// ---- Shared flags and values --------------------------------------------------------------

// -1: the user asked to stop; polled before every attempt of a script run.
inline int16_t StopComFlag = 0;
// -1 while a script run or a page or RAM transfer holds the port.
inline int16_t TransferBusy = 0;
// -1 while OpenCom looks for the radio.
inline int16_t CommunBusy = 0;
// Failed attempts or exchanges of the running script run or transfer.
inline int16_t ComFailCount = 0;
// Transfer progress in percent.
inline int16_t ComPercent = 0;
// -1 while a Read or Write started from the communication dialog runs.
inline int16_t UserModeFlag = 0;
// The configured port 1..16 ([Config] COM).
inline int16_t CurComPort = 1;
// Probe result per port 1..16 (index 0 unused): 1 present, -1 absent, 0 not probed.
inline std::array<int16_t, 17> ComPortState{};
// The port handed to every port call; kept after the port is closed.
inline int32_t ComPortNo = 0;
// -1 when the last OpenCom ended without an open port.
inline int16_t ComOpenErr = 0;
// Communication status: 0 ok, -1 failed.
inline int16_t ComErr = 0;

// Limits of the script language.
inline constexpr int MaxScriptTokens = 2000;
inline constexpr int MaxBlockBytes = 1501;
inline constexpr int ComDatSize = 2000;

// The data buffer of the "VA" tokens, positions 1..2000 (index 0 unused).
inline std::array<uint8_t, ComDatSize + 1> ComDat{};
// The one position in ComDat that every "VA" of a run uses; 1 at the start of every run.
inline int16_t ComDatPos = 1;
// Tokens of the script being run (ScriptToken[0] is token 1).
inline std::vector<QString> ScriptToken;
// Position of the current token, 1-based.
inline int16_t TokenPos = 1;
// Request bytes and expected-reply tokens of the current block.
inline std::vector<uint8_t> TxBuf;
inline std::vector<QString> RxToken;
// High and low byte of the last CalcSum.
inline uint8_t SumHi = 0;
inline uint8_t SumLo = 0;

// ---- Frame tables -------------------------------------------------------------------------

// Script texts of request header n (0..9), reply header n (0..10), operation parameters (0..5)
// and prebuilt scripts (0..1); every other entry, and all of them before InitCmdTable, "".
inline std::array<QString, 51> TxHead;
inline std::array<QString, 51> RxHead;
inline std::array<QString, 51> CmdPara;
inline std::array<QString, 51> CmdScript;

// Mode codes sent after the mode-select header: B before page reads, A before everything else.
inline const QString ModeCodeA = QStringLiteral("5AC3E1");
inline const QString ModeCodeB = QStringLiteral("5A3C1E");

// Command numbers.
enum Command : int {
    CmdLink = 0,
    CmdMode = 1,
    CmdWrPage = 2,
    CmdRdPage = 3,
    CmdRdMem = 5,
    CmdWrMem = 6,
    CmdRemote = 7,
    CmdWrDatPage = 8,
    CmdRdDatPage = 9,
};

// Fills the tables from the loaded key material; without key material they stay empty, and
// every script built from them fails.
void InitCmdTable();
// The radio-variant check of the identification: true outside user mode, else true exactly when
// ComDat(13..18) equal the signature of the key material.
bool CheckRadioSign();

// Both frame sums start at 0x5AA5 and add bytes modulo 65536; they are sent high byte first.
// Rule a covers the whole request before the sum (header and operation bytes), rule b the
// payload alone (data bytes, and in a page frame the key index after them).
uint16_t SumRuleA(std::span<const uint8_t> requestBytes);
uint16_t SumRuleB(std::span<const uint8_t> payload);
// A 16-bit value (a sum, an address, a length) as four hexadecimal digits, high byte first.
QString WordToHex(uint16_t value);
// A memory read (command 5) as one script block without "EN": the request for `length` bytes at
// `address` (hexadecimal texts: sub-code 2 digits, address and length 4) with its rule-a sum, and
// the reply that echoes sub-code, address and length before `count` variable bytes.
QString MemoryReadBlock(const QString &subCode, const QString &address, const QString &length, int count);
// Exchanges the two 4-bit halves of a byte (request header byte -> reply header byte).
constexpr uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

// ---- Serial port and timing ---------------------------------------------------------------

// Opens the port and sets the line; true when it is now open. Closes a port left open before.
// OpenPortCom, CloseCom and ProbePort refuse (false, or nothing done) when called from a handler
// that runs during a wait of a running transfer: that transfer's port stays as it is.
bool OpenPortCom(int16_t port, int32_t baud);
// Closes the port and ends the link session.
void CloseCom();
// True when a radio answered the link exchange on the port within tries + 1 runs; the port is
// closed again in every case.
bool ProbePort(int16_t port, int16_t tries);
// Opens the radio's port: the configured one, else the first other present port that answers
// (which then becomes the configured port). Leaves ComOpenErr = -1 when none answered, or when
// another transfer already holds the port (a transfer started from a handler that ran during a
// wait is refused, not nested).
void OpenCom();
// Waits ms + 2 milliseconds, processing window events meanwhile.
void DelayNms(int16_t ms);
// The reply wait for a block of t bytes sent and expected: t/3 + 75 ms below 200 bytes, t/3 +
// 100 ms from 200 on, rounded to the nearest integer.
int16_t ReplyWaitMs(int32_t t);
// Sends a request: flush, then one write below 150 bytes, else 150 bytes and the rest.
void SendComDat(std::span<const uint8_t> request);
// True while a transfer holds the port (from OpenCom to CloseCom).
bool LinkSessionActive();

// Where ports come from: the machine's devices unless a test installs another provider
// (nullptr restores the machine's). The caller keeps ownership.
void setPortProvider(platform::SerialPortProvider *provider);

// Holds a transfer's side effects from its open port to its end: TransferBusy is -1 while it
// lives, and whatever way the transfer leaves (an early return, an error), the port is closed,
// the session ended and TransferBusy cleared.
class TransferGuard {
public:
    TransferGuard();
    ~TransferGuard();
    TransferGuard(const TransferGuard &) = delete;
    TransferGuard &operator=(const TransferGuard &) = delete;
};

// ---- Command scripts ----------------------------------------------------------------------

// Splits a script into two-character tokens (an odd length gives a last token of one).
void ConvComCode(const QString &script);
// Runs the split tokens once from the first; outcome in ComErr. A run that exchanges no block
// at all (an empty script, tables not built) fails.
void ProtocolCom();
// Waits for the reply of the current block (n expected bytes) and checks it; false on a short or
// wrong reply, or when "VA" bytes would run past the end of ComDat.
bool RxComDat(int16_t n);
// Opens the port, runs the script with up to 8 attempts, closes the port; outcome in ComErr.
// A stop request is tested before each attempt (and before the port opens); an attempt the
// radio answered stands.
void ComProcSeq(const QString &script);
// The hook of the "RF" and "WF" tokens: no effect.
int16_t ReadWriteFre(const QString &token, int16_t a, int16_t b, int16_t c);
// The byte as two upper-case hexadecimal digits.
QString ByteToHex(uint8_t value);
// The bytes as one text of ByteToHex pairs.
QString BytesToHex(std::span<const uint8_t> bytes);
// The rule-a sum of a script text's byte tokens ("TX" skipped) into SumHi and SumLo; also
// returned.
uint16_t CalcSum(const QString &text);
// A request's script text followed by its rule-a sum (CalcSum), high byte first.
QString WithRuleASum(const QString &request);
// Shows a status text in the page-transfer window and the communication dialog.
void ShowComStatus(const QString &text);

// ---- Port probing -------------------------------------------------------------------------

// The probe state of a port; a port outside 1..16 counts as absent (-1).
int16_t PortState(int port);
// Probes one port 1..16 by opening and closing it. The port the link holds open counts as
// present without being touched.
void CheckComPort(int16_t port);
// CheckComPort for 1..16.
void ScanComPorts();
// Keeps the current port when present, otherwise takes the first present one and saves it.
void AutoSelectCom();

} // namespace modCommun

namespace modEncode {

// The page-coding tables, filled by InitLinkTables from the key material.
inline std::array<uint8_t, 256> LinkTblA{};
inline std::array<uint8_t, 256> LinkTblB{};
inline std::array<uint8_t, 256> LinkTblC{};

inline constexpr int PageSize = 1024;

void InitLinkTables();
// A fresh key index 0..255 for a page to send.
uint8_t DrawKeyIndex();
// One byte at position i (0..1023) of a page sent or received with key index r.
uint8_t EncodeByte(uint8_t plain, int position, uint8_t keyIndex);
uint8_t DecodeByte(uint8_t coded, int position, uint8_t keyIndex);
// A whole page.
void EncodePage(std::span<const uint8_t, PageSize> plain, uint8_t keyIndex, std::span<uint8_t, PageSize> coded);
void DecodePage(std::span<const uint8_t, PageSize> coded, uint8_t keyIndex, std::span<uint8_t, PageSize> plain);

} // namespace modEncode

namespace modLink {

// Starts the link core: loads the key material (from keyMaterialFile, or from the shipped
// resource when empty), then builds the link tables and the command tables. False, with the
// cause in the error log, when the material cannot be read; the tables then stay empty and
// every exchange fails.
bool StartLinkCore(const QString &keyMaterialFile = QString());
// True when the loaded key material is the one this project generated.
bool LoadedKeyMaterialIsGenerated();

} // namespace modLink
