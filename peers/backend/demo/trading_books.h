#pragma once

#include "backend/demo/demo_trading_account.h"

#include <QString>

#include <map>
#include <memory>

namespace tavrin {

class DemoMarket;

// One trading book per account (orders, positions, wallets, history),
// each seeded with the demo data the first time its account trades or
// looks, and each with its own id series: a book answers only for its own
// account's ids, so an order id of another account is an order it does not
// have. Books are never moved, so a reference to one stays good while the
// books live.
class TradingBooks {
public:
    // The books price against market, which must outlive them; the seeded
    // times lie shortly before the current clock's time.
    // The demo account's book (the first) starts with `demoHistory` past
    // ledger records, `demoClosedTrades` more closed trades and
    // `demoOpenPositions` more open positions, and with the trades of the
    // last hours when `demoTradingDay` is set.
    explicit TradingBooks(const DemoMarket &market, qint64 demoHistory = 0, qint64 demoClosedTrades = 0,
                          qint64 demoOpenPositions = 0, bool demoTradingDay = false)
        : market_(market), demoHistory_(demoHistory), demoClosedTrades_(demoClosedTrades),
          demoOpenPositions_(demoOpenPositions), demoTradingDay_(demoTradingDay)
    {
    }
    TradingBooks(const TradingBooks &) = delete;
    TradingBooks &operator=(const TradingBooks &) = delete;

    // The account's book, seeded on first use.
    DemoTradingAccount &of(const QString &userId);

    // Each book that exists, with its account's id, in the order the books
    // were opened.
    template <typename Visit>
    void forEach(Visit &&visit)
    {
        for (const auto &[series, book] : bySeries_)
            visit(book.userId, *book.trading);
    }

private:
    struct Book {
        QString userId;
        std::unique_ptr<DemoTradingAccount> trading;
    };

    const DemoMarket &market_;
    qint64 demoHistory_;
    qint64 demoClosedTrades_;
    qint64 demoOpenPositions_;
    bool demoTradingDay_;
    std::map<QString, qint64> seriesOf_; // user id -> its book's id series
    std::map<qint64, Book> bySeries_;
};

} // namespace tavrin
