/*
 * Reads the set of a bar's move by matching its bytes in one pass, front to back, instead of
 * parsing it into a map. QuantCashMoveSet::read drives a MoveSetScan cursor over the text, and
 * barText uses the same cursor for the nested bar, of which only the text is kept. A mismatch
 * where a member may be left out puts the cursor back, and one where a value must follow gives up
 * the whole text. The text must end exactly where the shape ends.
 */
#include "app/quant/backtest/cash/delta/quant_cash_move_set.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/persistence/quant_plain_text_run.h"

#include <array>
#include <cstring>

namespace tavrin {

namespace {

using K = QuantCashKeys;

// A cursor over the set's text; every read moves it only on a match.
class MoveSetScan {
public:
    explicit MoveSetScan(QByteArrayView text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool atEnd() const noexcept { return p_ == end_; }
    const char *position() const noexcept { return p_; }

    bool take(QByteArrayView bytes) noexcept
    {
        if (end_ - p_ < bytes.size() || std::memcmp(p_, bytes.data(), std::size_t(bytes.size())) != 0)
            return false;
        p_ += bytes.size();
        return true;
    }

    // A member's quoted key and colon, after a comma unless it is the
    // object's first.
    bool takeKey(bool first, QByteArrayView quotedKey) noexcept
    {
        // The comma may be taken before the key turns out to be another one, so a miss goes back
        // to the start and the next optional key is tried from the comma again.
        const char *start = p_;
        if ((first || take(",")) && take(quotedKey))
            return true;
        p_ = start;
        return false;
    }

    // 0 or [1-9][0-9]{0,14}.
    std::optional<qint64> integer() noexcept
    {
        const char *start = p_;
        qint64 value = 0;
        // The loop stops after 16 digits, one more than allowed: enough to tell that a number is
        // too long, and still far from overflowing qint64.
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9' && p_ - start < 16)
            value = value * 10 + (*p_++ - '0');
        const qsizetype digits = p_ - start;
        if (digits == 0 || digits > 15 || (digits > 1 && *start == '0')) {
            p_ = start;
            return std::nullopt;
        }
        return value;
    }

    // The units of a quoted text of printable ASCII without '"' or '\\'
    // inside.
    std::optional<QLatin1StringView> plainText() noexcept
    {
        if (p_ == end_ || *p_ != '"')
            return std::nullopt;
        const char *start = p_ + 1;
        const char *q = quantPlainTextRunEnd(start, end_);
        if (q == end_ || *q != '"')
            return std::nullopt;
        p_ = q + 1;
        return QLatin1StringView(start, q - start);
    }

    std::optional<bool> boolean() noexcept
    {
        if (take("true"))
            return true;
        if (take("false"))
            return false;
        return std::nullopt;
    }

private:
    const char *p_;
    const char *end_;
};

constexpr std::size_t kMoveBarKeys = 9;
// The place of is_warmup in kMoveBarKeyNames, the one key whose value barText reads as a boolean;
// it has to follow any change of that order.
constexpr std::size_t kMoveWarmupKey = 4;

// The bar map's keys in canonical order, and each as the text writes it
// with the brace or comma before it.
const QString *const kMoveBarKeyNames[kMoveBarKeys] = {&K::close,    &K::closeTime, &K::high,
                                                       &K::instrumentId, &K::isWarmup, &K::low,
                                                       &K::open,     &K::openTime,  &K::timeframe};

const std::array<QByteArray, kMoveBarKeys> &moveBarKeyTexts()
{
    static const std::array<QByteArray, kMoveBarKeys> texts = [] {
        std::array<QByteArray, kMoveBarKeys> written;
        for (std::size_t i = 0; i < kMoveBarKeys; ++i)
            written[i] = (i == 0 ? "{\"" : ",\"") + kMoveBarKeyNames[i]->toLatin1() + "\":";
        return written;
    }();
    return texts;
}

// The bar map of that shape, as its text.
std::optional<JsonValue> barText(MoveSetScan &scan)
{
    const char *start = scan.position();
    for (std::size_t i = 0; i < kMoveBarKeys; ++i) {
        if (!scan.take(moveBarKeyTexts()[i]))
            return std::nullopt;
        // Only the presence of a value is tested, so an is_warmup of false passes as true does.
        if (i == kMoveWarmupKey ? !scan.boolean() : !scan.plainText())
            return std::nullopt;
    }
    if (!scan.take("}"))
        return std::nullopt;
    return JsonValue(JsonFragment(QByteArray(start, scan.position() - start)));
}

} // namespace

std::optional<QuantCashMoveSet> QuantCashMoveSet::read(QByteArrayView text)
{
    MoveSetScan scan(text);
    if (!scan.take("{"))
        return std::nullopt;
    QuantCashMoveSet set;
    bool first = true;
    // first stays true until a key matches: in {"revision":7} both earlier keys are absent and
    // revision is taken without a comma, while in {"revision":7,"bar_index":3} the comma after 7
    // is no closing brace and the text is refused.
    const auto member = [&scan, &first](QByteArrayView quotedKey) {
        if (!scan.takeKey(first, quotedKey))
            return false;
        first = false;
        return true;
    };
    if (member(R"("bar_index":)") && !(set.barIndex = scan.integer()))
        return std::nullopt;
    if (member(R"("last_bar":)") && !(set.lastBar = barText(scan)))
        return std::nullopt;
    if (member(R"("revision":)") && !(set.revision = scan.integer()))
        return std::nullopt;
    if (!scan.take("}") || !scan.atEnd())
        return std::nullopt;
    return set;
}

} // namespace tavrin
