#pragma once

#include <gmpxx.h>

#include <QString>

#include <array>

namespace tavrin {

// The position of one side (long or short) of the run's instrument.
struct LedgerPosition {
    mpz_class quantity; // whole contracts, scaled
    mpz_class average;  // average entry price
    mpz_class margin;   // cash locked by the position
    mpz_class highest;  // highest high since the first entry
    mpz_class lowest;   // lowest low since the first entry
    int adds = 0;
    QString entryNode;
    // Protections, levels in price.
    bool hasStop = false;
    bool hasTake = false;
    bool hasTrailed = false; // the stop was moved by the trailing rule
    mpz_class stop;
    mpz_class take;
    mpz_class atrDistanceBase; // the ATR at the first entry, for ATR levels

    bool open() const { return quantity > 0; }
};

// One fill as the ledger booked it.
struct LedgerFill {
    mpz_class price;
    mpz_class quantity;
    mpz_class fee;
    mpz_class pnl; // realised by a closing fill
};

// The cash account of a backtest. Every amount is exact at the working
// scale; products and quotients are cut toward zero:
// - fill price = open x (10000 +- slippageBps) / 10000 (buys pay more);
// - fee = price x quantity x feeBps / 10000;
// - margin = price x quantity / leverage (leverage 1 for the cash model);
// - opening: cash -= margin + fee; the average is the quantity-weighted
//   average of the fills;
// - closing q of Q: released = margin x q / Q (all of it for q = Q), pnl =
//   (price - average) x q for long, (average - price) x q for short,
//   cash += released + pnl - fee;
// - equity at a price = cash + the margin and the open profit of both sides.
// The ledgers of several instruments may draw on one cash (`shareCash`);
// fees and realised profit stay each ledger's own.
class BacktestLedger {
public:
    BacktestLedger(const mpz_class &cash, const mpz_class &feeBps, const mpz_class &slippageBps,
                   const mpz_class &leverage);
    BacktestLedger(const BacktestLedger &) = delete;
    BacktestLedger &operator=(const BacktestLedger &) = delete;

    // From now on the ledger books on `cash`, which outlives it.
    void shareCash(mpz_class &cash) noexcept { cash_ = &cash; }

    void fillPrice(mpz_class &out, const mpz_class &open, bool buy) const;
    void fee(mpz_class &out, const mpz_class &price, const mpz_class &quantity) const;
    void margin(mpz_class &out, const mpz_class &price, const mpz_class &quantity) const;
    // The cash one contract takes at a price: margin and fee.
    void unitCost(mpz_class &out, const mpz_class &price) const;

    // False (and nothing booked) when cash does not cover margin and fee.
    // `slipped` false: the price is the fill price as it is (a limit).
    bool openAt(bool shortSide, const mpz_class &open, const mpz_class &quantity, LedgerFill &fill,
                bool slipped = true);
    void closeAt(bool shortSide, const mpz_class &open, const mpz_class &quantity, LedgerFill &fill,
                 bool slipped = true);

    void unrealized(mpz_class &out, bool shortSide, const mpz_class &price) const;
    void equity(mpz_class &out, const mpz_class &price) const;
    // What the positions add to the cash at a price: their margin and open
    // profit.
    void holdings(mpz_class &out, const mpz_class &price) const;

    LedgerPosition &position(bool shortSide) { return sides_[shortSide ? 1 : 0]; }
    const LedgerPosition &position(bool shortSide) const { return sides_[shortSide ? 1 : 0]; }
    const mpz_class &cash() const noexcept { return *cash_; }
    const mpz_class &fees() const noexcept { return fees_; }
    const mpz_class &realized() const noexcept { return realized_; }
    const mpz_class &leverage() const noexcept { return leverage_; }

private:
    mpz_class ownCash_;
    mpz_class *cash_ = &ownCash_;
    mpz_class fees_;
    mpz_class realized_;
    mpz_class feeBps_;
    mpz_class slippageBps_;
    mpz_class leverage_;
    std::array<LedgerPosition, 2> sides_;
    // equity()'s open profit, kept so that the bar loop, which asks for the
    // equity at every close, allocates nothing (a ledger is one run's, on
    // one thread).
    mutable mpz_class openProfit_;
};

} // namespace tavrin
