#include "app/widgets/alerts/dialog_account_alert_presenter.h"
#include "app/widgets/alerts/open_account_alert_widget.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/alerts/refusing_account_gate_opener.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace tavrin {
namespace {

TEST(OpenAccountBtnTest, BusyShowsTheSpinnerInsteadOfTheLabelAndPressesStillRunTheAction)
{
    struct Case {
        const char *name;
        std::optional<bool> busy;
    };
    for (const Case c : {Case{"busy absent", std::nullopt}, Case{"not busy", false}, Case{"busy", true}}) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        int presses = 0;
        auto *button = new OpenAccountBtn([&presses] { ++presses; }, QStringLiteral("Open account"), c.busy, &parent);
        parent.resize(300, 80);
        parent.show();
        EXPECT_EQ(button->spinner()->isVisible(), c.busy.value_or(false));
        EXPECT_EQ(button->spinner()->size(), QSize(OpenAccountBtn::spinnerSize, OpenAccountBtn::spinnerSize));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(presses, 1);
    }
}

TEST(OpenAccountBtnTest, TakesTheWholeWidthOfAnyParentAndIsNeverLowerThan42)
{
    for (int width : {60, 240, 900}) {
        SCOPED_TRACE(width);
        QWidget parent;
        auto *layout = new QVBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *button = new OpenAccountBtn({}, QStringLiteral("A label longer than the narrowest parent"), {}, &parent);
        layout->addWidget(button);
        layout->addStretch(1);
        parent.resize(width, 20);
        parent.show();
        EXPECT_EQ(button->width(), parent.width());
        EXPECT_GE(button->height(), OpenAccountBtn::minimumHeight);
    }
}

AlertState stateWith(std::optional<QString> buttonText, std::optional<QString> subtitle = std::nullopt,
                     std::optional<AlertTipStyle> style = std::nullopt)
{
    return AlertState{QStringLiteral("*<b>tip</b>"), std::move(buttonText), {}, std::move(subtitle), style};
}

TEST(OpenAccountAlertWidgetTest, ShowsTheSubtitleAndTheButtonOnlyWhenGiven)
{
    struct Case {
        const char *name;
        AlertState state;
        bool subtitle;
        bool button;
    };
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
        EXPECT_EQ(dialog.findChildren<OpenAccountBtn *>().size(), c.button ? 1 : 0);
        if (c.button) {
            EXPECT_EQ(dialog.button()->text(), *c.state.buttonText);
        }
        EXPECT_EQ(dialog.tipLabel()->text(), c.state.tip);
        for (QLabel *label : dialog.findChildren<QLabel *>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST(OpenAccountAlertWidgetTest, TheTipStyleIsTheBodyOrTheLargeBodyInTheErrorColour)
{
    struct Case {
        std::optional<AlertTipStyle> style;
        TextStyle (*expected)(const QWidget *);
        bool error;
    };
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
        EXPECT_EQ(tip.palette().color(QPalette::WindowText), expected);
    }
}

TEST(OpenAccountAlertWidgetTest, EscapeLeavesItOpenAndTheCloseIconClosesItWithoutTheAction)
{
    int confirmed = 0;
    OpenAccountAlertWidget dialog(
        AlertState{QStringLiteral("*tip"), QStringLiteral("Go"), [&] { ++confirmed; }, {}, {}});
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.closeButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(confirmed, 0);
}

TEST(DialogAccountAlertPresenterTest, TheButtonClosesTheModalDialogBeforeTheActionRuns)
{
    QWidget window;
    window.show();
    DialogAccountAlertPresenter presenter(&window);
    QPointer<OpenAccountAlertWidget> dialog;
    std::optional<bool> visibleInAction;
    presenter.showAccountAlert(AlertState{
        QStringLiteral("*tip"), QStringLiteral("Go"), [&] { visibleInAction = dialog->isVisible(); }, {}, {}});
    dialog = window.findChild<OpenAccountAlertWidget *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    QTest::mouseClick(dialog->button(), Qt::LeftButton, {}, dialog->button()->rect().center());
    EXPECT_EQ(visibleInAction, std::optional<bool>(false));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "a closed dialog stays";
}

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

} // namespace
} // namespace tavrin
