/*
 * Supplies the copy-trading demo content and the lookups on it. Pilots, follows and copy settings
 * are separate lists joined by the pilot's user id. A lookup scans the pilots in order and takes
 * either of a pilot's two ids, while new ids come from a counter held in the board itself.
 */
#include "backend/demo/social_pilot_board.h"

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// The copy setting is dated from this fixed moment and not from the clock: it starts three days
// later, on 4 December 2026, and ends on 3 January 2027.
constexpr qint64 seedTime = 1796083200000; // 2026-12-01 00:00 UTC
// Milliseconds in 64 bits, because 33 * day is 2851200000, more than a 32-bit int holds.
constexpr qint64 day = 24 * 60 * 60 * 1000;

} // namespace

SocialPilotBoard SocialPilotBoard::seeded()
{
    SocialPilotBoard board;
    // Listed in rank order, which nothing here sorts afterwards. Amounts are cents, so 1825040 is
    // 18250.40, and each pilot's win and loss rates add up to 100. Pilot ids and user ids come
    // from separate number ranges, so an id given to pilot() can match one pilot only.
    board.pilots = {
        SocialPilot{.pilotId = QStringLiteral("300001"),
                    .userId = QStringLiteral("100011"),
                    .rank = 1,
                    .marketType = 0, // forex
                    .rankingCategory = 0, // profit star
                    .sharingRate = QStringLiteral("10"),
                    .winRate = QStringLiteral("68.5"),
                    .lossRate = QStringLiteral("31.5"),
                    .roi = QStringLiteral("23.4"),
                    .totalProfitCents = 1825040,
                    .maxProfitCents = 312000,
                    .userAssetCents = 7800000,
                    .followAssetCents = 15250000,
                    .followers = 128,
                    .copiers = 42,
                    .daysJoined = 412,
                    .tickers = {QStringLiteral("EURUSD"), QStringLiteral("GBPUSD"), QStringLiteral("USDJPY")}},
        SocialPilot{.pilotId = QStringLiteral("300002"),
                    .userId = QStringLiteral("100012"),
                    .rank = 2,
                    .marketType = 1, // commodities
                    .rankingCategory = 2, // precise trader
                    .sharingRate = QStringLiteral("8"),
                    .winRate = QStringLiteral("72.1"),
                    .lossRate = QStringLiteral("27.9"),
                    .roi = QStringLiteral("15.8"),
                    .totalProfitCents = 960075,
                    .maxProfitCents = 205500,
                    .userAssetCents = 6100000,
                    .followAssetCents = 8420000,
                    .followers = 86,
                    .copiers = 25,
                    .daysJoined = 268,
                    .tickers = {QStringLiteral("XAUUSD"), QStringLiteral("XAGUSD"), QStringLiteral("USOIL")}},
        SocialPilot{.pilotId = QStringLiteral("300003"),
                    .userId = QStringLiteral("100013"),
                    .rank = 3,
                    .marketType = 2, // crypto
                    .rankingCategory = 7, // dark horse
                    .sharingRate = QStringLiteral("12.5"),
                    .winRate = QStringLiteral("55.0"),
                    .lossRate = QStringLiteral("45.0"),
                    .roi = QStringLiteral("31.2"),
                    .totalProfitCents = 740010,
                    .maxProfitCents = 390000,
                    .userAssetCents = 2370000,
                    .followAssetCents = 3150000,
                    .followers = 54,
                    .copiers = 17,
                    .daysJoined = 97,
                    .tickers = {QStringLiteral("BTCUSDT"), QStringLiteral("ETHUSDT")}},
    };
    // These must be user ids, as isFollowed compares with userId; a pilot id such as 300001 would
    // never match.
    board.followedUserIds = {QStringLiteral("100011")};
    // A fixed 500 USDT per copied order of the first pilot, in the pilot's direction.
    board.copySettings = {
        SocialCopySetting{.id = QStringLiteral("310001"),
                          .pilotUserId = QStringLiteral("100011"),
                          .marketType = 0,
                          .coinType = 100,
                          .orderSide = 0,
                          .type = 0,
                          .walletType = 0,
                          .amount = QStringLiteral("500"),
                          .qtyRate = std::nullopt,
                          .marginRate = 10,
                          .status = 0,
                          .gmtStart = seedTime + 3 * day,
                          .gmtEnd = seedTime + 33 * day,
                          .gmtCreate = seedTime + 3 * day},
    };
    return board;
}

QString SocialPilotBoard::newId()
{
    // Answers the counter's value before raising it, so the first id is 950001, above the seeded
    // ids. The counter is part of the board, so two freshly seeded boards hand out the same
    // series.
    return QString::number(nextId++);
}

SocialPilot *SocialPilotBoard::pilot(const QString &id)
{
    // as_const picks the const overload, which does the search; without it this function would
    // call itself without end.
    return const_cast<SocialPilot *>(std::as_const(*this).pilot(id));
}

const SocialPilot *SocialPilotBoard::pilot(const QString &id) const
{
    const auto found = std::find_if(pilots.begin(), pilots.end(), [&](const SocialPilot &p) {
        // An empty id matches nobody; without this test it would find a pilot whose ids were left
        // at their empty defaults.
        return !id.isEmpty() && (p.pilotId == id || p.userId == id);
    });
    // The pointer leads into the list's own storage, so it must not be kept across adding or
    // removing pilots.
    return found == pilots.end() ? nullptr : &*found;
}

bool SocialPilotBoard::isFollowed(const SocialPilot &pilot) const
{
    return followedUserIds.contains(pilot.userId);
}

} // namespace tavrin
