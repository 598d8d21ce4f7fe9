/*
 * Books the fills of a long and a short side on one cash amount, which is the ledger's own or one
 * shared with other ledgers. Opening moves margin and fee out of the cash; closing brings margin
 * back with the profit, less the fee. Prices, fees and margins come from the same helpers for
 * sizing and for booking, and equity is derived from the cash and the open sides when asked.
 */
#include "quant_engine/strategy/backtest_ledger.h"

#include "quant_engine/strategy/node_value.h"

namespace tavrin {

namespace {

const mpz_class &tenThousand()
{
    static const mpz_class value = Scaled::integer(10000);
    return value;
}

} // namespace

BacktestLedger::BacktestLedger(const mpz_class &cash, const mpz_class &feeBps, const mpz_class &slippageBps,
                               const mpz_class &leverage)
    : ownCash_(cash)
    , feeBps_(feeBps)
    , slippageBps_(slippageBps)
    , leverage_(leverage)
{
}

void BacktestLedger::fillPrice(mpz_class &out, const mpz_class &open, bool buy) const
{
    // With 5 basis points and an open of 100, a buy fills at 100.05 and a sell at 99.95.
    const mpz_class factor = buy ? mpz_class(tenThousand() + slippageBps_) : mpz_class(tenThousand() - slippageBps_);
    Scaled::multiply(out, open, factor);
    Scaled::divide(out, out, tenThousand());
}

void BacktestLedger::fee(mpz_class &out, const mpz_class &price, const mpz_class &quantity) const
{
    Scaled::multiply(out, price, quantity);
    Scaled::multiply(out, out, feeBps_);
    Scaled::divide(out, out, tenThousand());
}

void BacktestLedger::margin(mpz_class &out, const mpz_class &price, const mpz_class &quantity) const
{
    Scaled::multiply(out, price, quantity);
    Scaled::divide(out, out, leverage_);
}

void BacktestLedger::unitCost(mpz_class &out, const mpz_class &price) const
{
    const mpz_class one = Scaled::integer(1);
    mpz_class part;
    margin(out, price, one);
    fee(part, price, one);
    out += part;
}

bool BacktestLedger::openAt(bool shortSide, const mpz_class &open, const mpz_class &quantity, LedgerFill &fill,
                            bool slipped)
{
    // Opening a short sells, so it fills below the open; closing one buys.
    if (slipped)
        fillPrice(fill.price, open, !shortSide);
    else
        fill.price = open;
    fill.quantity = quantity;
    fee(fill.fee, fill.price, quantity);
    mpz_class locked;
    margin(locked, fill.price, quantity);
    // On refusal the fill already holds its price, quantity and fee, but cash and position are
    // untouched.
    if (locked + fill.fee > *cash_)
        return false;
    fill.pnl = 0;
    *cash_ -= locked + fill.fee;
    fees_ += fill.fee;
    LedgerPosition &side = position(shortSide);
    mpz_class total;
    Scaled::multiply(total, side.average, side.quantity);
    mpz_class added;
    Scaled::multiply(added, fill.price, quantity);
    // Needs the quantity from before this fill: 10 held at 100 plus 10 at 110 give (1000 + 1100) /
    // 20 = 105.
    Scaled::divide(side.average, total + added, side.quantity + quantity);
    side.quantity += quantity;
    side.margin += locked;
    return true;
}

void BacktestLedger::closeAt(bool shortSide, const mpz_class &open, const mpz_class &quantity, LedgerFill &fill,
                             bool slipped)
{
    // There is no check here that the quantity is at most what is held; the caller must cap it.
    LedgerPosition &side = position(shortSide);
    if (slipped)
        fillPrice(fill.price, open, shortSide);
    else
        fill.price = open;
    fill.quantity = quantity;
    fee(fill.fee, fill.price, quantity);
    mpz_class released;
    // A full close takes the margin as it stands, so what earlier partial closes lost to cutting
    // is not left locked.
    if (quantity == side.quantity)
        released = side.margin;
    else {
        Scaled::multiply(released, side.margin, quantity);
        Scaled::divide(released, released, side.quantity);
    }
    const mpz_class move = shortSide ? mpz_class(side.average - fill.price) : mpz_class(fill.price - side.average);
    Scaled::multiply(fill.pnl, move, quantity);
    *cash_ += released + fill.pnl - fill.fee;
    fees_ += fill.fee;
    realized_ += fill.pnl;
    side.margin -= released;
    side.quantity -= quantity;
    // The reset also drops the stop, target, extremes and add count, so the next entry starts
    // afresh.
    if (side.quantity == 0)
        side = LedgerPosition();
}

void BacktestLedger::unrealized(mpz_class &out, bool shortSide, const mpz_class &price) const
{
    // Into out itself: a temporary for the move would cost a heap
    // allocation at every bar with a position open.
    const LedgerPosition &side = position(shortSide);
    if (shortSide)
        mpz_sub(out.get_mpz_t(), side.average.get_mpz_t(), price.get_mpz_t());
    else
        mpz_sub(out.get_mpz_t(), price.get_mpz_t(), side.average.get_mpz_t());
    Scaled::multiply(out, out, side.quantity);
}

void BacktestLedger::equity(mpz_class &out, const mpz_class &price) const
{
    // This overwrites out before the price is read, so the two must be different objects.
    out = *cash_;
    for (const bool shortSide : {false, true}) {
        if (!position(shortSide).open())
            continue;
        unrealized(openProfit_, shortSide, price);
        out += position(shortSide).margin;
        out += openProfit_;
    }
}

void BacktestLedger::holdings(mpz_class &out, const mpz_class &price) const
{
    // Off the bar loop of a run of one instrument, whose equity is its own.
    equity(out, price);
    // Leaves margin and open profit only, so ledgers on one cash can be summed with that cash
    // counted once.
    out -= *cash_;
}

} // namespace tavrin
