#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <map>
#include <vector>

namespace tavrin {

// Structural equality of two staged values, as the journal's verification
// compares a recorded operation's outcome with the same operation staged
// again: maps with the same entries in any key order, lists with equal
// elements in order, equal texts, booleans and nulls, and equal integers
// within +-(2^53 - 1). Anything else, numbers with a fraction or an
// exponent included, is unequal.
bool sameReplayValue(const JsonValue &a, const JsonValue &b);

} // namespace tavrin

namespace tavrin {

// sameReplayValue over the records of one run, compared in journal order.
// The histories of successive records share their unchanged entries with
// the record before (a book's staged copies share them, and so do the
// states a journal reader decodes), so an entry of a list whose two sides
// are the very storages found equal at the same place of the record
// before is equal again without being walked: values that share storage
// with a kept copy cannot change; so is a whole list whose two sides are
// the two lists last proved equal under its key. The answer is always
// sameReplayValue's.
class SameReplayValueRun {
public:
    bool same(const JsonValue &a, const JsonValue &b);

private:
    struct Pair {
        JsonObject a;
        JsonObject b;
    };

    bool values(const JsonValue &a, const JsonValue &b, QStringView key);
    bool entries(const JsonArray &a, const JsonArray &b, QStringView key);
    bool proveEntries(const JsonArray &a, const JsonArray &b, QStringView key);

    // The entries proved equal, by the key of their list and their place.
    // (a map: its entries stay in place while nested lists add theirs).
    std::map<QString, std::vector<Pair>, std::less<>> proved_;
    struct ListPair {
        JsonArray a;
        JsonArray b;
    };
    // The last two lists proved equal whole, by the key of their list.
    std::map<QString, ListPair, std::less<>> provedLists_;
};

} // namespace tavrin
