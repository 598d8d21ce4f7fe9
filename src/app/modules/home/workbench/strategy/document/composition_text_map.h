#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace tavrin {

// An ordered map from text to text: node settings, literals, function inputs
// and the strategy context. Keys keep the order of their first insertion,
// because that order is written to the stored and portable forms and so
// decides what the user sees and what a run request contains. Maps are small
// (a few dozen entries), so look-ups are linear.
class CompositionTextMap {
public:
    using Entry = std::pair<QString, QString>;
    using const_iterator = QList<Entry>::const_iterator;

    CompositionTextMap() = default;
    CompositionTextMap(std::initializer_list<Entry> entries);

    qsizetype size() const noexcept { return entries_.size(); }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }
    bool contains(QStringView key) const { return indexOf(key) >= 0; }
    // The value under the key, or nullptr when the key is absent.
    const QString *find(QStringView key) const;
    // The value under the key, or fallback when the key is absent.
    QString value(QStringView key, const QString &fallback = {}) const;
    QStringList keys() const;
    const_iterator begin() const noexcept { return entries_.cbegin(); }
    const_iterator end() const noexcept { return entries_.cend(); }

    // Sets the key's value: in its place when the key exists, else appended.
    void insert(const QString &key, const QString &value);
    // Every entry of other, in its order, inserted on top of this map.
    void insertAll(const CompositionTextMap &other);
    bool remove(QStringView key);
    void clear() { entries_.clear(); }

    // The JSON object of the entries, in order.
    JsonObject toJson() const;

    // Equal when the same keys hold the same values in the same order: the
    // JSON texts of both maps are equal.
    friend bool operator==(const CompositionTextMap &a, const CompositionTextMap &b) = default;
    // Equal as maps: the same keys with the same values, in any order.
    bool sameEntries(const CompositionTextMap &other) const;

private:
    qsizetype indexOf(QStringView key) const;

    QList<Entry> entries_;
};

} // namespace tavrin
