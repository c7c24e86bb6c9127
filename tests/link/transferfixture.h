#pragma once
// The transfers against the simulated radio's engine on a fake line and the virtual clock, with
// every piece of shared state they touch reset, and a view that records what they show.
#include "inprocessradio.h"
#include "linkfixture.h"

#include "factory/firmwarecatalogue.h"
#include "link/transfers.h"
#include "link/transferwindow.h"
#include "model/memoryimage.h"
#include "radiosim/shippedkeys.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace linktest {

struct RecordingView : modCommun::TransferView {
    QStringList softVersion;
    QStringList programTime;
    std::vector<std::pair<int32_t, int32_t>> chosen;
    int rearmed = 0;
    bool throwOnSoftVersion = false;
    void setSoftVersionText(const QString &t) override
    {
        if (throwOnSoftVersion)
            throw std::runtime_error("channel window gone");
        softVersion << t;
    }
    void setProgramTimeText(const QString &t) override { programTime << t; }
    void firmwareChosen(int32_t model, int32_t column) override { chosen.emplace_back(model, column); }
    void autoWriteTimerRearmed() override { ++rearmed; }
};

// A recognisable page: no two neighbouring bytes alike, different for every page and seed.
inline void FillPage(uint8_t *page, int number, uint8_t seed)
{
    for (int i = 0; i < 0x400; ++i)
        page[i] = static_cast<uint8_t>(i * 7 + number * 13 + seed + (i >> 8));
}

class TransferFixture : public LinkFixture {
protected:
    static constexpr int Slot = 1;

    void SetUp() override
    {
        LinkFixture::SetUp();
        using namespace modCommun;
        IicDat.fill(0);
        InRamDat.fill(0);
        ExtRamDat.fill(0);
        WrSelectSoftVer = 0;
        modFlashSoft::InitFlashSoftTbl();
        registerTransferView(&view);
        CurComPort = Slot;
    }
    void TearDown() override
    {
        modCommun::unregisterTransferView(&view);
        LinkFixture::TearDown();
    }

    // Puts a radio on the line; it answers until the test ends.
    InProcessRadio &connect(const radiosim::RadioIdentity &identity = {})
    {
        radio = std::make_unique<InProcessRadio>(radiosim::testing::shippedKeys(), identity);
        ports.line(Slot).responder = radio->responder();
        modCommun::ComPortState[Slot] = 1;
        return *radio;
    }

    QByteArray imagePage(int page) const { return QByteArray(reinterpret_cast<const char *>(IicDat.data() + page * 0x400), 0x400); }
    // The radio's page events of one kind ("write page " or "read page "), as page numbers.
    std::vector<int> pageEvents(const QString &prefix) const
    {
        std::vector<int> pages;
        for (const QString &e : radio->eventsStartingWith(prefix))
            pages.push_back(e.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).toInt());
        return pages;
    }
    // The percentages of the progress texts that begin with `entry`'s text, in order.
    std::vector<int> percentages(int entry) const
    {
        std::vector<int> found;
        const QString prefix = modCommun::linkUi().faceText(entry);
        for (const QString &t : ui.communStatus)
            if (t.startsWith(prefix) && t.endsWith(QStringLiteral(" %")))
                found.push_back(t.mid(prefix.size()).chopped(2).toInt());
        return found;
    }

    RecordingView view;
    std::unique_ptr<InProcessRadio> radio;
};

} // namespace linktest
