#pragma once

#include "backend/demo/password_hash.h"
#include "backend/server/http_limits.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace tavrin {

// The demo account as the back end starts with it. The password and the
// answer are only what the account store hashes at start: from then on the
// store alone checks them, and a change or reset of the password does not
// show here.
struct DemoUser {
    QString username; // e-mail address used at sign-in
    QString password; // the password it starts with
    QString mobile;            // the bound mobile number
    QString securityQuestion;  // the password-recovery question
    QString securityAnswer;    // its answer
};

// Every setting of the local back end in one place: the application
// client's credentials that the terminal sends as HTTP Basic, the demo
// user, the work factor of its password hashes, the token lifetimes and the
// live market. Tests may start a server with other values.
struct BackendSettings {
    QString clientId;
    QString clientSecret;
    // The community service's client id, sent in its token exchange and
    // refresh forms.
    QString communityClientId;
    DemoUser demoUser;
    // How hard each stored password or answer hash is to compute.
    PasswordHash::WorkFactor passwordWorkFactor;
    // An access token serves this long after it was issued ("expires_in"),
    // a refresh token the longer second lifetime.
    int accessTokenLifetimeSeconds = 0;
    int refreshTokenLifetimeSeconds = 0;
    // The back end sends no e-mail or text message: every one-time code it
    // "sends" is this one.
    QString oneTimeCode;
    // Steps of the price walk per second; 0 keeps every quote where it was
    // seeded. tavrin-backend sets it from its --ticks-per-second option.
    int marketTicksPerSecond = 0;
    // The walk's seed: the same seed moves the prices the same way.
    quint32 marketSeed = 0;
    // The demo account's ledger starts with this many records of a year of
    // past trading (opening and closing fees, funding fees, realised
    // profits, deposits and withdrawals) before its seeded trades; 0 keeps
    // the short ledger. The balances stay the sums of the records.
    qint64 demoLedgerHistory = 0;
    // Every day of the demo calendars has this many events of each kind; 0
    // keeps the demo week.
    qint64 calendarEventsPerDay = 0;
    // This many more instruments are listed in the market of this code (a
    // MarketTypeEnum code), after its own, with live quotes; 0 adds none.
    qint64 seededInstruments = 0;
    qint64 seededInstrumentsMarket = 0;
    // The demo account's trade history starts with this many more closed
    // trades, alternately in usdt and usd, before its three seeded ones;
    // 0 keeps the three.
    qint64 demoClosedTrades = 0;
    // The demo account holds this many more small open positions in usdt
    // beside its seeded ones (a big book); 0 keeps the seeded ones.
    qint64 demoOpenPositions = 0;
    // The demo account's trade history also holds the last six hours'
    // trading: a EURUSD buy closed in two parts, a BTCUSDT sell and an
    // AAPL buy (in usd), all closed.
    bool demoTradingDay = false;
    // What the HTTP side reads from a client, and for how long.
    HttpLimits http;
    // After a failed sign-in of an account, its next sign-in is refused
    // ("signInPaused", HTTP 429) for this long, doubled with each further
    // failure up to 64 times as long, on the current clock; a success clears it.
    // The password is not even checked while paused, so guessing costs
    // the guesser time and the server nothing. 0 pauses nothing.
    std::chrono::milliseconds signInPause{0};
    // Where the back end keeps what it writes (uploaded files); empty: a
    // temporary folder of its own, removed when it stops.
    QString runFolder;
    // The origin its links name (uploaded files); empty: its own loopback
    // origin.
    QUrl publicOrigin;
    // A second demo account (signed in by its e-mail address), for the
    // marketplace's other author and buyer; none in process unless a test
    // asks for it.
    std::optional<DemoUser> secondUser;
    // Marketplace drafts wait in review when submitted instead of being
    // published at once.
    bool marketplaceReview = false;
    // A close-order is answered at once and carried out (booked, its frames
    // pushed) this long after, on the current clock, as a venue that fills
    // a close later does; 0 carries it out with the answer.
    std::chrono::milliseconds closeConfirmationDelay{0};

    // Base64 of "clientId:clientSecret": the terminal's "basicAuthToken".
    QString basicAuthToken() const;

    // The demo values that `make run` uses.
    static BackendSettings demo();
    // The demo values with the cheapest password hashing the algorithm
    // allows: for a back end started inside a test process, whose many
    // sign-ins must stay fast.
    static BackendSettings inProcess();
};

} // namespace tavrin
