#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace tavrin {

// The set of order ids that fills name. Ids of the book's own form
// "order:<n>" are kept as bits, so that a copy made for the next audit
// costs a few words rather than a hash table; any other id is kept as
// text.
class QuantCashFillIds {
public:
    bool contains(QStringView id) const;
    // Adds the id; false when it was there already.
    bool insert(const QString &id);
    qsizetype size() const noexcept { return size_; }

private:
    static constexpr qint64 kMaxBitIndex = 1 << 20;
    // n of "order:<n>" (no sign, no leading zero), or -1.
    static qint64 position(QStringView id);

    std::vector<std::uint64_t> bits_;
    QSet<QString> others_;
    qsizetype size_ = 0;
};

} // namespace tavrin
