// The link's windows as the user aims at them: the communication dialog keeps one size from its
// opening, and no control of it or of the engineering window moves while a lamp, a status text,
// a bar or a stop box comes and goes.
#include "communfixture.h"
#include "frmmainfixture.h"

#include "link/windows/frmmain.h"

#include "platform/windows/checkbox.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <map>
#include <set>
#include <string>

using namespace modCommun;

namespace {

// Where each control of the dialog lies, and the dialog's own size.
struct Places {
    QSize dialog;
    std::map<QString, QRect> controls;
    bool operator==(const Places &) const = default;
};

Places PlacesOf(frmCommun &dialog)
{
    Places places{dialog.size(), {}};
    const std::pair<const char *, QWidget *> controls[] = {
        {"fraOne", dialog.fraOne},           {"cmdRead", dialog.cmdRead},
        {"cmdWrite", dialog.cmdWrite},       {"lblComStatus", dialog.lblComStatus},
        {"prgCommunicate", dialog.prgCommunicate}, {"imgGreen", dialog.imgGreen},
        {"chkStopCom", dialog.chkStopCom},   {"chkAutoUpdate", dialog.chkAutoUpdate},
    };
    for (const auto &[name, w] : controls)
        places.controls[QString::fromLatin1(name)] = QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
    return places;
}

std::string Describe(const Places &p)
{
    QString text = QStringLiteral("dialog %1x%2").arg(p.dialog.width()).arg(p.dialog.height());
    for (const auto &[name, r] : p.controls)
        text += QStringLiteral("; %1 %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return text.toStdString();
}

void Picture(QWidget &dialog, const QString &name)
{
    dialog.grab().toImage().save(QStringLiteral(RADIO_BINARY_DIR "/commun-%1.png").arg(name));
}

// Every control keeps its place and the dialog its size before, during and after a Read or a
// Write that succeeds, and after one that fails (its failure text held, the stop box shown) and
// a double click that shows or hides the update box. The status texts a Read or Write shows
// are each whole in the label.
TEST_F(LinkWindows, NoControlOfTheCommunicationDialogMovesWhileItWorks)
{
    const struct {
        const char *name;
        frmCommun::Mode mode;
        bool radio;
        int16_t language;
    } cases[] = {
        {"read", frmCommun::Mode::Read, true, 3},
        {"write", frmCommun::Mode::Write, true, 3},
        {"failedread", frmCommun::Mode::Read, false, 3},
        {"failedwrite", frmCommun::Mode::Write, false, 3},
        // Chinese texts draw from a fallback font taller than the face font.
        {"chinesefailedwrite", frmCommun::Mode::Write, false, 1},
        {"chineseread", frmCommun::Mode::Read, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const FaceLanguage language(c.language);
        if (c.radio) {
            connectRadio();
        } else {
            // Nothing answers on the port.
            radio.reset();
            ports.line(Slot).responder = nullptr;
            ComPortState[Slot] = 1;
        }
        frmCommun &dialog = frmCommun::OpenInMode(c.mode);
        dialog.show();
        QApplication::processEvents();
        const Places before = PlacesOf(dialog);
        Picture(dialog, QString::fromLatin1(c.name) + QStringLiteral("-before"));

        int looks = 0;
        QString lastText;
        bool sawLamp = false;
        bool sawStopBox = false;
        std::vector<std::string> moved;
        QStringList cut;
        const auto look = [&](const char *when) {
            QApplication::processEvents();
            ++looks;
            const Places now = PlacesOf(dialog);
            if (!(now == before))
                moved.push_back(std::string(when) + ": " + Describe(now));
            // Whole: neither shortened nor lower than a plain label needs for it.
            const ElidedLabel *status = dialog.lblComStatus;
            if ((status->shownText() != status->text() || status->QLabel::sizeHint().height() > status->height())
                && !cut.contains(status->text()))
                cut << status->text();
        };
        clock.onPump = [&](uint32_t) {
            if (!CommunWindowLoaded() || !dialog.isVisible())
                return;
            sawLamp = sawLamp || dialog.imgGreen->isVisible();
            sawStopBox = sawStopBox || dialog.chkStopCom->isVisible();
            if (dialog.communicating() && dialog.lblComStatus->text() != lastText) {
                lastText = dialog.lblComStatus->text();
                look("during");
                if (looks == 3)
                    Picture(dialog, QString::fromLatin1(c.name) + QStringLiteral("-during"));
            } else if (!dialog.communicating()) {
                look("close-down");
            }
        };
        (c.mode == frmCommun::Mode::Write ? dialog.cmdWrite : dialog.cmdRead)->click();
        clock.onPump = nullptr;

        EXPECT_EQ(ComErr, c.radio ? 0 : -1);
        EXPECT_TRUE(sawLamp);
        EXPECT_GT(looks, 2);
        if (!c.radio) {
            ASSERT_TRUE(CommunWindowLoaded() && dialog.holdsFailure());
            EXPECT_TRUE(sawStopBox);
            look("failure held");
            Picture(dialog, QString::fromLatin1(c.name) + QStringLiteral("-after"));
            for (int i = 0; i < 2; ++i) {
                input::doubleClick(dialog.fraOne, QPoint(4, dialog.fraOne->height() - 4));
                look("update box toggled");
            }
            dialog.close();
        }
        EXPECT_TRUE(moved.empty()) << "before: " << Describe(before) << "\n" << moved.front();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
    }
}

// The user cannot drag the dialog to another size, so nothing in it moves from where its opening
// put it.
TEST_F(LinkWindows, TheCommunicationDialogCannotBeResized)
{
    for (const frmCommun::Mode mode : {frmCommun::Mode::Read, frmCommun::Mode::Write}) {
        frmCommun &dialog = frmCommun::OpenInMode(mode);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        const Places before = PlacesOf(dialog);
        dialog.resize(dialog.size() + QSize(200, 100));
        QApplication::processEvents();
        EXPECT_EQ(Describe(PlacesOf(dialog)), Describe(before));
        UnloadCommunWindow();
    }
}

// The engineering window's status row shows what the link says (progress, outcomes, long texts
// in any language) and its stop box comes and goes with each transfer: no control of the window
// moves, the window keeps its size, and each text is whole or, longer than its room, shortened
// with the whole in the tool tip; none is cut in height.
TEST_F(EngineeringWindowTest, NoControlOfTheEngineeringWindowMovesForItsStatusRow)
{
    frmMain &w = window();
    w.resize(1000, 620);
    w.show();
    w.chkFlashPage[50]->click();
    QApplication::processEvents();
    const std::map<QWidget *, QRect> before = PlacesOfAll(w);
    const QSize size = w.size();
    const struct {
        const char *name;
        QPushButton *button;
        bool answers;
    } transfers[] = {
        {"page read", w.cmdReadFlash, true},
        {"page read, radio silent", w.cmdReadFlash, false},
        // A radio silent to the transfer makes a write show its stop box.
        {"page write, radio silent", w.cmdWriteFlash, false},
    };
    for (const int16_t language : {3, 1}) {
        const FaceLanguage face(language);
        for (const auto &[name, button, answers] : transfers) {
            SCOPED_TRACE(::testing::Message() << name << ", language " << language);
            // Silent: it answers the port's probe and nothing of the transfer.
            linktest::InProcessRadio &r = connectRadio();
            if (!answers)
                r.addFault("silence@mode");
            std::set<std::string> wrong;
            bool sawStopBox = false;
            const auto look = [&] {
                QApplication::processEvents();
                sawStopBox = sawStopBox || w.chkStopCom->isVisible();
                if (PlacesOfAll(w) != before)
                    wrong.insert("a control moved");
                if (w.size() != size)
                    wrong.insert("the window changed its size");
                const ElidedLabel *status = w.lblComStatus;
                if (status->QLabel::sizeHint().height() > status->height())
                    wrong.insert("cut in height: " + status->text().toStdString());
                if (status->shownText() != status->text() && status->toolTip() != status->text())
                    wrong.insert("shortened without its tool tip: " + status->text().toStdString());
            };
            clock.onPump = [&](uint32_t) { look(); };
            button->click();
            clock.onPump = nullptr;
            // A text longer than the row, the way the link shows its texts here.
            modCommun::linkUi().setTransferWindowStatus(modSoftFace::FaceText[69]);
            look();
            EXPECT_EQ(modCommun::ComErr, answers ? 0 : -1);
            EXPECT_EQ(sawStopBox, button == w.cmdWriteFlash);
            EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
        }
    }
}

} // namespace
