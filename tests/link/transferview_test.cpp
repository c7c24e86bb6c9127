// The transfers' view passes every call on to each window's registered view; windows come and go
// while transfers run, even in the middle of a call.
#include "link/transferwindow.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

using namespace modCommun;

namespace {

// Notes each call it hears in a log shared with the other views, under its own name.
struct NotingView : TransferView {
    NotingView(QString name, QStringList &log) : name(std::move(name)), log(log) {}
    ~NotingView() override { unregisterTransferView(this); }
    void setSoftVersionText(const QString &text) override { log << name + QStringLiteral(" version ") + text; }
    void transferWindowChanged() override
    {
        log << name + QStringLiteral(" changed");
        if (onChanged)
            onChanged();
    }
    void MarkGridCells(int16_t mode, int16_t grid, int32_t start, int32_t count) override
    {
        log << QStringLiteral("%1 mark %2 %3 %4 %5").arg(name).arg(mode).arg(grid).arg(start).arg(count);
    }

    QString name;
    QStringList &log;
    std::function<void()> onChanged;
};

} // namespace

TEST(TransferViews, EveryRegisteredViewHearsEachCallAndAnUnregisteredOneNoLonger)
{
    QStringList log;
    NotingView first(QStringLiteral("first"), log);
    NotingView second(QStringLiteral("second"), log);
    registerTransferView(&first);
    registerTransferView(&second);
    // Registering again adds no second hearing.
    registerTransferView(&first);

    transferView().setSoftVersionText(QStringLiteral("V1.0"));
    transferView().MarkGridCells(1, FlashGrid, 0x400, 16);
    EXPECT_EQ(log, (QStringList{"first version V1.0", "second version V1.0", "first mark 1 1 1024 16",
                                "second mark 1 1 1024 16"}));

    log.clear();
    unregisterTransferView(&first);
    transferView().setSoftVersionText(QString());
    EXPECT_EQ(log, QStringList{"second version "});

    log.clear();
    unregisterTransferView(&second);
    transferView().setSoftVersionText(QStringLiteral("V2.0"));
    EXPECT_TRUE(log.isEmpty());
}

// A window that unloads during a call takes its view, and maybe another window's, away with it:
// views gone before their turn hear nothing more, and a view registered meanwhile waits for the
// next call.
TEST(TransferViews, ViewsComingAndGoingDuringACallAreSafe)
{
    QStringList log;
    NotingView first(QStringLiteral("first"), log);
    auto second = std::make_unique<NotingView>(QStringLiteral("second"), log);
    NotingView third(QStringLiteral("third"), log);
    NotingView late(QStringLiteral("late"), log);
    first.onChanged = [&] {
        second.reset();
        unregisterTransferView(&first);
        registerTransferView(&late);
    };
    registerTransferView(&first);
    registerTransferView(second.get());
    registerTransferView(&third);

    transferView().transferWindowChanged();
    EXPECT_EQ(log, (QStringList{"first changed", "third changed"}));

    log.clear();
    transferView().transferWindowChanged();
    EXPECT_EQ(log, (QStringList{"third changed", "late changed"}));

    unregisterTransferView(&third);
    unregisterTransferView(&late);
}
