#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <cstdint>

namespace tavrin {

// A cash book state's format, closed flag and finish reason as the audit
// and the operations read them: read from the members when the state sets
// them (a restored map, a member set as a value, a finish), and never
// from the members again. A member the state lacks reads as null, as a
// look-up by key finds it.
struct QuantCashStateStatus {
    enum class Closed : std::uint8_t { open, closed, noFlag };
    enum class Finish : std::uint8_t { none, reason, other }; // null, a finish reason, anything else

    QString format; // the member's text, or an empty text
    bool protection = false; // the format is the protection model's
    Closed closed = Closed::noFlag;
    Finish finish = Finish::none;
    QString finishReason; // the member's text, or an empty text

    // The reading of the format, closed or finish reason member from its
    // value (any other member is not read here).
    void read(int field, const JsonValue &value);
    bool isClosed() const noexcept { return closed == Closed::closed; }
    // Step 1's rule of the three: closed a flag, a closed state's finish
    // reason one of the three, an open one's null.
    bool holdsMetadata() const noexcept
    {
        return closed != Closed::noFlag && finish == (isClosed() ? Finish::reason : Finish::none);
    }
    // Whether field's member is the same as other's, for a state whose
    // status other is that of one that holds its metadata (anything that
    // reads alike is then the same value).
    bool sameMember(int field, const QuantCashStateStatus &other) const noexcept;
};

} // namespace tavrin
