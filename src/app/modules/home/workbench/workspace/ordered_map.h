#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tavrin {

// A map from string keys to immutable values that keeps the order in which
// keys were first inserted. Values are shared between copies, so copying a
// map and replacing one entry costs one pointer per entry.
template <typename V>
class OrderedMap {
public:
    struct Entry {
        QString key;
        std::shared_ptr<const V> value;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    qsizetype size() const noexcept { return qsizetype(entries_.size()); }
    bool isEmpty() const noexcept { return entries_.empty(); }
    bool contains(const QString &key) const { return index_.contains(key); }

    // The value under the key, or nullptr when the key is absent.
    const V *find(const QString &key) const
    {
        const auto it = index_.constFind(key);
        return it == index_.cend() ? nullptr : entries_[std::size_t(*it)].value.get();
    }

    // Sets the key's value: in its place when the key exists, else at the end.
    void insert(QString key, V value) { insert(std::move(key), std::make_shared<const V>(std::move(value))); }
    void insert(QString key, std::shared_ptr<const V> value)
    {
        const auto it = index_.constFind(key);
        if (it != index_.cend()) {
            entries_[std::size_t(*it)].value = std::move(value);
            return;
        }
        index_.insert(key, qsizetype(entries_.size()));
        entries_.push_back(Entry{std::move(key), std::move(value)});
    }

    void reserve(qsizetype count)
    {
        entries_.reserve(std::size_t(count));
        index_.reserve(count);
    }

    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

    QStringList keys() const
    {
        QStringList result;
        result.reserve(size());
        for (const Entry &entry : entries_)
            result.append(entry.key);
        return result;
    }

private:
    std::vector<Entry> entries_;
    QHash<QString, qsizetype> index_;
};

} // namespace tavrin
