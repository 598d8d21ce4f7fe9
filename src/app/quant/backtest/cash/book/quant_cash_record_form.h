#pragma once

#include "app/utils/json/json_value.h"

#include <atomic>
#include <mutex>

namespace tavrin {

// The stored form of one record of a cash book's lists (a fill, a
// protection group), never changed once made: the value as it was given
// (a restored record, written back byte for byte), or the map a made
// record writes at the first read, once, also when read on many threads.
class QuantCashRecordForm {
public:
    QuantCashRecordForm() = default;
    explicit QuantCashRecordForm(const JsonValue &given) : given_(true), isWritten_(true), json_(given) {}

    QuantCashRecordForm(const QuantCashRecordForm &) = delete;
    QuantCashRecordForm &operator=(const QuantCashRecordForm &) = delete;

    // Whether the form is the value as given.
    bool isGiven() const noexcept { return given_; }
    // The given value (only when isGiven()).
    const JsonValue &given() const noexcept { return json_; }

    // The form; write() makes it the first time (a made record's).
    template <typename Write>
    const JsonValue &json(const Write &write) const
    {
        if (isWritten_.load(std::memory_order_acquire))
            return json_;
        std::call_once(written_, [&] {
            json_ = write();
            isWritten_.store(true, std::memory_order_release);
        });
        return json_;
    }
    // Whether value is the very storage of the form's map, written first
    // (a made record's map that is not written yet is no storage of
    // value's).
    template <typename Write>
    bool isStoredAs(const JsonValue &value, const Write &write) const
    {
        const JsonValue &own = json(write);
        return own.isObject() && value.isObject() && value.asObject().isSharedWith(own.asObject());
    }

private:
    bool given_ = false;
    mutable std::once_flag written_;
    mutable std::atomic<bool> isWritten_ = false;
    mutable JsonValue json_;
};

} // namespace tavrin
