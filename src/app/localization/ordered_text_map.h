#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

namespace tavrin {

// A map from texts to values that remembers the order in which each text
// first arrived: setting a text that is already present keeps its place,
// a new one is appended. Lookups are single hash lookups.
template <typename V>
class OrderedTextMap {
public:
    bool contains(const QString &key) const { return values_.contains(key); }
    // The value, or nullptr when the key is absent.
    const V *find(const QString &key) const
    {
        const auto it = values_.constFind(key);
        return it == values_.cend() ? nullptr : &it.value();
    }
    V value(const QString &key, const V &fallback = V()) const { return values_.value(key, fallback); }
    // The keys in their order.
    const QStringList &keys() const noexcept { return order_; }
    qsizetype size() const noexcept { return order_.size(); }
    bool isEmpty() const noexcept { return order_.isEmpty(); }

    void set(const QString &key, V value)
    {
        auto it = values_.find(key);
        if (it == values_.end()) {
            order_.append(key);
            values_.insert(key, std::move(value));
        } else {
            it.value() = std::move(value);
        }
    }

    // The underlying hash (for display-time lookups that need no order).
    const QHash<QString, V> &hash() const noexcept { return values_; }

private:
    QStringList order_;
    QHash<QString, V> values_;
};

} // namespace tavrin
