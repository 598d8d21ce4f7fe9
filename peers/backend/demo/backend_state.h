#pragma once

#include "backend/demo/account_store.h"
#include "backend/demo/backend_settings.h"
#include "backend/demo/demo_market.h"
#include "backend/demo/demo_trading_account.h"
#include "backend/demo/trading_books.h"
#include "backend/demo/issued_tokens.h"
#include "backend/demo/one_time_codes.h"
#include "backend/demo/pending_account_changes.h"
#include "backend/demo/uploaded_files.h"

#include "app/utils/json/json_value.h"

#include <QSet>

#include <QHash>
#include <QUrl>

#include <memory>

namespace tavrin {

struct MarketplaceState;

// What the back end knows and remembers while it runs; every endpoint
// reads and changes this one object.
struct BackendState {
    explicit BackendState(BackendSettings backendSettings);
    // The trading account prices against this object's market.
    BackendState(const BackendState &) = delete;
    BackendState &operator=(const BackendState &) = delete;

    BackendSettings settings;
    IssuedTokens tokens;
    // The demo user's switches as the older API last received them.
    JsonObject securitySettings;

    OneTimeCodes oneTimeCodes;
    AccountStore accounts;
    // The demo account's record (in accounts), whose data the demo
    // endpoints serve.
    AccountProfile &profile;
    DemoMarket market;
    // Every account's own trading book; an operation reaches only the book
    // of the account whose token it carries.
    TradingBooks books;
    // The demo account's book (in books).
    DemoTradingAccount &trading;
    // The coins ("usd", "usdt") the supported coins list as not supported.
    QSet<QString> unsupportedCoins;
    qint64 uploadCount = 0; // files received, for their ids
    UploadedFiles uploads;
    // The origin the back end's links name (set when it listens).
    QUrl publicOrigin;
    // Failed sign-ins by account id, while they pause its next ones.
    struct SignInFailures {
        int count = 0;
        qint64 pausedUntilMs = 0;
    };
    QHash<QString, SignInFailures> signInFailures;
    PendingAccountChanges accountChanges;
    // The strategy marketplace service (its endpoints make it).
    std::shared_ptr<MarketplaceState> marketplace;
};

} // namespace tavrin
