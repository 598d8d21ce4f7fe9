#include "app/widgets/reward/reward_roll.h"

#include <gtest/gtest.h>

#include <QLineF>

namespace tavrin {
namespace {

constexpr QSizeF kCard(192, 56);
constexpr double kShift = 58;

TEST(RewardRollTest, CardsStartAndEndWhereTheyShould)
{
    const QPointF centre(96, 28);
    // Incoming: above its place and faint at the start, at rest at the end.
    const RewardRoll::Frame in0 = RewardRoll::incoming(0, kCard, kShift);
    EXPECT_DOUBLE_EQ(in0.opacity, 0.26);
    EXPECT_LT(in0.transform.map(centre).y(), centre.y() - kShift / 2);
    const RewardRoll::Frame in1 = RewardRoll::incoming(1, kCard, kShift);
    EXPECT_DOUBLE_EQ(in1.opacity, 1.0);
    EXPECT_LT(QLineF(in1.transform.map(centre), centre).length(), 1e-9);
    // Outgoing: at rest at the start, below and gone at the end, tilted in perspective.
    const RewardRoll::Frame out0 = RewardRoll::outgoing(0, kCard, kShift);
    EXPECT_DOUBLE_EQ(out0.opacity, 1.0);
    EXPECT_LT(QLineF(out0.transform.map(centre), centre).length(), 1e-9);
    const RewardRoll::Frame out1 = RewardRoll::outgoing(1, kCard, kShift);
    EXPECT_DOUBLE_EQ(out1.opacity, 0.0);
    EXPECT_GT(out1.transform.map(centre).y(), centre.y() + kShift / 2);
    EXPECT_EQ(out1.transform.type(), QTransform::TxProject);
    // Values outside the roll are clamped.
    EXPECT_DOUBLE_EQ(RewardRoll::incoming(-1, kCard, kShift).opacity, 0.26);
    EXPECT_DOUBLE_EQ(RewardRoll::outgoing(2, kCard, kShift).opacity, 0.0);
    EXPECT_DOUBLE_EQ(RewardRoll::easeOutCubic(0.5), 0.875);
    EXPECT_DOUBLE_EQ(RewardRoll::easeInCubic(0.5), 0.125);
}

} // namespace
} // namespace tavrin
