#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// A pilot: a trader whom others follow and copy. Money is in cents and
// rates are decimal texts, so nothing passes through floating point.
struct SocialPilot {
    QString pilotId{};
    QString userId{}; // the pilot's user (in SocialState's users)
    qint64 rank = 0;
    qint64 marketType = 0;       // the market the pilot trades most
    qint64 rankingCategory = 0;  // the heat-map category the pilot leads
    QString sharingRate{};         // profit share in percent
    QString winRate{};             // percent
    QString lossRate{};            // percent
    QString roi{};                 // percent, over 30 days
    qint64 totalProfitCents = 0; // over 30 days
    qint64 maxProfitCents = 0;
    qint64 userAssetCents = 0;
    qint64 followAssetCents = 0;
    qint64 followers = 0;
    qint64 copiers = 0;
    qint64 daysJoined = 0;
    QStringList tickers{}; // the instruments the pilot trades
};

// One copy setting of the demo user: how the orders of one pilot are
// copied.
struct SocialCopySetting {
    QString id{};
    QString pilotUserId{};
    qint64 marketType = 0;
    qint64 coinType = 0;
    qint64 orderSide = 0; // 0 the pilot's direction, 1 the reverse
    qint64 type = 0;      // 0 fixed amount, 1 percentage
    qint64 walletType = 0;
    std::optional<QString> amount{}; // decimal text, fixed mode
    std::optional<qint64> qtyRate{}; // percentage mode
    std::optional<qint64> marginRate{};
    qint64 status = 0;
    std::optional<qint64> gmtStart{}; // epoch milliseconds
    std::optional<qint64> gmtEnd{};
    qint64 gmtCreate = 0;
};

// The demo user as a pilot: the application and its settings.
struct SocialPilotApplication {
    qint64 openPilotStatus = 0; // 0 unopened, 1 in review, 2 opened, 3 review failed
    qint64 stageStatus = 4;     // 0 pending ... 4 unsubmitted
    QString nickname{};
    QString description{};
    QString sharingRate{};
    bool enabled = true;
};

// The pilots, the demo user's follows and copy settings and the user's own
// pilot application.
struct SocialPilotBoard {
    QList<SocialPilot> pilots{};   // by rank
    QStringList followedUserIds{}; // pilots the demo user follows
    QList<SocialCopySetting> copySettings{};
    SocialPilotApplication mine;
    qint64 nextId = 950001;

    // Three pilots on the forex, commodity and crypto tabs; the demo user
    // follows and copies the first.
    static SocialPilotBoard seeded();

    QString newId();
    // The pilot with this pilot id or user id, or nullptr.
    SocialPilot *pilot(const QString &id);
    const SocialPilot *pilot(const QString &id) const;
    bool isFollowed(const SocialPilot &pilot) const;
};

} // namespace tavrin
