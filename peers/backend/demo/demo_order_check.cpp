/*
 * Tests an order's quantity and prices against limits taken from its instrument and throws on the
 * first rule broken. Both public checks run the same three tests in the same order, and a value
 * that passes simply returns.
 */
#include "backend/demo/demo_order_check.h"

#include "backend/demo/demo_instrument.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"
#include "backend/server/refusal_quote.h"

namespace tavrin {

namespace {

// Whether value is a whole number of 10^-digits. Called only on values
// already bounded by a maximum, so the count of steps fits in 64 bits.
bool onGrid(const Decimal &value, qint64 digits)
{
    // Scaling by 10^digits turns a valid value into an integer: with two digits 1.25 becomes 125
    // and passes, while 1.255 becomes 125.5, is cut to 125 and no longer compares equal.
    const Decimal steps = value * Decimal::parse(QStringLiteral("1e%1").arg(digits));
    const std::optional<qint64> whole = steps.truncatedToInt64();
    return whole && Decimal::fromInt64(*whole) == steps;
}

void check(const Decimal &value, const Decimal &max, const Decimal &step, qint64 digits, const QString &what)
{
    const auto refuse = [&](const QString &why) {
        throw AppRefusal{BackendCode::orderRefused,
                         QStringLiteral("The %1 %2 %3").arg(what, refusalQuote(value.toString()), why), 200};
    };
    if (value.sign() <= 0)
        refuse(QStringLiteral("is not above zero"));
    // This has to come before the grid test, which needs a bounded value; refuse throws, so an
    // oversized value does not get that far.
    if (value > max)
        refuse(QStringLiteral("is above the largest of %1").arg(max.toString()));
    if (!onGrid(value, digits))
        refuse(QStringLiteral("is not a multiple of %1").arg(step.toString()));
}

} // namespace

void DemoOrderCheck::quantity(const DemoInstrument &instrument, const Decimal &qty)
{
    check(qty, DemoInstrument::maxQuantity(), instrument.quantityStep(), instrument.quantityPrecision,
          QStringLiteral("quantity"));
}

void DemoOrderCheck::price(const DemoInstrument &instrument, const Decimal &price, const char *what)
{
    check(price, instrument.maxPrice(), instrument.tickSize(), instrument.pricePrecision, QString::fromLatin1(what));
}

} // namespace tavrin
