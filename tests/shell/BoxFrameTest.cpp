// Message, input and custom boxes as the program shows them: at least as wide
// as their title needs in the title bar, a title bar with its close box only
// (no minimise or maximise), and a size that no one changes, so a window
// manager neither offers to maximise them nor draws a resize handle along
// their bottom edge.
#include "platform/Messages.h"
#include "shell/frmMsgBox.h"
#include "support/TitleBar.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QString title;
    int width = 0;
    QSize minimum, maximum;
    Qt::WindowFlags flags;
};

// Shows a box through the message service, notes how it stands once shown, and closes it.
Seen showAndNote(const std::function<void()>& show)
{
    Seen seen;
    QTimer poll;
    poll.setInterval(10);
    int ticksShown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || ++ticksShown < 5) // as it stands once it has laid itself out
            return;
        seen = {box->windowTitle(), box->width(), box->minimumSize(), box->maximumSize(), box->windowFlags()};
        box->reject();
    });
    poll.start();
    show();
    return seen;
}

} // namespace

TEST(BoxFrame, BoxesShowTheirWholeTitleAndOnlyACloseBox)
{
    ui::setMessageService(nullptr); // the program's own boxes
    const Seen seen[] = {
        showAndNote([] { ui::msg("Payment Received", ui::Buttons::Ok, ui::Icon::None, "Receive Payment"); }),
        showAndNote([] { ui::inputBox("Enter the number of receipts to print:", "Print Receipt", "1"); }),
        showAndNote([] {
            ui::Box box;
            box.text = "Print which bill?";
            box.captions = {"MUNICIPAL", "SCHOOL", "Cancel"};
            ui::messages().custom(box, 1, false, nullptr);
        }),
        // A short text under the program's title, as a run's closing box.
        showAndNote([] { ui::msg("There are 0 mailers: Twp = 0. School = 0."); }),
    };
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.title.toStdString());
        ASSERT_FALSE(s.title.isEmpty()) << "no box was shown";
        EXPECT_GE(s.width, test::titleBarNeeds(s.title));
        EXPECT_TRUE(s.flags & Qt::CustomizeWindowHint);
        EXPECT_TRUE(s.flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(s.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(s.minimum, s.maximum);
    }
    EXPECT_EQ(seen[2].title, ui::kProgramTitle);
    EXPECT_EQ(seen[3].title, ui::kProgramTitle);
}
