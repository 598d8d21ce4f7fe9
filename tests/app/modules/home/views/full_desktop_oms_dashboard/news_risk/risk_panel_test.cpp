#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"

#include "app/services/wallet/wallet_fixture.h"

#include "app/events/trade_events.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "support/fade_under_way.h"
#include "support/paint_counts.h"

#include <QBackingStore>
#include <QImage>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The risk monitor over a wallet of 100 USDT with 50 held as margin, whose
// floating profit the server pushes (every order's at each tick).
class RiskPanelTest : public test::WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        answer(kWallet, R"({"amount":"100","marginAmount":"50"})");
        wallet = startWallet();
        panel = std::make_unique<RiskPanel>(wallet, nullptr);
    }

    void TearDown() override
    {
        panel.reset();
        wallet.reset();
        WalletFixture::TearDown();
    }

    void pushFloat(const char *amount)
    {
        eventBus().fire(WalletProfitFloatEvent(
            WsProfitFloatResponse{.usdtFloat = Money(Decimal::parse(QString::fromLatin1(amount)), Coin::usdt())}));
        deliver();
    }

    // The display frames of a roll, each painted.
    void runFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            clock.advanceBy(16ms);
            QCoreApplication::processEvents();
        }
    }

    // The margin usage the bar paints (its text, the one figure in
    // percent), and the one the monitor's rows have.
    QString paintedUsage() const
    {
        for (const ChromeLabel *label : panel->findChildren<ChromeLabel *>())
            if (label->source().endsWith(u'%'))
                return label->source();
        return {};
    }
    QString rowsUsage() const { return panel->shown() ? panel->shown()->usageText : QString(); }

    std::shared_ptr<WalletService> wallet;
    std::unique_ptr<RiskPanel> panel;
};

// A pushed floating profit moves the margin usage: while nothing moves the
// bar shows it at once; while something fades, a burst of them is painted
// once, on the fade's next frame, in a window frame the fade paints anyway
// (the rows take each at once; their numbers roll on the fade's frames). A
// new wallet shows at once, fade or not.
TEST_F(RiskPanelTest, PushedFloatsWhileAFadeMovesPaintTheUsageOnceOnTheFadesNextFrame)
{
    ASSERT_TRUE(panel->shown());
    pushFloat("-0.25");
    EXPECT_EQ(paintedUsage(), QStringLiteral("50.1%")) << "nothing moving: at once";

    test::FadeUnderWay fade(clock);
    QStringList painted;
    QStringList rows;
    for (const char *amount : {"1.5", "2.5", "3.5"}) {
        pushFloat(amount);
        clock.advanceBy(3ms);
        painted.append(paintedUsage());
        rows.append(rowsUsage());
    }
    EXPECT_EQ(painted, QStringList(3, QStringLiteral("50.1%"))) << "painted between the fade's frames";
    EXPECT_EQ(rows, (QStringList{QStringLiteral("49.3%"), QStringLiteral("48.8%"), QStringLiteral("48.3%")}));
    const quint64 frame = fade.stepUntil([&] { return paintedUsage() != QStringLiteral("50.1%"); });
    EXPECT_TRUE(test::FadeUnderWay::isFadeFrame(frame)) << "frame " << frame;
    EXPECT_EQ(paintedUsage(), QStringLiteral("48.3%"));

    clock.advanceBy(7ms);
    auto detail = std::make_shared<WalletDetailVO>(*wallet->walletDetail()());
    detail->amount = Money(Decimal::fromInt64(250), Coin::usdt());
    wallet->setWalletDetail(std::move(detail));
    EXPECT_EQ(paintedUsage(), QStringLiteral("19.7%")) << "a new wallet shows at once";
}

// A pushed floating profit rolls the monitor's figures. They paint the
// panel's colour under them themselves, so their frames repaint the
// numbers alone, not their rows, the column and the panel beneath them;
// and the panel shows what it shows with see-through numbers over the
// panel's own paint, in both schemes switched live.
TEST_F(RiskPanelTest, RollingFiguresRepaintAloneAndShowAsOverThePanelsOwnGround)
{
    const auto lightAgain = qScopeGuard([] { ApplicationThemeInstaller::apply(*qApp, Brightness::light); });
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(scheme == Brightness::light ? "light" : "dark");
        ApplicationThemeInstaller::apply(*qApp, scheme);
        QWidget window;
        window.resize(300, 420);
        panel = std::make_unique<RiskPanel>(wallet, nullptr, &window);
        panel->setGeometry(window.rect());
        window.show();
        runFrames(30);
        // The rows and their numbers' hosts are not painted again, nor the
        // panel's ground under the numbers (the usage bar's text, a label,
        // repaints it in its own place).
        test::PaintCounts paints;
        QList<QWidget *> beneath;
        for (RiskLine *line : panel->findChildren<RiskLine *>())
            beneath << line;
        for (ChromeNumber *number : panel->findChildren<ChromeNumber *>())
            beneath << number;
        ASSERT_GT(beneath.size(), 10);
        for (QWidget *widget : beneath)
            paints.watch(widget);
        auto *ground = panel->findChild<TerminalPanel *>();
        test::PaintedRegions groundPaints(ground);
        const QList<FinancialAnimatedNumber *> numbers = panel->findChildren<FinancialAnimatedNumber *>();
        QRegion numbersArea;
        for (FinancialAnimatedNumber *number : numbers) {
            paints.watch(number);
            numbersArea += QRect(number->mapTo(ground, QPoint()), number->size());
        }
        // Floats of one width and one tone: the figures keep their places.
        for (const char *amount : {"1.50", "2.75"}) {
            pushFloat(amount);
            runFrames(20);
        }
        EXPECT_GT(std::count_if(numbers.begin(), numbers.end(), [&](auto *number) { return paints.of(number) > 2; }),
                  1)
            << "the figures rolled";
        for (const QWidget *widget : beneath)
            EXPECT_EQ(paints.of(widget), 0) << widget->metaObject()->className();
        EXPECT_TRUE(groundPaints.painted.intersected(numbersArea).isEmpty()) << "the panel's ground under a figure";
        const auto onScreen = [&] { return static_cast<QImage *>(window.backingStore()->paintDevice())->copy(); };
        const QImage rolled = onScreen();
        for (ChromeNumber *number : panel->findChildren<ChromeNumber *>())
            number->setGround({});
        window.repaint();
        EXPECT_EQ(rolled, onScreen()) << "the figures' own ground shows otherwise than the panel's";
        panel.reset();
    }
}

// Every title of the monitor follows a change of language while shown, the
// usage bar's too.
TEST_F(RiskPanelTest, TheTitlesReadInTheLanguageChosenWhileShown)
{
    ASSERT_TRUE(panel->shown());
    const std::optional<AppLocale> before = TranslationLocale::current();
    const auto restore = qScopeGuard([&] { TranslationLocale::apply(before.value_or(TranslationLocale::fallback())); });
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    panel->show();
    QCoreApplication::processEvents();
    TranslationLocale::apply(AppLocale(QStringLiteral("ja"), QStringLiteral("JP")));
    QCoreApplication::processEvents();
    QStringList shown;
    for (const ChromeLabel *label : panel->findChildren<ChromeLabel *>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains(QStringLiteral("証拠金使用率"))) << shown.join(u" | ").toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Margin usage"))) << shown.join(u" | ").toStdString();
}

} // namespace
} // namespace tavrin
