// The settings pages from the image: captions, value lists, and the settings load InitOpt, which
// repairs out-of-range bytes as it shows them.
#include "editor/frmchmem.h"

#include "editor/settingslists.h"
#include "model/codetexts.h"
#include "model/memoryimage.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/listbox.h"
#include "platform/windows/loadingguard.h"
#include "platform/windows/textbox.h"
#include "shell/facetext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

using modSoftFace::FaceText;
using settingsmap::SideKey;

namespace {

QString face(int n)
{
    return FaceText[size_t(n)];
}

// The text a code box shows for its field: its bytes, 255 past the field.
QString codeFieldText(uint16_t address, int length)
{
    return modChMem::AsciiToTxt(modChMem::CodeFieldBytes(&IicDat[address], length));
}

const settingsmap::CodeBoxRow *codeBoxRow(int box)
{
    for (const settingsmap::CodeBoxRow &row : settingsmap::CodeBoxes)
        if (row.box == box)
            return &row;
    return nullptr;
}

} // namespace

void frmChMem::InitFace()
{
    for (int i = 0; i < 3; ++i)
        sstabSetMode->setTabText(i, face(410 + i));
    for (int i = 0; i < 2; ++i) {
        optFreBand[size_t(i)]->setText(face(420 + i));
        lblBandFre[size_t(i)]->setText(face(422 + i));
    }
    lblModel->setText(face(371));
    lblFrequency->setText(face(372));
    for (int i = 0; i < 10; ++i)
        lblVoxCmpLevel[size_t(i)]->setText(QString::number(i + 1) + face(430));
    for (int i = 0; i < 6; ++i)
        lblKeySk[size_t(i)]->setText(face(431 + i));
    for (int i = 0; i < settingsmap::ComboCount; ++i)
        lblPc[size_t(i)]->setText(face(450 + i));
    for (int i = 0; i < settingsmap::CheckCount; ++i)
        chkPc[size_t(i)]->setText(face(550 + i));
    for (int i = 0; i < 6; ++i)
        cmdPc[size_t(i)]->setText(face(620 + i));
    for (int i = 0; i < 14; ++i)
        lblPcTxt[size_t(i)]->setText(face(650 + i));
    for (int i = 0; i < 20; ++i)
        fraPc[size_t(i)]->setTitle(face(680 + i));
    chkAutoNextSn->setText(face(615));
    cmdImportSeq->setText(face(616));
}

void frmChMem::SetOptList()
{
    const LoadingGuard loading(OptLoading);
    for (int i = 0; i < settingsmap::ComboCount; ++i) {
        const QStringList items = settingslists::OptListItems(i);
        if (items.isEmpty())
            continue;
        ComboList *list = cboPc[size_t(i)];
        list->setItems(items);
        // The pages never squeeze a list below its longest item; they scroll instead.
        list->setMinimumWidth(std::max(list->minimumWidth(), list->sizeHint().width()));
        // The bytes of these lists are bounded as soon as their list stands.
        for (const int16_t clamped : settingsmap::ListSetUpClamps)
            if (clamped == i) {
                const settingsmap::ComboRow &row = settingsmap::Combos[size_t(i)];
                if (IicDat[row.address] > row.bound)
                    IicDat[row.address] = row.defaultByte;
            }
    }
}

void frmChMem::InitOpt()
{
    const LoadingGuard loading(OptLoading);
    // A byte that names no item of its list (cboPc(20) or (24) above 2, cboPc(18) above 16)
    // shows no selection and keeps its byte; loading goes on with the next control.
    for (const int16_t i : settingsmap::ComboLoadOrder) {
        cboPc[size_t(i)]->setListIndex(settingsmap::LoadCombo(i));
        if (i == 36)
            cboPc[36]->setEnabled(cboPc[35]->ListIndex() != 0);
    }
    for (const int16_t i : settingsmap::CheckLoadOrder)
        chkPc[size_t(i)]->setValue(settingsmap::LoadCheck(i) ? 1 : 0);
    for (int i = 1; i <= 10; ++i)
        cboVoxCmpDat[size_t(i)]->setListIndex(IicDat[size_t(ImageMap::VoxCmpDat.entry(i))]);
    // The side-key lists are refilled every time; their handlers are not muted by the loading
    // flag and store the loaded position back.
    for (const settingsmap::SideKeyRow &row : settingsmap::SideKeys) {
        ListBox *list = sideKeyList(row.key);
        list->Clear();
        for (const QString &item : settingslists::SideKeyItems(row.items))
            list->AddItem(item);
        list->setListIndex(settingsmap::LoadSideKey(row));
    }
    for (const settingsmap::CodeBoxRow &row : settingsmap::CodeBoxes)
        txtPc[size_t(row.box)]->setText(codeFieldText(row.address, row.length));
    cboPc[53]->setEnabled(txtPc[7]->text().size() >= settingsmap::StunTypeCodeLength);
    for (int j = 0; j < 16; ++j)
        txtAutoMem[size_t(j)]->setText(codeFieldText(uint16_t(ImageMap::AutoMemList.entry(j)), 16));
    // Then the phone book, the two-tone list, the FM channels, the messages, the power-on texts
    // and codes and the read/write code, in that order, by their own editors' show procedures.
}

// ---- The image shown again, without storing ----------------------------------------------------

void frmChMem::showComboFromImage(int index)
{
    const LoadingGuard loading(OptLoading);
    // A look only: the image is not repaired while another operation owns it.
    MemoryImage copy = IicDat;
    cboPc[size_t(index)]->setListIndex(settingsmap::LoadCombo(index, copy));
}

void frmChMem::showCheckFromImage(int index)
{
    const LoadingGuard loading(OptLoading);
    MemoryImage copy = IicDat;
    chkPc[size_t(index)]->setValue(settingsmap::LoadCheck(index, copy) ? 1 : 0);
}

void frmChMem::showCodeBoxFromImage(int index)
{
    const settingsmap::CodeBoxRow *row = codeBoxRow(index);
    if (!row)
        return;
    const LoadingGuard loading(OptLoading);
    txtPc[size_t(index)]->setText(codeFieldText(row->address, row->length));
}

void frmChMem::showAutoMemFromImage(int index)
{
    const LoadingGuard loading(OptLoading);
    txtAutoMem[size_t(index)]->setText(codeFieldText(uint16_t(ImageMap::AutoMemList.entry(index)), 16));
}

void frmChMem::showVoxLevelFromImage(int index)
{
    const LoadingGuard loading(OptLoading);
    cboVoxCmpDat[size_t(index)]->setListIndex(IicDat[size_t(ImageMap::VoxCmpDat.entry(index))]);
}

void frmChMem::showSideKeyFromImage(SideKey key)
{
    for (const settingsmap::SideKeyRow &row : settingsmap::SideKeys)
        if (row.key == key) {
            const int stored = IicDat[row.address];
            sideKeyList(key)->setListIndex(stored < row.items ? stored : -1);
        }
}
