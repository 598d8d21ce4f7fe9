#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tavrin {

// An ordered map from text to text: the parameters and reference levels of
// an indicator instance. Keys keep the order of their first insertion,
// because labels, the stored form and the engine's study records follow it.
//
// It is held as a JSON object whose values are all texts, so the stored and
// the engine forms are the map itself and cost no conversion.
class IndicatorTextMap {
public:
    using Entry = std::pair<QString, QString>;

    class const_iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;

        const_iterator() = default;
        value_type operator*() const { return {it_->key, it_->value.asString()}; }
        const_iterator &operator++()
        {
            ++it_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++it_;
            return before;
        }
        friend bool operator==(const const_iterator &, const const_iterator &) = default;

    private:
        friend class IndicatorTextMap;
        explicit const_iterator(JsonObject::const_iterator it) : it_(it) {}
        JsonObject::const_iterator it_;
    };

    IndicatorTextMap() = default;
    IndicatorTextMap(std::initializer_list<Entry> entries);
    // The map of a JSON object whose values are all texts, in its order;
    // nothing when a value is of another type.
    static std::optional<IndicatorTextMap> fromJson(const JsonObject &json);

    qsizetype size() const noexcept { return entries_.size(); }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }
    bool contains(QStringView key) const { return entries_.contains(key); }
    // The value under the key, or nullptr when the key is absent.
    const QString *find(QStringView key) const;
    // The value under the key, or fallback when the key is absent.
    QString value(QStringView key, const QString &fallback = {}) const;
    QStringList keys() const { return entries_.keys(); }
    QStringList values() const;
    const_iterator begin() const noexcept { return const_iterator(entries_.begin()); }
    const_iterator end() const noexcept { return const_iterator(entries_.end()); }

    // Sets the key's value: in its place when the key exists, else appended.
    void insert(const QString &key, const QString &value) { entries_.insert(key, value); }
    // Every entry of other, in its order, laid over this map.
    void insertAll(const IndicatorTextMap &other);
    // A copy of this map with every entry of top laid over it: the
    // defaults of a kind overlaid by the given texts.
    IndicatorTextMap overlaidBy(const IndicatorTextMap &top) const;
    bool remove(QStringView key) { return entries_.remove(key); }

    const JsonObject &toJson() const noexcept { return entries_; }

    // Equal when the same keys hold the same values in the same order.
    friend bool operator==(const IndicatorTextMap &, const IndicatorTextMap &) = default;

private:
    JsonObject entries_;
};

} // namespace tavrin
