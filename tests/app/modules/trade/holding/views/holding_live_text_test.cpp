/*
 * Checks that a live text asks its card for a new layout only when it outgrows its box, by
 * counting the LayoutRequest events the card gets; Qt posts these, so they are flushed after each
 * text change before the count is read.
 */
#include "app/modules/trade/holding/views/holding_live_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// Counts the layout requests a card receives.
class LayoutRequests : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::LayoutRequest ? 1 : 0;
        // Returning false passes the event on to the card, so counting does not block the layout
        // being measured.
        return false;
    }
};

TEST(HoldingLiveTextTest, ATextThatFitsAsksNoLayoutAndOneThatOutgrowsTheBoxDoes)
{
    QWidget card;
    auto *column = new QVBoxLayout(&card);
    TextStyle style;
    style.fontSize = 14;
    auto *line = new HoldingLiveText(style, &card);
    column->addWidget(line, 0, Qt::AlignRight);
    line->setText(QStringLiteral("1.08200"));
    card.resize(400, 100);
    card.show();
    // Requests left from building and showing the card are delivered before the filter is
    // installed, so the count starts with none pending.
    QCoreApplication::sendPostedEvents(&card, QEvent::LayoutRequest);
    LayoutRequests requests;
    card.installEventFilter(&requests);
    const QSize first = line->sizeHint();
    ASSERT_GT(first.width(), 0);

    line->setText(QStringLiteral("1.1"));
    QCoreApplication::sendPostedEvents(&card, QEvent::LayoutRequest);
    EXPECT_EQ(line->text(), QStringLiteral("1.1"));
    EXPECT_EQ(line->sizeHint(), first) << "a shorter text keeps the box";
    EXPECT_EQ(requests.count, 0);

    line->setText(QStringLiteral("1081234.08200"));
    QCoreApplication::sendPostedEvents(&card, QEvent::LayoutRequest);
    EXPECT_GT(line->sizeHint().width(), first.width());
    // The count was still 0 after the shorter text, so this one request belongs to the longer
    // text.
    EXPECT_EQ(requests.count, 1) << "a text wider than the box lays the card out again";

    const QSize plain = line->sizeHint();
    line->setChip(QColor(Qt::green), QColor(Qt::white));
    EXPECT_EQ(line->sizeHint(), plain + QSize(12, 4)) << "a chip adds its padding";
}

} // namespace
} // namespace tavrin
