// The communication dialog as the user aims at it: one size from its opening, and no control that
// moves while the lamp, the status text, the bar or the stop box come and go.
#include "communfixture.h"

#include "platform/windows/checkbox.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <map>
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

// Runs the user interface in a language until the scope ends, then in English again.
struct FaceLanguage {
    explicit FaceLanguage(int16_t language)
    {
        CurLanguage = language;
        modSoftFace::LoadFaceText();
    }
    ~FaceLanguage()
    {
        CurLanguage = 3;
        modSoftFace::LoadFaceText();
    }
};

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
            // A silent radio: the port opens and nothing answers.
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

} // namespace
