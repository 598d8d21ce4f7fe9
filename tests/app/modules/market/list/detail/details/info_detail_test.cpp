/*
 * Checks the small information cards by the labels they contain and by how they live inside an
 * overlay. The content tests build a card directly and compare its label texts in order. The last
 * test shows a card over a window, changes the language and taps outside, and uses QPointer to see
 * when Qt objects are really destroyed.
 */
#include "app/modules/market/list/detail/details/interest_detail.h"
#include "app/modules/market/list/detail/details/limit_price_detail.h"
#include "app/modules/market/list/detail/details/show_info_detail.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_dialog/box_overlay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Collects the label texts in the order findChildren walks the object tree, so the expected lists
// depend on the order in which a card creates its labels.
QStringList texts(const QWidget &card)
{
    QStringList shown;
    for (const QLabel *label : card.findChildren<QLabel *>())
        shown << label->text();
    return shown;
}

TEST(InterestDetailTest, ShowsTheRatesOfTheInstrumentWithZeroForWhatIsAbsent)
{
    InterestAndFeeItem item;
    // The open fee is the only value set. The buy and sell rates then fall back to 0.00% with two
    // decimals, while the absent close fee reads 0%.
    item.fee = Decimal::parse(u"0.05");
    const InterestDetail card(item);
    const QStringList expected{
        keyText(QStringLiteral("marketPage_interestTitle")),   keyText(QStringLiteral("marketPage_interestTip_time")),
        keyText(QStringLiteral("marketPage_interestTip_p1")),  keyText(QStringLiteral("marketPage_interestTip_buy")),
        QStringLiteral("0.00%"),                               keyText(QStringLiteral("marketPage_interestTip_sell")),
        QStringLiteral("0.00%"),                               keyText(QStringLiteral("marketPage_openFee")),
        QStringLiteral("0.05%"),                               keyText(QStringLiteral("marketPage_closeFee")),
        QStringLiteral("0%"),                                  keyText(QStringLiteral("marketPage_interestTip_p2")),
        keyText(QStringLiteral("marketPage_interestTip_p3")),
    };
    EXPECT_EQ(texts(card), expected);
}

TEST(LimitPriceDetailTest, TheFullTipRunsBothTextsTogetherAsOneParagraph)
{
    const LimitPriceDetail tipOnly(true);
    EXPECT_EQ(texts(tipOnly), QStringList{keyText(QStringLiteral("marketPage_limitPriceTip"))});
    const LimitPriceDetail full(false);
    const QString paragraph = keyText(QStringLiteral("marketPage_limitPriceTip")) +
                              keyText(QStringLiteral("marketPage_limitPriceTip2"));
    EXPECT_EQ(texts(full), QStringList{paragraph});
    // Holds for the translated texts themselves: a line break in either one would split the single
    // paragraph.
    EXPECT_FALSE(paragraph.contains(QLatin1Char('\n')));
}

TEST(InfoDetailTest, ACardIsBuiltAgainAfterALanguageChangeAndClosesOnATapOutside)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto *card = new LimitPriceDetail(true);
    showInfoDetail(&window, card);
    auto *overlay = window.findChild<BoxOverlay *>(QStringLiteral("infoDetailOverlay"));
    ASSERT_NE(overlay, nullptr);
    QCoreApplication::processEvents();
    EXPECT_LE(card->width(), InfoDetailCard::cardWidth);

    // QPointer turns null when the label is deleted, which tells a rebuilt row from one whose text
    // was merely updated.
    QPointer<QLabel> before = card->findChild<QLabel *>(QStringLiteral("tip"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent returns once the card has handled the event. The old label must still exist then,
    // and be replaced only when the event queue is processed.
    QCoreApplication::sendEvent(card, &change);
    ASSERT_TRUE(before) << "rows are replaced only after the change has passed";
    QCoreApplication::processEvents();
    EXPECT_FALSE(before);
    EXPECT_NE(card->findChild<QLabel *>(QStringLiteral("tip")), nullptr);

    QPointer<BoxOverlay> open(overlay);
    // The point lies near the overlay's corner, away from the card.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
    // The test runs no event loop, so an object released with deleteLater would linger; sending
    // the DeferredDelete events explicitly destroys it before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(open);
}

} // namespace
} // namespace tavrin
