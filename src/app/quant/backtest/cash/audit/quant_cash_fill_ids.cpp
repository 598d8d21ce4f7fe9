/*
 * Keeps a set of order ids in two stores: position turns an id into a bit index, and an id that
 * gives -1 goes to others_ as text. contains and insert both choose the store through position, so
 * an id is never in both and size_ counts it once.
 */
#include "app/quant/backtest/cash/audit/quant_cash_fill_ids.h"

namespace tavrin {

qint64 QuantCashFillIds::position(QStringView id)
{
    static constexpr QStringView prefix = u"order:";
    // At most seven digits, so n cannot overflow. Refusing a leading zero keeps "order:07" apart
    // from "order:7"; "order:0" is held as text too.
    if (!id.startsWith(prefix) || id.size() == prefix.size() || id.size() > prefix.size() + 7
        || id[prefix.size()] == u'0')
        return -1;
    qint64 n = 0;
    for (qsizetype i = prefix.size(); i < id.size(); ++i) {
        const char16_t c = id[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n < kMaxBitIndex ? n : -1;
}

bool QuantCashFillIds::contains(QStringView id) const
{
    const qint64 n = position(id);
    if (n < 0)
        return others_.contains(id.toString());
    const std::size_t word = std::size_t(n) / 64;
    return word < bits_.size() && (bits_[word] >> (n % 64) & 1) != 0;
}

bool QuantCashFillIds::insert(const QString &id)
{
    const qint64 n = position(id);
    if (n < 0) {
        if (others_.contains(id))
            return false;
        others_.insert(id);
    } else {
        const std::size_t word = std::size_t(n) / 64;
        if (word >= bits_.size())
            bits_.resize(word + 1);
        const std::uint64_t bit = std::uint64_t(1) << (n % 64);
        if (bits_[word] & bit)
            return false;
        bits_[word] |= bit;
    }
    ++size_;
    return true;
}

} // namespace tavrin
