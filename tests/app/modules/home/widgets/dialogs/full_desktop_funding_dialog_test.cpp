#include "app/modules/home/widgets/dialogs/full_desktop_funding_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/funding_dialog_route.h"
#include "app/utils/clock/virtual_clock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A configuration whose reload waits for the test to release it.
class FundingDialogTest : public ::testing::Test {
protected:
    FullDesktopFundingDialog::Services services()
    {
        FullDesktopFundingDialog::Services services;
        services.address.transferPage = [this] { return page; };
        services.address.reloadConfig = [this]() -> QCoro::Task<void> {
            co_await clock.delay(std::chrono::milliseconds(100));
            page = pageAfterReload;
        };
        services.address.walletCoin = [this] { return walletUsd ? CoinType::usd : CoinType::usdt; };
        services.nickname = [](CoinType coin) { return coin == CoinType::usd ? QStringLiteral("US Dollar") : QStringLiteral("Tether"); };
        services.webPage = [this](const QString &address, QWidget *parent) {
            pagesMade.push_back(address);
            return new QWidget(parent);
        };
        return services;
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QString page;
    QString pageAfterReload;
    bool walletUsd = false;
    std::vector<QString> pagesMade;
};

TEST_F(FundingDialogTest, SizesFollowTheScreenWithinItsInset)
{
    struct Case {
        QSize screen;
        QSize dialog;
    };
    const Case cases[] = {
        {{1920, 1080}, {1080, 740}}, {{1280, 800}, {1080, 672}}, {{1181, 851}, {1080, 740}},
        {{1180, 850}, {1014, 714}},  {{1000, 700}, {860, 588}},  {{300, 200}, {244, 144}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FullDesktopFundingDialog::sizeFor(c.screen), c.dialog) << c.screen.width() << "x" << c.screen.height();
}

TEST_F(FundingDialogTest, TheHeaderNamesTheDirectionAndTheCurrency)
{
    struct Case {
        bool withdraw;
        std::optional<CoinType> coin;
        bool walletUsd;
        const char *title;
        const char *chip;
    };
    const Case cases[] = {
        {false, CoinType::usd, false, "入金", "US Dollar"},
        {true, CoinType::usdt, true, "出金", "Tether"},
        {false, std::nullopt, true, "入金", "US Dollar"},
        {true, std::nullopt, false, "出金", "Tether"},
    };
    for (const Case &c : cases) {
        walletUsd = c.walletUsd;
        page = QStringLiteral("pay.example.com");
        FullDesktopFundingDialog dialog(c.withdraw, c.coin, services());
        EXPECT_EQ(dialog.titleLabel()->text(), fullDesktopText(QString::fromUtf8(c.title)));
        EXPECT_EQ(dialog.coinChip()->text(), QString::fromUtf8(c.chip));
        EXPECT_EQ(dialog.closeButton()->toolTip(), fullDesktopText(QStringLiteral("关闭")));
        QSignalSpy closing(&dialog, &FullDesktopFundingDialog::closeRequested);
        dialog.closeButton()->click();
        EXPECT_EQ(closing.size(), 1);
    }
}

TEST_F(FundingDialogTest, ShowsTheRingWhileLoadingThenThePageOfTheAddress)
{
    pageAfterReload = QStringLiteral("  pay.example.com/dep?x=1#top ");
    FullDesktopFundingDialog dialog(false, CoinType::usd, services());
    EXPECT_EQ(dialog.page(), FullDesktopFundingDialog::Page::loading);
    clock.advanceBy(std::chrono::milliseconds(100));
    ASSERT_EQ(dialog.page(), FullDesktopFundingDialog::Page::web);
    EXPECT_EQ(dialog.address(), QStringLiteral("https://pay.example.com/dep?x=1&isUsd=1#top"));
    EXPECT_EQ(pagesMade, std::vector<QString>{QStringLiteral("https://pay.example.com/dep?x=1&isUsd=1#top")});
    // Nothing loads again on later frames.
    clock.advanceBy(std::chrono::seconds(1));
    EXPECT_EQ(pagesMade.size(), 1u);
}

TEST_F(FundingDialogTest, AddressesThatAreNoWebPagesShowTheMissingNotice)
{
    for (const char *configured : {"https://", "ftp://pay.example.com", "   ", "javascript://x"}) {
        SCOPED_TRACE(configured);
        page = QString::fromUtf8(configured);
        pageAfterReload = page;
        FullDesktopFundingDialog dialog(true, CoinType::usdt, services());
        clock.advanceBy(std::chrono::milliseconds(100));
        EXPECT_EQ(dialog.page(), FullDesktopFundingDialog::Page::missing);
        EXPECT_EQ(dialog.address(), std::nullopt);
    }
    EXPECT_TRUE(pagesMade.empty());
}

TEST_F(FundingDialogTest, ADialogClosedWhileItLoadsDropsTheAnswer)
{
    pageAfterReload = QStringLiteral("https://pay.example.com");
    {
        FullDesktopFundingDialog dialog(false, CoinType::usd, services());
    }
    clock.advanceBy(std::chrono::milliseconds(100));
    EXPECT_TRUE(pagesMade.empty());
}

TEST_F(FundingDialogTest, TheRouteEndsOnTheBarrierOnEscapeAndOnClose)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    for (const char *way : {"barrier", "escape", "close"}) {
        SCOPED_TRACE(way);
        page = QStringLiteral("https://pay.example.com");
        auto *dialog = new FullDesktopFundingDialog(false, CoinType::usd, services());
        auto *route = new FundingDialogRoute(&window, dialog, &FullDesktopFundingDialog::sizeFor);
        QObject::connect(dialog, &FullDesktopFundingDialog::closeRequested, route, &FundingDialogRoute::end);
        const RouteResult result = route->result();
        route->present();
        EXPECT_EQ(dialog->size(), QSize(1080, 672));
        EXPECT_EQ(dialog->geometry().center(), window.rect().center());
        // A press inside the dialog keeps it.
        QTest::mouseClick(route, Qt::LeftButton, {}, dialog->geometry().center());
        EXPECT_FALSE(result.isComplete());
        const QPointer<FundingDialogRoute> alive(route);
        if (QByteArrayView(way) == "barrier")
            QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
        else if (QByteArrayView(way) == "escape")
            QTest::keyClick(route, Qt::Key_Escape);
        else
            dialog->closeButton()->click();
        EXPECT_TRUE(result.isComplete());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
}

} // namespace
} // namespace tavrin
