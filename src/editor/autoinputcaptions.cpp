/*
 * Keeps the automatic fill window's own caption table and hands out one caption's text in a chosen
 * language. Each entry names a kind of control and a range of control indexes that share the text.
 * The caller walks the whole table through AutoInputCaptions and asks CaptionText for the language
 * number.
 */
#include "editor/autoinputcaptions.h"

#include <array>

namespace modAutoInput {

namespace {

using enum CaptionTarget;

// Each row covers one range of control indexes. "Set" covers buttons 0 to 9 with one row, while
// "Set All" on button 18 has its own. Labels 7 and 9, and labels 8 and 10, share a text but keep
// separate rows. The two "Off" rows, options 11 and 12, differ in their Chinese texts.
constexpr std::array<AutoInputCaption, 42> Captions{{
    {Window, 0, 0, "Auto Input", "自動輸入", "自动输入"},
    {Label, 5, 5, "Start CH.", "開始通道", "开始信道"},
    {Label, 6, 6, "End CH.", "結束通道", "结束信道"},
    {Label, 7, 7, "First Freq.", "初始頻率", "初始频率"},
    {Label, 9, 9, "First Freq.", "初始頻率", "初始频率"},
    {Label, 8, 8, "Step", "頻率步進", "频率步进"},
    {Label, 10, 10, "Step", "頻率步進", "频率步进"},
    {Label, 11, 11, "First QT/DQT", "初始亞音", "初始亚音"},
    {Label, 12, 12, "Step", "亞音步進", "亚音步进"},
    {BusyText, 0, 0, "Please Wait...", "正在處理,請稍侯...", "正在处理,请稍侯..."},
    {Frame, 1, 1, "Rx Freq.", "接收頻率", "接收频率"},
    {Frame, 2, 2, "Tx Freq.", "發射頻率", "发射频率"},
    {Frame, 3, 3, "QT/DQT DEC/Enc", "接收/發射亞音", "接收/发射亚音"},
    {Frame, 4, 4, "Others", "其他參數", "其它参数"},
    {Frame, 5, 5, "Power", "功率", "功率"},
    {Frame, 6, 6, "W/N", "寬/窄帶", "宽/窄带"},
    {Frame, 7, 7, "Scan", "掃描", "扫描"},
    {Frame, 8, 8, "BCL", "繁忙鎖定", "繁忙锁定"},
    {Frame, 9, 9, "VOX", "聲控", "声控"},
    {Frame, 11, 11, "PTT ID", "PTT ID類型", "PTT ID类型"},
    {Button, 18, 18, "Set All", "全部設置", "全部设置"},
    {Button, 0, 9, "Set", "設置", "设置"},
    {Check, 0, 0, "TX EQU RX", "發射等於接收", "发射等于接收"},
    {Check, 1, 1, "Random", "隨機選擇", "随机选择"},
    {Option, 0, 0, "QT/DQT Dec", "接收亞音", "接收亚音"},
    {Option, 1, 1, "QT/DQT Enc", "發射亞音", "发射亚音"},
    {Option, 2, 2, "QT/DQT Dec/Enc", "接收和發射亞音", "接收和发射亚音"},
    {Option, 3, 3, "High", "高功", "高功"},
    {Option, 4, 4, "Low", "低功", "低功"},
    {Option, 5, 5, "Wide", "寬頻", "宽带"},
    {Option, 6, 6, "Narrow", "窄帶", "窄带"},
    {Option, 7, 7, "Add", "增加", "增加"},
    {Option, 8, 8, "Del", "刪除", "删除"},
    {Option, 9, 9, "QT/DQT", "QT/DQT", "QT/DQT"},
    {Option, 10, 10, "Carrier", "載波", "载波"},
    {Option, 11, 11, "Off", "關", "关"},
    {Option, 12, 12, "Off", "否", "否"},
    {Option, 13, 13, "On", "是", "是"},
    {Option, 16, 16, "Off", "關閉", "关闭"},
    {Option, 17, 17, "BOT", "發射開始", "发射开始"},
    {Option, 18, 18, "EOT", "發射結束", "发射结束"},
    {Option, 19, 19, "BOTH", "兩者", "两者"},
}};

} // namespace

// The span views the namespace-level table, so it stays valid for the whole run.
std::span<const AutoInputCaption> AutoInputCaptions()
{
    return Captions;
}

// The language number is matched exactly, so 0 or 4 gives an empty string. The chosen literal is
// read as UTF-8, which is how the Chinese texts are stored.
QString CaptionText(const AutoInputCaption &caption, int16_t language)
{
    switch (language) {
    case 1:
        return QString::fromUtf8(caption.simplified);
    case 2:
        return QString::fromUtf8(caption.traditional);
    case 3:
        return QString::fromUtf8(caption.english);
    default:
        return {};
    }
}

} // namespace modAutoInput
