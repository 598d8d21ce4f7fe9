/*
 * A market notice holds two layouts, a card and a banner, and shows one of them depending on the
 * width of its window. The tests check the texts in both, the optional close controls, and the
 * switch at 960 pixels. Both layouts exist at all times, so a hidden one can be read as well. A
 * small helper window holds the notice in a column, except where the notice has no parent.
 */
#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/alert_close_box.h"
#include "app/widgets/alerts/market_close_alert_lines.h"
#include "app/widgets/alerts/market_close_alert_widget.h"
#include "app/widgets/alerts/market_close_banner.h"
#include "app/widgets/alerts/market_close_card.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace tavrin {
namespace {

class MarketCloseAlertWidgetTest : public ::testing::Test {
protected:
    // Runs before each test, so that the titles read there are translated ones.
    void SetUp() override { KeyTranslator::install(); }

    static QString title() { return keyText(QStringLiteral("MarketClose")); }

    // A window of the width holding the notice in a column, as pages do.
    struct Window {
        QWidget window;
        MarketCloseAlertWidget *alert;

        // The notice is created without a parent; adding it to the column makes the window its
        // owner, which deletes it at the end.
        Window(int width, QString notice, std::function<void()> onClose = {})
            : alert(new MarketCloseAlertWidget(std::move(notice), std::move(onClose)))
        {
            // The layout keeps its default margins, so the notice is narrower than the window. A
            // window of 960 must still get the banner, which shows that the window's width decides
            // and not the notice's.
            auto *column = new QVBoxLayout(&window);
            column->addWidget(alert);
            // The stretch takes up the spare height, so the notice is not pulled to the window's
            // full 400.
            column->addStretch(1);
            window.resize(width, 400);
            window.show();
        }
    };
};

TEST_F(MarketCloseAlertWidgetTest, TheCardPrintsTheNoticeAsGivenAndTheBannerLeadsWithItTrimmedOrTheTitle)
{
    // If the title equalled its key, the headline checks could pass without any translation.
    ASSERT_NE(title(), QStringLiteral("MarketClose")) << "the title is not translated";
    const QString period = QStringLiteral("Closed: 2026-12-24 16:00 ～ 12-28 09:30");
    struct Case {
        const char *name;
        QString notice;
        QString headline;
    };
    // The blanks include the ideographic space U+3000, which must be trimmed like the ASCII ones.
    const Case cases[] = {
        {"empty", QString(), title()},
        {"blanks only", QStringLiteral(" \t \u3000"), title()},
        {"a period", period, period},
        {"a period between blanks", QStringLiteral("  ") + period + QStringLiteral("\n"), period},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MarketCloseAlertLines lines(c.notice, title());
        EXPECT_EQ(lines.bannerHeadline(), c.headline);
        // The flag tells whether the headline came from the notice or fell back to the title.
        EXPECT_EQ(lines.bannerHeadlineIsNotice(), c.headline != title());

        MarketCloseAlertWidget alert(c.notice);
        EXPECT_EQ(alert.card()->titleLabel()->text(), title());
        // The card keeps the outer blanks and the final newline, while the banner's headline is
        // trimmed.
        EXPECT_EQ(alert.card()->noticeLabel()->text(), c.notice);
        EXPECT_EQ(alert.banner()->headlineLabel()->text(), c.headline);
        EXPECT_EQ(alert.banner()->statusLabel()->text(), title());
    }
}

TEST_F(MarketCloseAlertWidgetTest, TheBannerTitleHeadlineStaysOnOneLineWhileANoticeWraps)
{
    // Twelve repeats make the text far too long for one line at the banner's width.
    const QString longNotice = QStringLiteral("Closed for the holidays: ").repeated(12);
    // With an empty notice the headline is the title. 960 is the narrowest window that shows the
    // banner, so the title has the least room here.
    Window narrowBanner(960, QString());
    Window wrapped(960, longNotice);
    EXPECT_EQ(narrowBanner.alert->banner()->headlineLabel()->shownLines().size(), 1);
    EXPECT_GT(wrapped.alert->banner()->headlineLabel()->shownLines().size(), 1);
}

TEST_F(MarketCloseAlertWidgetTest, CloseControlsExistOnlyWithAnActionAndRunIt)
{
    for (const bool withClose : {false, true}) {
        SCOPED_TRACE(withClose ? "with onClose" : "without onClose");
        int closes = 0;
        std::function<void()> onClose;
        if (withClose)
            onClose = [&closes] { ++closes; };
        // The two sides of the limit: 959 shows the card and 960 the banner.
        for (const int width : {959, 960}) {
            SCOPED_TRACE(width);
            Window shown(width, QStringLiteral("Closed"), onClose);
            MarketCloseAlertWidget &alert = *shown.alert;
            // With an action there is one box in the card and one in the banner, though only one
            // can be seen. Without an action neither is created.
            EXPECT_EQ(alert.findChildren<AlertCloseBox *>().size(), withClose ? 2 : 0);
            AlertCloseBox *visible = alert.showsBanner() ? alert.banner()->closeButton() : alert.card()->closeButton();
            // An assertion, so that the test stops here if the visible layout lacks its box or has
            // one too many.
            ASSERT_EQ(visible != nullptr, withClose);
            if (visible) {
                EXPECT_TRUE(visible->isVisible());
                QTest::mouseClick(visible, Qt::LeftButton, {}, visible->rect().center());
            }
        }
        // One click at each of the two widths; without an action nothing is clicked.
        EXPECT_EQ(closes, withClose ? 2 : 0);
    }
}

TEST_F(MarketCloseAlertWidgetTest, TheWindowWidthPicksTheLayoutAndResizesSwitchIt)
{
    struct Case {
        int width;
        bool banner;
    };
    for (const Case c : {Case{959, false}, Case{960, true}, Case{400, false}, Case{1920, true}}) {
        SCOPED_TRACE(c.width);
        Window shown(c.width, QStringLiteral("Closed"));
        EXPECT_EQ(shown.alert->showsBanner(), c.banner);
        EXPECT_EQ(shown.alert->banner()->isVisible(), c.banner);
        EXPECT_EQ(shown.alert->card()->isVisible(), !c.banner);
    }

    // A single notice is taken back and forth over the limit. Going from 959 to 960 brings the
    // banner back at once, so the limit is the same in both directions, and 960 to 1280 must
    // change nothing.
    Window shown(960, QString());
    for (const Case step : {Case{959, false}, Case{960, true}, Case{1280, true}, Case{700, false}}) {
        SCOPED_TRACE(step.width);
        shown.window.resize(step.width, 400);
        // Read straight after the resize with no events processed, so the switch has to happen
        // within it.
        EXPECT_EQ(shown.alert->showsBanner(), step.banner);
        EXPECT_EQ(shown.alert->banner()->isVisible(), step.banner);
        EXPECT_EQ(shown.alert->card()->isVisible(), !step.banner);
    }
}

// With no parent the notice is itself the window, so its own width is compared with the limit.
TEST_F(MarketCloseAlertWidgetTest, ANoticeThatIsItsOwnWindowFollowsItsOwnWidth)
{
    MarketCloseAlertWidget alert(QStringLiteral("Closed"));
    alert.resize(960, 120);
    alert.show();
    EXPECT_TRUE(alert.showsBanner());
    alert.resize(959, 120);
    EXPECT_FALSE(alert.showsBanner());
    EXPECT_TRUE(alert.card()->isVisible());
}

} // namespace
} // namespace tavrin
