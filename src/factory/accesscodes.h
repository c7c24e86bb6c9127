#pragma once
// The factory access codes and the gates that compare them. The access-code dialog leaves the
// typed text, upper-cased, in InputCodeText; a gate compares that text with its code as a whole
// string (exact, no trimming) after the dialog has closed.
#include <QString>
#include <array>
#include <string_view>

namespace modAccessCode {

inline constexpr std::u16string_view BaseCode = u"58203941";
inline constexpr std::u16string_view KeyPadCode = u"58203941KEY";
inline constexpr std::u16string_view FirmwareCode = u"62344505KFNU";
inline constexpr std::u16string_view FlashCode = u"93045326ORDCK";
inline constexpr std::u16string_view MenuCode = u"86359287OYKM";
inline constexpr std::u16string_view SqlParaCode = u"604917382";
inline constexpr std::u16string_view RespDevSqlCode = u"91736405";

// The dialog: the text box takes at most 100 characters; the dialog closes 2500 ms after it
// opens when nothing is typed, and 1000 ms after the last change of the text.
inline constexpr int MaxCodeLength = 100;
inline constexpr int FirstWaitMs = 2500;
inline constexpr int TypingWaitMs = 1000;

// What the dialog keeps of a typed text.
QString TypedCodeText(const QString &typed);
// True when InputCodeText is the code.
bool CodeMatches(std::u16string_view code);

// A button that opens a window of another subsystem behind a code. `window` is the name it is
// opened by through the window table; an empty code means the button asks for none.
struct WindowGate {
    std::u16string_view button;
    std::u16string_view code;
    std::u16string_view window;
    bool asksCode;
};

// The adjust window's gates to further windows (cmdAutoTest asks for a code and opens nothing).
inline constexpr std::array<WindowGate, 4> AdjModeGates{{
    {u"cmdAdjDevSql", BaseCode, u"frmAdjMore", true},
    {u"cmdKey", KeyPadCode, u"frmVitualKey", true},
    {u"cmdSoft", FirmwareCode, u"frmFlashSoft", false},
    {u"cmdFlash", FlashCode, u"frmMain", true},
}};
// The channel window's factory button opens the adjust window behind the base code.
inline constexpr WindowGate FactoryButtonGate{u"cmdPc(4)", BaseCode, u"frmAdjMode", true};

// The more-adjust window's gates: each shows its frames on a match and hides them otherwise.
struct FrameGate {
    std::u16string_view button;
    std::u16string_view code;
    std::array<std::u16string_view, 4> frames; // empty names unused
};
inline constexpr std::array<FrameGate, 3> AdjMoreGates{{
    {u"cmdMenuAdjust", MenuCode, {u"fraAdjMenu"}},
    {u"cmdSqlPara", SqlParaCode, {u"fraSqlPara"}},
    {u"cmdRespDevSql", RespDevSqlCode, {u"fraRxRespDev", u"fraReg34H", u"fraReg65H", u"fraAdjMenu"}},
}};

} // namespace modAccessCode
