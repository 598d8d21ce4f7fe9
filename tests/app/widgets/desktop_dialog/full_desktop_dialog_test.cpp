/*
 * Opens dialogs over a window and checks what each way of leaving them answers, and how they look
 * and size themselves. Opening returns a task, while the route for the open dialog is found
 * through the window. The tests act on the route's frame first and then run the task to collect
 * its answer: a value after confirming, nullopt after any other exit tried here. The later tests
 * cover colours per scheme, the height limit of the body and the text scale taken from the opening
 * view.
 */
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <functional>

namespace tavrin {
namespace {

// A shown window in a chosen scheme, and the dialog opened over it.
class FullDesktopDialogTest : public ::testing::Test {
protected:
    // The dark theme is set before anything opens, so a test that expects light colours has to
    // switch the window itself.
    void SetUp() override
    {
        ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
        window.resize(900, 700);
        window.show();
    }

    // Null when no dialog is open, which is how the tests tell a closed dialog from one that
    // stayed. Fetch it again after each opening, because a route ends with its dialog.
    FullDesktopDialogRoute *route() const { return FullDesktopDialogRoute::topOf(&window); }

    // A plain dialog answering 42 on confirm; `calls` counts its confirm actions.
    QCoro::Task<std::optional<int>> openAnswering(FullDesktopDialogOptions options = {})
    {
        // The coroutine starts running at the call, so the route already exists when this returns
        // and can be clicked before the task is waited for. The confirm action captures the
        // fixture, so the dialog has to finish within the test.
        return showFullDesktopDialog<int>(&window, QStringLiteral("删除布局"), new QLabel(QStringLiteral("body")),
                                          QStringLiteral("确认"),
                                          [this] {
                                              ++calls;
                                              return 42;
                                          },
                                          std::move(options));
    }

    QWidget window;
    int calls = 0;
};

TEST_F(FullDesktopDialogTest, ConfirmAnswersTheConfirmActionsValueOnce)
{
    auto task = openAnswering();
    ASSERT_NE(route(), nullptr);
    QTest::mouseClick(route()->frame()->confirmButton(), Qt::LeftButton);
    // The click has already closed the dialog; running the task only collects the answer.
    EXPECT_EQ(test::runTask(std::move(task)), std::optional<int>(42));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(route(), nullptr);
}

TEST_F(FullDesktopDialogTest, EveryOtherWayOutAnswersNoValue)
{
    struct Case {
        const char *name;
        std::function<void(FullDesktopDialogRoute &)> leave;
    };
    // The barrier click aims at the corner of the route, away from the frame. The last entry
    // deletes the route outright, and the waiting task must still finish, with no value, rather
    // than hang.
    const Case cases[] = {
        {"barrier", [](FullDesktopDialogRoute &r) { QTest::mouseClick(&r, Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"close", [](FullDesktopDialogRoute &r) { QTest::mouseClick(r.frame()->closeButton(), Qt::LeftButton); }},
        {"cancel", [](FullDesktopDialogRoute &r) { QTest::mouseClick(r.frame()->cancelButton(), Qt::LeftButton); }},
        {"escape", [](FullDesktopDialogRoute &r) { QTest::keyClick(&r, Qt::Key_Escape); }},
        {"window gone", [](FullDesktopDialogRoute &r) { delete &r; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto task = openAnswering();
        ASSERT_NE(route(), nullptr);
        // The route is looked up for each case, since the one before it has been closed or
        // deleted.
        c.leave(*route());
        EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    }
    // Checked after the loop, so it covers all the exits: none of them may run the confirm action.
    EXPECT_EQ(calls, 0);
}

TEST_F(FullDesktopDialogTest, ARefusingCanConfirmKeepsTheDialogOpen)
{
    bool allowed = false;
    // The callback reads the flag by reference at each press, so the same dialog refuses the first
    // click and accepts the second.
    auto task = openAnswering({.canConfirm = [&allowed] { return allowed; }});
    QAbstractButton *confirm = route()->frame()->confirmButton();
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Lets queued events run, so that a close posted by the click would show up before the route
    // is checked.
    QCoreApplication::processEvents();
    ASSERT_NE(route(), nullptr);
    EXPECT_EQ(calls, 0);
    allowed = true;
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(test::runTask(std::move(task)), std::optional<int>(42));
}

TEST_F(FullDesktopDialogTest, AnAbsentCancelLabelLeavesNoCancelButtonAndTheKeyNamesConfirm)
{
    // An unset label removes the button altogether. The key becomes the confirm button's object
    // name, which is what findChild matches below.
    auto task = openAnswering({.cancelLabel = std::nullopt, .confirmButtonKey = QStringLiteral("saveLayout")});
    EXPECT_EQ(route()->frame()->cancelButton(), nullptr);
    auto *confirm = route()->findChild<QPushButton *>(QStringLiteral("saveLayout"));
    ASSERT_NE(confirm, nullptr);
    // Alone in its row, the confirm keeps its full height.
    route()->frame()->layout()->activate();
    EXPECT_EQ(confirm->height(), 34);
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(test::runTask(std::move(task)), std::optional<int>(42));
}

TEST_F(FullDesktopDialogTest, DisabledCloseLeavesCancelWorkingAndOnCloseReplacesClosing)
{
    int closes = 0;
    FullDesktopDialogSpec spec{.title = QStringLiteral("标题"),
                               .cancelLabel = QStringLiteral("取消"),
                               .confirmLabel = QStringLiteral("确认"),
                               .closeEnabled = false};
    // With close disabled, cancel is still a way out and ends the task without a value.
    auto task = FullDesktopDialog<QString>(spec, [] { return QStringLiteral("x"); }).open(&window);
    EXPECT_FALSE(route()->frame()->closeButton()->isEnabled());
    QTest::mouseClick(route()->frame()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);

    spec.closeEnabled = true;
    // With onClose set, both close and cancel call it instead of closing. That makes two calls
    // with the dialog still open, and confirming is what then ends it.
    spec.onClose = [&closes] { ++closes; };
    auto guarded = FullDesktopDialog<QString>(spec, [] { return QStringLiteral("x"); }).open(&window);
    QTest::mouseClick(route()->frame()->closeButton(), Qt::LeftButton);
    QTest::mouseClick(route()->frame()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 2);
    ASSERT_NE(route(), nullptr);
    QTest::mouseClick(route()->frame()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(test::runTask(std::move(guarded)), std::optional<QString>(QStringLiteral("x")));
}

TEST_F(FullDesktopDialogTest, ConfirmColourTurnsGreenInPlaceOfNoneOrTheBlueOfTheScheme)
{
    struct Case {
        Brightness scheme;
        std::optional<QColor> requested;
        QRgb background, text;
    };
    // No colour, or the blue belonging to the current scheme, turns into the green with dark text.
    // Any other colour in the table is kept and gets white text, as the red in the last row does.
    const Case cases[] = {
        {Brightness::dark, std::nullopt, 0xFF09D08C, 0xFF071A14},
        {Brightness::dark, QColor::fromRgba(0xFF14A9FF), 0xFF09D08C, 0xFF071A14},
        {Brightness::light, QColor::fromRgba(0xFF087FC4), 0xFF09D08C, 0xFF071A14},
        // The dark scheme's blue is an ordinary colour in the light scheme.
        {Brightness::light, QColor::fromRgba(0xFF14A9FF), 0xFF14A9FF, 0xFFFFFFFF},
        {Brightness::dark, QColor::fromRgba(0xFFFF4D4F), 0xFFFF4D4F, 0xFFFFFFFF},
    };
    for (const Case &c : cases) {
        // The colour is resolved against the window's scheme, so the theme has to be set before
        // the call.
        ThemeScope::setTheme(&window, buildAppTheme(c.scheme));
        const QColor background = FullDesktopDialogFrame::confirmColorFor(c.requested, &window);
        EXPECT_EQ(background.rgba(), c.background);
        EXPECT_EQ(FullDesktopDialogFrame::confirmTextColorFor(background).rgba(), c.text);
    }
}

TEST_F(FullDesktopDialogTest, ASchemeChangeRepaintsTheFrameInTheNewPalette)
{
    auto task = openAnswering();
    FullDesktopDialogFrame *frame = route()->frame();
    // Samples the middle of the frame near its top edge, where the plain surface shows. Each call
    // grabs the frame anew, so the second one sees the repaint.
    const auto surface = [frame] { return frame->grab().toImage().pixel(frame->width() / 2, 6); };
    EXPECT_EQ(surface(), 0xFF121E2B);
    ThemeScope::setTheme(&window, buildAppTheme(Brightness::light));
    EXPECT_EQ(surface(), 0xFFF5F8FC);
    route()->reject();
    EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
}

TEST_F(FullDesktopDialogTest, WithActionsBoundsTheScrollingBodyByTheWindowHeight)
{
    struct Case {
        int windowHeight;
        bool compact;
        int maxBody;
    };
    // The figures follow the window height less 190, or less 150 when compact, kept between 100
    // and 700. So 700 gives 510 or 550, 200 would give 10 or 50 and is raised to 100, and 1200
    // would give 1010 and is cut to 700.
    const Case cases[] = {{700, false, 510}, {700, true, 550}, {200, false, 100}, {200, true, 100}, {1200, false, 700}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.windowHeight);
        window.resize(900, c.windowHeight);
        auto *close = new QPushButton(QStringLiteral("好"));
        auto dialog = FullDesktopDialog<int>::withActions(QStringLiteral("标题"), new QLabel(QStringLiteral("body")),
                                                          {close}, {.key = QStringLiteral("layouts"), .compact = c.compact});
        auto task = dialog.open(&window);
        FullDesktopDialogRoute *open = route();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->frame()->objectName(), QStringLiteral("layouts"));
        EXPECT_EQ(open->frame()->confirmButton(), nullptr);
        EXPECT_EQ(open->frame()->bodyScrollArea()->maximumHeight(), c.maxBody);
        EXPECT_LE(open->frame()->width(), 680);
        // The caller's own button does not close the dialog by itself. It is connected after
        // opening, when the frame can be reached through the route.
        QObject::connect(close, &QPushButton::clicked, open->frame(), &FullDesktopDialogFrame::pressDismiss);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    }
}

// The dialog covers the window, outside the scaled view it opens from, and
// its body is built before the dialog exists: both still take that view's
// text scale.
TEST_F(FullDesktopDialogTest, ADialogOpenedFromAScaledViewShowsAtThatViewsScale)
{
    auto *scaled = new QWidget(&window);
    scaled->resize(900, 700);
    scaled->show();
    auto *opener = new QWidget(scaled);
    struct Case {
        double scale;
        int titlePixels;
        int bodyPixels;
        int maxWidth;
    };
    // Sizes grow with the scale and are rounded to whole pixels: at 1.5 the title's 15 becomes
    // 22.5 and so 23, the body's 12 becomes 18 and the width limit of 420 becomes 630.
    const Case cases[] = {{1.0, 15, 12, 420}, {1.5, 23, 18, 630}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        applyTextScale(*scaled, c.scale);
        auto *body = new QWidget;
        // The body has no parent yet and so no view to inherit from; the scale has to be carried
        // over from the opener by hand.
        carryTextScale(*body, opener);
        EXPECT_DOUBLE_EQ(textScaleOf(body), c.scale);
        auto *text = new QLabel(QStringLiteral("正文"), body);
        QFont font = text->font();
        // Set at the unscaled size. The scaled value is expected once the dialog is open, 18 for a
        // scale of 1.5.
        font.setPixelSize(12);
        text->setFont(font);
        auto task = showFullDesktopDialog<int>(opener, QStringLiteral("标题"), body, QStringLiteral("确认"), [] { return 1; });
        FullDesktopDialogRoute *open = route();
        ASSERT_NE(open, nullptr);
        EXPECT_DOUBLE_EQ(textScaleOf(open->frame()), c.scale);
        EXPECT_EQ(text->font().pixelSize(), c.bodyPixels);
        const QLabel *title = nullptr;
        // The title has no accessor used here, so it is found by its text, which differs from the
        // body's.
        for (const QLabel *label : open->frame()->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("标题"))
                title = label;
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->font().pixelSize(), c.titlePixels);
        EXPECT_EQ(open->frame()->maximumWidth(), c.maxWidth);
        EXPECT_LE(open->frame()->width(), c.maxWidth);
        open->reject();
        EXPECT_EQ(test::runTask(std::move(task)), std::nullopt);
    }
}

} // namespace
} // namespace tavrin
