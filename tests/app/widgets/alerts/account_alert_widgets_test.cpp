/*
 * Account alerts are tested from the single button up to the dialog laid over a window. A state
 * value describes the alert, the dialog builds its labels and controls from it, and the presenter
 * puts that dialog over a barrier in its window. Closing is followed through to deletion, which
 * happens by a posted event that the tests deliver themselves. Other tests cover an opener that
 * refuses its pages with a log line, and how little is repainted when a view under the alert
 * changes.
 */
#include "app/widgets/alerts/dialog_account_alert_presenter.h"
#include "app/widgets/alerts/open_account_alert_widget.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/alerts/refusing_account_gate_opener.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/overlay/dimmed_backdrop.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace tavrin {
namespace {

TEST(OpenAccountBtnTest, BusyShowsTheSpinnerInsteadOfTheLabelAndPressesStillRunTheAction)
{
    struct Case {
        const char *name;
        // An absent value must behave as false.
        std::optional<bool> busy;
    };
    for (const Case c : {Case{"busy absent", std::nullopt}, Case{"not busy", false}, Case{"busy", true}}) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        int presses = 0;
        // The parent owns the button and deletes it at the end of the turn. The press counter
        // outlives the click because both are local to the same turn.
        auto *button = new OpenAccountBtn([&presses] { ++presses; }, QStringLiteral("Open account"), c.busy, &parent);
        parent.resize(300, 80);
        // A child reports itself visible only once its parents are shown, so this has to come
        // before the spinner check.
        parent.show();
        EXPECT_EQ(button->spinner()->isVisible(), c.busy.value_or(false));
        // The size holds even while the spinner is hidden, so it does not depend on the busy
        // state.
        EXPECT_EQ(button->spinner()->size(), QSize(OpenAccountBtn::spinnerSize, OpenAccountBtn::spinnerSize));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // One press is expected in every case: being busy changes the look but does not block the
        // action.
        EXPECT_EQ(presses, 1);
    }
}

TEST(OpenAccountBtnTest, TakesTheWholeWidthOfAnyParentAndIsNeverLowerThan42)
{
    // The range runs from a parent too narrow for the label to one far wider than it needs.
    for (int width : {60, 240, 900}) {
        SCOPED_TRACE(width);
        QWidget parent;
        auto *layout = new QVBoxLayout(&parent);
        // Without this the layout's default margins would keep the button narrower than its
        // parent.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *button = new OpenAccountBtn({}, QStringLiteral("A label longer than the narrowest parent"), {}, &parent);
        layout->addWidget(button);
        layout->addStretch(1);
        // The height of 20 is below the button's minimum, so the lower bound is really put to the
        // test.
        parent.resize(width, 20);
        parent.show();
        // The comparison is with the parent's actual width, as a layout may hold a top-level
        // widget above the size asked for.
        EXPECT_EQ(button->width(), parent.width());
        EXPECT_GE(button->height(), OpenAccountBtn::minimumHeight);
    }
}

// The tip carries markup on purpose, so that a label reading it as rich text would show up. The
// action is left empty, as these states are used only to look at the dialog.
AlertState stateWith(std::optional<QString> buttonText, std::optional<QString> subtitle = std::nullopt,
                     std::optional<AlertTipStyle> style = std::nullopt)
{
    return AlertState{QStringLiteral("*<b>tip</b>"), std::move(buttonText), {}, std::move(subtitle), style};
}

// What is not given is not created: the accessors return null instead of a hidden widget.
TEST(OpenAccountAlertWidgetTest, ShowsTheSubtitleAndTheButtonOnlyWhenGiven)
{
    struct Case {
        const char *name;
        AlertState state;
        bool subtitle;
        bool button;
    };
    // The first case has the same text for subtitle and button, so equal texts must not cause one
    // of them to be dropped.
    const Case cases[] = {
        {"bind", stateWith(QStringLiteral("Bind"), QStringLiteral("Bind")), true, true},
        {"pending", stateWith(QStringLiteral("Go")), false, true},
        {"failed", stateWith(std::nullopt, std::nullopt, AlertTipStyle::largeBodyError), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenAccountAlertWidget dialog(c.state);
        EXPECT_EQ(dialog.subtitleLabel() != nullptr, c.subtitle);
        EXPECT_EQ(dialog.button() != nullptr, c.button);
        // Counting the children also catches a button that exists but is not returned by the
        // accessor.
        EXPECT_EQ(dialog.findChildren<OpenAccountBtn *>().size(), c.button ? 1 : 0);
        if (c.button) {
            EXPECT_EQ(dialog.button()->text(), *c.state.buttonText);
        }
        EXPECT_EQ(dialog.tipLabel()->text(), c.state.tip);
        // QLabel guesses the format by default and would take the tip's tags for rich text. With
        // plain text the tags are printed as they are.
        for (QLabel *label : dialog.findChildren<QLabel *>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST(OpenAccountAlertWidgetTest, TheTipStyleIsTheBodyOrTheLargeBodyInTheErrorColour)
{
    struct Case {
        std::optional<AlertTipStyle> style;
        // The style is looked up through a widget, so the table holds the function and the dialog
        // is passed in later.
        TextStyle (*expected)(const QWidget *);
        bool error;
    };
    // No style and the body style must look the same.
    const Case cases[] = {
        {std::nullopt, &TextSchemeExtension::bodyMediumTextStyle, false},
        {AlertTipStyle::body, &TextSchemeExtension::bodyMediumTextStyle, false},
        {AlertTipStyle::largeBodyError, &TextSchemeExtension::bodyLargeTextStyle, true},
    };
    for (const Case &c : cases) {
        OpenAccountAlertWidget dialog(stateWith(std::nullopt, std::nullopt, c.style));
        const QLabel &tip = *dialog.tipLabel();
        EXPECT_EQ(tip.font().pixelSize(), c.expected(&dialog).toFont().pixelSize());
        const QColor expected = c.error ? ColorSchemeExtension::errorColor(&dialog)
                                        : ColorSchemeExtension::onSurfaceColor(&dialog);
        // WindowText is the palette role in which QLabel draws its text.
        EXPECT_EQ(tip.palette().color(QPalette::WindowText), expected);
    }
}

TEST(OpenAccountAlertWidgetTest, EscapeLeavesItOpenAndTheCloseIconClosesItWithoutTheAction)
{
    int confirmed = 0;
    OpenAccountAlertWidget dialog(
        AlertState{QStringLiteral("*tip"), QStringLiteral("Go"), [&] { ++confirmed; }, {}, {}});
    dialog.show();
    // Escape must not dismiss the alert; the close icon can.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.closeButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    // Closing by the icon is not consent, so the action's count stays at zero.
    EXPECT_EQ(confirmed, 0);
}

TEST(DialogAccountAlertPresenterTest, TheButtonClosesTheModalDialogBeforeTheActionRuns)
{
    QWidget window;
    window.show();
    DialogAccountAlertPresenter presenter(&window);
    // The pointer turns null when the dialog is deleted, which the last check relies on. The
    // action reads it through a reference, so it may be filled in after the alert is shown,
    // provided the action runs only later.
    QPointer<OpenAccountAlertWidget> dialog;
    // Empty until the action runs, so the later comparison with false fails both when the action
    // never ran and when it ran with the dialog still open.
    std::optional<bool> visibleInAction;
    presenter.showAccountAlert(AlertState{
        QStringLiteral("*tip"), QStringLiteral("Go"), [&] { visibleInAction = dialog->isVisible(); }, {}, {}});
    // Reaching this line with the dialog open means that showing the alert does not block until it
    // is closed.
    dialog = window.findChild<OpenAccountAlertWidget *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    QTest::mouseClick(dialog->button(), Qt::LeftButton, {}, dialog->button()->rect().center());
    EXPECT_EQ(visibleInAction, std::optional<bool>(false));
    // Deferred deletion waits for an event loop to handle it. No loop is running here, so the
    // event is delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "a closed dialog stays";
}

// The alert is a layer of its window, not a window of its own (a
// translucent window shows black corners where no compositor blends it):
// over a barrier that covers the window and takes its presses, centred at
// the card's own size, gone with the card.
TEST(DialogAccountAlertPresenterTest, OpensAsALayerOfItsWindowOverABarrierThatHoldsThePointerAndTheKeys)
{
    QWidget window;
    QPalette plain = window.palette();
    // A known light colour lets the pixel checks tell the dimmed window from the plain one and
    // from black.
    plain.setColor(QPalette::Window, QColor(0x80, 0xC0, 0xF0));
    window.setPalette(plain);
    window.setAutoFillBackground(true);
    window.resize(1000, 700);
    int pressedUnder = 0;
    auto *under = new QPushButton(QStringLiteral("under"), &window);
    // Low on the left, away from the centred card, so that only the barrier can cover it.
    under->setGeometry(10, 600, 120, 40);
    QObject::connect(under, &QPushButton::clicked, [&] { ++pressedUnder; });
    window.show();
    DialogAccountAlertPresenter presenter(&window);
    presenter.showAccountAlert(AlertState{QStringLiteral("*tip"), QStringLiteral("Go"), {}, {}, {}});
    QPointer<OpenAccountAlertWidget> dialog = window.findChild<OpenAccountAlertWidget *>();
    ASSERT_TRUE(dialog);
    // The barrier is found by its object name, which therefore has to stay the same.
    QPointer<QWidget> barrier = window.findChild<QWidget *>(QStringLiteral("alertDialogBarrier"));
    ASSERT_TRUE(barrier) << "no barrier under the alert";
    EXPECT_FALSE(dialog->isWindow()) << "the alert is a window of its own";
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(barrier->isVisible());
    EXPECT_EQ(barrier->geometry(), window.rect());
    EXPECT_EQ(dialog->size().width(), OpenAccountAlertWidget::width);
    EXPECT_EQ(dialog->height(), dialog->sizeHint().height()) << "the card does not keep its content's height";
    // Whole-pixel centres are rounded, so the card may be off by one pixel each way.
    const auto expectCentred = [&] {
        EXPECT_LE(std::abs(dialog->geometry().center().x() - window.rect().center().x()), 1);
        EXPECT_LE(std::abs(dialog->geometry().center().y() - window.rect().center().y()), 1);
    };
    expectCentred();

    // The card's rounded corner shows the dimmed window, as the barrier
    // does elsewhere.
    const QImage shown = window.grab().toImage();
    // One pixel in from the corner is still outside the rounded edge. The point (300, 20) used for
    // comparison is bare barrier near the top of the window.
    const QPoint corner = dialog->geometry().topLeft() + QPoint(1, 1);
    EXPECT_EQ(shown.pixelColor(corner), shown.pixelColor(QPoint(300, 20)));
    EXPECT_NE(shown.pixelColor(QPoint(300, 20)), QColor(Qt::black));
    EXPECT_NE(shown.pixelColor(QPoint(300, 20)), plain.color(QPalette::Window)) << "the window is not dimmed";

    // A press on the barrier neither closes the alert nor reaches the
    // window; Escape keeps it; Tab stays among its controls.
    EXPECT_EQ(window.childAt(under->geometry().center()), barrier.data()) << "the window's button is not covered";
    // The barrier starts at the window's origin, so the button's window coordinates also serve as
    // barrier coordinates.
    QTest::mouseClick(barrier, Qt::LeftButton, {}, under->geometry().center());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(pressedUnder, 0);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // The window's own focus child: the window need not be the active one.
    EXPECT_TRUE(window.focusWidget() == dialog || dialog->isAncestorOf(window.focusWidget()))
        << "the open alert does not take the focus";
    // Several presses are needed, since focus could slip out only after the last control in the
    // chain.
    for (int press = 0; press < 4; ++press) {
        // The key goes to whichever child holds the focus, or to the dialog if none does.
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : dialog.data(), Qt::Key_Tab);
        QWidget *focus = window.focusWidget();
        EXPECT_TRUE(focus == dialog || (focus && dialog->isAncestorOf(focus)))
            << "Tab left the alert for " << (focus ? focus->metaObject()->className() : "nothing");
    }

    // It follows the window's size.
    window.resize(1200, 640);
    // No events are processed after the resize, so barrier and card must have moved within that
    // call.
    EXPECT_EQ(barrier->geometry(), window.rect());
    expectCentred();

    dialog->closeButton()->click();
    // Card and barrier are both expected to go in this one delivery of deferred deletions.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "a closed alert stays";
    EXPECT_TRUE(barrier.isNull()) << "the barrier stays after its alert";
    QTest::mouseClick(under, Qt::LeftButton);
    // The total is one, so the earlier press on the barrier never reached this button.
    EXPECT_EQ(pressedUnder, 1);
}

// Each of the three calls leaves exactly one line. The web page's task must be ready on return,
// because no event loop runs that could finish it later. The address holds a marked query value
// that must not appear in the log.
TEST(RefusingAccountGateOpenerTest, EachPageIsRefusedWithALogLineAndCompletesAtOnce)
{
    test::LogCapture log;
    RefusingAccountGateOpener opener;
    opener.openBindingCard();
    QCoro::Task<void> web = opener.openWebPage(QStringLiteral("https://open.example/form?token=secret"));
    EXPECT_TRUE(web.isReady());
    opener.openTradePage(true);
    ASSERT_EQ(log.lines().size(), 3);
    for (const QString &line : log.lines()) {
        EXPECT_TRUE(line.contains(QStringLiteral("not available yet"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << "the address was logged";
    }
}

// A live view under an open alert (a chart, a quote list) repaints many
// times a second: the card and its controls are not painted again for the
// changes that lie under the card's solid inside, nor is the view itself
// while the barrier's picture covers it; the picture takes the change in
// once its period is over.
TEST(DialogAccountAlertPresenterTest, ALiveViewUnderTheAlertDoesNotRepaintTheCard)
{
    // Time stands still unless the test moves it, so the barrier's picture cannot renew itself
    // during the first checks. The override comes before the widgets, so they run on it from the
    // start.
    VirtualClock clock;
    Clock::Override onVirtualTime(clock);
    QWidget window;
    window.resize(1000, 700);
    // Created before the alert, so it lies below the barrier and the card, which are added later.
    auto *live = new QWidget(&window);
    live->setGeometry(window.rect());
    window.show();
    DialogAccountAlertPresenter presenter(&window);
    presenter.showAccountAlert(AlertState{QStringLiteral("*tip"), QStringLiteral("Go"), {}, {}, {}});
    QPointer<OpenAccountAlertWidget> dialog = window.findChild<OpenAccountAlertWidget *>();
    ASSERT_TRUE(dialog);
    auto *barrier = window.findChild<QWidget *>(QStringLiteral("alertDialogBarrier"));
    ASSERT_TRUE(barrier);
    const DimmedBackdrop *backdrop = barrier->findChild<DimmedBackdrop *>();
    ASSERT_TRUE(backdrop);
    // The barrier takes its picture in a frame that paints all of it.
    for (int turn = 0; turn < 5 && !backdrop->hasPicture(); ++turn)
        QApplication::processEvents();
    // Until the picture exists, the view below may still be painted, and the counts would mean
    // nothing.
    ASSERT_TRUE(backdrop->hasPicture());
    // Paints and the pixels they cover.
    struct Counter : QObject {
        // Keyed by the watched object, so one filter serves all three widgets.
        QMap<QObject *, int> paints;
        QMap<QObject *, qint64> pixels;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                ++paints[watched];
                // The region's rectangles are summed instead of its bounding box: two thin strips
                // at the card's sides would otherwise count as its full width.
                for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                    pixels[watched] += qint64(rect.width()) * rect.height();
            }
            // The event goes on to the widget, so counting does not change what is painted.
            return false;
        }
    } counter;
    // Installed only now, so the paints from opening the alert are left out.
    dialog->installEventFilter(&counter);
    dialog->closeButton()->installEventFilter(&counter);
    live->installEventFilter(&counter);

    // A band across the card, as a chart's last-price line is, and the
    // close icon's corner of it. What is under the card's inside is not
    // painted at all: the card's own paint reaches only its border.
    const QRect card = dialog->geometry();
    // Mapped to window coordinates, which equal the view's own, as the view starts at the window's
    // origin.
    const QRect closeIcon(dialog->closeButton()->mapTo(&window, QPoint(0, 0)), dialog->closeButton()->rect().size());
    // Events are processed after each change, so the two are not merged into one update.
    for (const QRect &changed : {QRect(0, card.center().y(), window.width(), 4), closeIcon}) {
        live->update(changed);
        QApplication::processEvents();
    }
    // The band is 4 pixels high and crosses the border on the left and on the right: 2 * 4 = 8
    // pixels, one per row and side.
    EXPECT_LE(counter.pixels.value(dialog.data()), 2 * 4) << "at most the card's hairline border";
    EXPECT_EQ(counter.paints.value(dialog->closeButton()), 0);
    EXPECT_EQ(counter.paints.value(live), 0) << "the barrier's picture covers the view";
    // Only this step lets the picture's period run out.
    clock.advanceBy(DimmedBackdrop::defaultFollow);
    QApplication::processEvents();
    // Both changes are taken in by a single paint, however many came during the period.
    EXPECT_EQ(counter.paints.value(live), 1) << "the band is taken into the picture once";
}

} // namespace
} // namespace tavrin
