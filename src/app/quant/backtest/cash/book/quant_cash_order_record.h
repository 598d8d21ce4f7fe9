#pragma once

#include "app/quant/backtest/cash/book/quant_cash_record_form.h"
#include "app/quant/backtest/cash/book/quant_cash_record_list.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

namespace tavrin {

// An order of a cash book as typed values: what submitting, filling,
// ending and protecting it make, and what the bar step and the audit read.
// A member that is no text reads as none (an empty text is a text).
struct QuantCashOrderValues {
    enum class Side : std::uint8_t { buy, sell, other };
    enum class Kind : std::uint8_t { market, limit, other };
    enum class Status : std::uint8_t { accepted, rejected, filled, cancelled, ended, other };
    // The protection leg an order is ("protection_leg"): none when it has
    // no such member, other for a value that names neither leg.
    enum class Leg : std::uint8_t { none, stop, take, other };

    std::optional<QString> orderId;
    std::optional<QString> clientOrderId;
    Side side = Side::other;
    Kind kind = Kind::other;
    // The request's "protection" as given (an entry's, until its group
    // opens and after), when the order has the member.
    std::optional<JsonValue> attachedProtection;
    // Its "stop_loss_percent" and "take_profit_percent".
    QuantDecimal stopLossPercent;
    QuantDecimal takeProfitPercent;
    QuantDecimal limitPrice;
    QuantDecimal quantity;
    Status status = Status::other;
    std::optional<QString> reason;
    std::optional<QString> runId;
    QuantDecimal filledQuantity;
    QuantDecimal fee;
    QuantDecimal reservedCash;
    QuantDecimal reservedQuantity;
    QuantDecimal fillPrice;
    std::optional<QString> groupId;
    Leg leg = Leg::none;
    bool protectedExit = false; // the member is there
    std::optional<QString> requestSha256;
    std::optional<qint64> submitSeq; // when it is an integer
    Status submissionStatus = Status::other;
    std::optional<QString> submissionCode;

    static Side sideOf(QStringView text);
    static Kind kindOf(QStringView text);
    static Status statusOf(QStringView text);
    // The leg named by a text (never none).
    static Leg legOf(QStringView text);
    // The text of a status other than other.
    static const QString &textOf(Status status);
    // A text member, or the empty text when it is none (as a missing or
    // mistyped member has always read).
    static const QString &text(const std::optional<QString> &member) noexcept
    {
        static const QString empty;
        return member ? *member : empty;
    }

    friend bool operator==(const QuantCashOrderValues &, const QuantCashOrderValues &) = default;
};

// One order of a book's list, never changed once made: its typed values
// and its stored map. An order the book submits (or a leg it opens)
// writes its map at the first read, members in the order the book has
// always written them; a restored order keeps its map as it was given
// (with any member the book does not read); a changed order writes the
// map of the order it was changed from with the changed members set in
// their place (a member it lacked comes last, as the map has always been
// changed). A restored order whose decimal does not read keeps the
// failure for its use: the audit meets it where, and as, it met it
// reading the map.
class QuantCashOrderRecord {
public:
    using Values = QuantCashOrderValues;
    using Handle = std::shared_ptr<const QuantCashOrderRecord>;
    enum class Amount : std::uint8_t {
        limitPrice,
        quantity,
        filledQuantity,
        fee,
        reservedCash,
        reservedQuantity,
        fillPrice
    };
    // The members an operation sets, written in this order when they
    // change together.
    enum Change : std::uint16_t {
        status = 1u << 0,
        reason = 1u << 1,
        reservedCash = 1u << 2,
        reservedQuantity = 1u << 3,
        filledQuantity = 1u << 4,
        fillPrice = 1u << 5,
        fee = 1u << 6,
        groupId = 1u << 7,
        protectedExit = 1u << 8,
        quantity = 1u << 9,
    };
    // How a made order writes its members: a submitted order's, or a
    // protection leg's (its group and leg after its reservations).
    enum class Layout : std::uint8_t { submitted, leg };

    // A made order; quantityText, when given, is its quantity as written
    // (a leg's is its entry's as the entry holds it).
    QuantCashOrderRecord(Values values, Layout layout, JsonValue quantityText = JsonValue());
    // A stored value (a map, or anything else the audit refuses).
    explicit QuantCashOrderRecord(const JsonValue &stored);
    // before with the members of changes set to those of values.
    QuantCashOrderRecord(Handle before, Values values, std::uint16_t changes);

    QuantCashOrderRecord(const QuantCashOrderRecord &) = delete;
    QuantCashOrderRecord &operator=(const QuantCashOrderRecord &) = delete;

    // before finished: status and reason set, both reservations zero.
    static Handle terminal(const Handle &before, Values::Status status, const QString &reason);

    const Values &values() const noexcept { return values_; }
    // Whether the stored value is a map (a made order always is).
    bool isMap() const noexcept { return isMap_; }
    // The amount, or the failure of reading its member from the map (an
    // absent member fails as its reading would).
    QuantDecimal amount(Amount amount) const;
    // A percentage of the attached protection (the order has one), or the
    // failure of reading it from the protection's map.
    QuantDecimal protectionPercent(QuantDecimal Values::*percent) const;
    // Whether the order has a fill price member.
    bool hasFillPrice() const noexcept { return hasFillPrice_; }
    // The quantity as the stored form holds it.
    JsonValue quantityText() const;

    // {order_id, status, code only when rejected} from the order's
    // submission status and code.
    JsonObject submission() const;
    // The stored map without the book's private keys (attached_protection,
    // protection_leg, protected_exit, request_sha256, submit_seq,
    // submission_status, submission_code).
    JsonObject publicOrder() const;
    static JsonObject publicOrder(const JsonObject &order);
    static bool isPrivateKey(QStringView key);

    // "order:" followed by the position n (from 1).
    static QString orderId(qsizetype n);
    // The index (n - 1) that an id names when it is orderId(n)'s very
    // text, else nothing.
    static std::optional<qsizetype> indexOf(QStringView orderId);

    // The stored form of the order.
    const JsonValue &json() const;
    // Whether value is the very storage of this order's map.
    bool isStoredAs(const JsonValue &value) const;

private:
    JsonValue written() const;
    JsonValue writtenMade() const;
    void readProtection();
    static std::uint8_t bitOf(Amount amount) noexcept { return std::uint8_t(1u << unsigned(amount)); }

    Values values_;
    std::uint8_t read_ = 0; // by Amount, those that hold their value
    // The protection's percentages whose text did not read (stop 1, take 2).
    std::uint8_t protectionUnread_ = 0;
    bool isMap_ = true;
    bool hasFillPrice_ = false;
    Layout layout_ = Layout::submitted;
    std::uint16_t changes_ = 0;
    // The restored map whose unread members fail at their use (null when
    // every member reads).
    JsonValue unreadFrom_;
    JsonValue quantityText_; // a made order's quantity as written, if given
    // The order this one was changed from, until this one's map is written.
    mutable Handle before_;
    QuantCashRecordForm form_;
};

using QuantCashOrderHandle = QuantCashOrderRecord::Handle;
// A cash book's orders (see QuantCashRecordList).
using QuantCashOrderList = QuantCashRecordList<QuantCashOrderRecord>;

} // namespace tavrin
