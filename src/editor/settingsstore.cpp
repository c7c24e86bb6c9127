// The settings pages into the image: every change of a list, box or code is stored at once, by
// the settings map's rule for its control. While a radio operation runs, a change is refused and
// the control shows the image again.
#include "editor/frmchmem.h"

#include "editor/settingslists.h"
#include "link/radiooperation.h"
#include "model/codetexts.h"
#include "model/memoryimage.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/listbox.h"
#include "platform/windows/loadingguard.h"
#include "platform/windows/textbox.h"

#include <algorithm>

using settingsmap::SideKey;

namespace {

// Writes the first `length` code bytes of a code text into its field.
void storeCodeText(const QString &text, uint16_t address, int length)
{
    const modChMem::AsciiCode code = modChMem::TextToAscii(text);
    std::copy_n(code.begin(), length, IicDat.begin() + address);
}

// Cleans a code box as the user types: characters outside the code set go, the rest are written
// as the radio shows them, and the caret stands at the end.
QString cleanCodeBox(TextBox *box)
{
    const QString cleaned = modChMem::DelInvalidChar(box->text(), 0);
    box->setText(cleaned);
    box->setCursorPosition(int(box->text().size()));
    box->deselect();
    return box->text();
}

} // namespace

void frmChMem::cboPc_Click(int index)
{
    if (OptLoading == -1 || index <= 3 || index >= settingsmap::ComboCount)
        return;
    try {
        if (modCommun::TransferRunning()) {
            showComboFromImage(index);
            return;
        }
        settingsmap::StoreCombo(index, cboPc[size_t(index)]->ListIndex());
        if (index == 35)
            cboPc[36]->setEnabled(cboPc[35]->ListIndex() != 0);
        // Digit duration and digit interval go together.
        if (index == 46)
            cboPc[47]->setListIndex(cboPc[46]->ListIndex());
    } catch (...) {
    }
}

void frmChMem::chkPc_Click(int index)
{
    if (OptLoading == -1 || index <= 1 || index >= settingsmap::CheckCount)
        return;
    try {
        if (modCommun::TransferRunning()) {
            showCheckFromImage(index);
            return;
        }
        settingsmap::StoreCheck(index, chkPc[size_t(index)]->Value() != 0);
    } catch (...) {
    }
}

void frmChMem::txtPc_Change(int index)
{
    if (OptLoading == -1 || index <= 1 || index >= 14)
        return;
    try {
        // Messages (2, 3), power-on texts and codes (8-11) belong to their own editors; 12 and
        // 13 only show the radio's version and programming time.
        for (const settingsmap::CodeBoxRow &row : settingsmap::CodeBoxes) {
            if (row.box != index)
                continue;
            if (modCommun::TransferRunning()) {
                showCodeBoxFromImage(index);
                return;
            }
            TextBox *box = txtPc[size_t(index)];
            const QString text = cleanCodeBox(box);
            if (index == 7)
                cboPc[53]->setEnabled(text.size() >= settingsmap::StunTypeCodeLength);
            storeCodeText(text, row.address, row.length);
        }
    } catch (...) {
    }
}

void frmChMem::cboVoxCmpDat_Click(int index)
{
    if (OptLoading == -1 || index < 1 || index > 10)
        return;
    if (modCommun::TransferRunning()) {
        showVoxLevelFromImage(index);
        return;
    }
    const int position = cboVoxCmpDat[size_t(index)]->ListIndex();
    if (position < 0)
        return;
    const size_t address = size_t(ImageMap::VoxCmpDat.entry(index));
    IicDat[address] = uint8_t(position);
    // Level 1 never stays at 0 nor level 10 at 255: either puts all ten back to their defaults.
    // The stores of that reset start no second one.
    if (!resettingVox_ && (cboVoxCmpDat[1]->ListIndex() <= 0 || cboVoxCmpDat[10]->ListIndex() == 255))
        cmdPc_Click(2);
    cboVoxCmpDat[size_t(index)]->setToolTip(settingslists::VoxLevelToolTip(IicDat[address]));
}

void frmChMem::txtAutoMem_Change(int index)
{
    if (OptLoading == -1 || index < 0 || index > 15)
        return;
    if (modCommun::TransferRunning()) {
        showAutoMemFromImage(index);
        return;
    }
    const QString text = cleanCodeBox(txtAutoMem[size_t(index)]);
    storeCodeText(text, uint16_t(ImageMap::AutoMemList.entry(index)), 16);
}

void frmChMem::listSk_Click(SideKey key)
{
    if (SkListBusy == -1)
        return;
    // Its own deselections and selection run the handler again; the guard stops them, and is
    // cleared whatever happens.
    const LoadingGuard busy(SkListBusy);
    const auto found = std::find_if(settingsmap::SideKeys.begin(), settingsmap::SideKeys.end(),
                                    [key](const settingsmap::SideKeyRow &row) { return row.key == key; });
    if (found == settingsmap::SideKeys.end())
        return;
    if (modCommun::TransferRunning()) {
        showSideKeyFromImage(key);
        return;
    }
    ListBox *list = sideKeyList(key);
    const int position = list->ListIndex();
    for (int i = 0; i < list->ListCount(); ++i)
        list->setSelected(i, false);
    // A list with nothing selected stores nothing.
    if (position < 0 || position >= found->items)
        return;
    IicDat[found->address] = uint8_t(position);
    list->setSelected(position, true);
}
