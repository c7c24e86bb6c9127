// The real Yes/No message box: which answer a stray Enter or Escape gives.
#include "editor/editortestsupport.h"
#include "hanglimit.h"
#include "platform/windows/userprompts.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    UserPrompts::Default byDefault;
    Qt::Key key;
    bool yes;
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << (c.byDefault == UserPrompts::Default::No ? "No" : "Yes") << " by default, key 0x" << std::hex << int(c.key);
}

class YesNoQuestion : public ::testing::TestWithParam<KeyCase> {};

TEST_P(YesNoQuestion, EnterTakesTheDefaultAndEscapeAnswersNo)
{
    testApplication();
    const KeyCase c = GetParam();
    bool pressed = false;
    // The box runs its own event loop: the key is pressed from a timer once it shows.
    QTimer poll;
    const QDeadlineTimer deadline(HangLimit);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll.stop();
            pressed = true;
            QTest::keyClick(box, c.key);
        } else if (deadline.hasExpired()) {
            // Never left waiting: whatever box there is goes, and the test fails below.
            poll.stop();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *other = qobject_cast<QMessageBox *>(w))
                    other->reject();
            }
        }
    });
    poll.start(10);
    UserPrompts real;
    const bool answer = real.askYesNo(nullptr, QStringLiteral("Replace it?"), QStringLiteral("Notice"), c.byDefault);
    ASSERT_TRUE(pressed) << "the question never showed";
    EXPECT_EQ(answer, c.yes);
}

INSTANTIATE_TEST_SUITE_P(Keys, YesNoQuestion,
                         ::testing::Values(KeyCase{UserPrompts::Default::No, Qt::Key_Return, false},
                                           KeyCase{UserPrompts::Default::No, Qt::Key_Enter, false},
                                           KeyCase{UserPrompts::Default::No, Qt::Key_Escape, false},
                                           KeyCase{UserPrompts::Default::Yes, Qt::Key_Return, true},
                                           KeyCase{UserPrompts::Default::Yes, Qt::Key_Escape, false}));

} // namespace
