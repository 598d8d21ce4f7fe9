#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/modules/home/widgets/dialogs/controllers/asset_position_action.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;

// Where one submit of the position dialog stands.
struct AssetPositionDialogStatus {
    // A request is in flight.
    bool submitting = false;
    // The server accepted the request.
    bool done = false;
    // The request failed without a business answer: it may have been
    // carried out.
    bool unconfirmed = false;
    // The last refusal or warning; none after a success.
    std::optional<QString> message = std::nullopt;

    // The user may type and submit.
    bool editing() const { return !submitting && !done && !unconfirmed; }
    bool operator==(const AssetPositionDialogStatus &) const = default;
};

// The position dialog without its widgets: checks the typed value against
// the live position, sends the close or the stop change once, and turns
// every answer into the status line. Done and unconfirmed are final. Held
// by its view through a shared pointer; an answer that arrives after the
// view let it go is dropped.
class AssetPositionDialogLogic : public std::enable_shared_from_this<AssetPositionDialogLogic> {
public:
    // The live position for the same order id, or none when the position
    // or the account context changed since the dialog opened.
    using PositionResolver = std::function<std::optional<OrderItemDTO>()>;

    AssetPositionDialogLogic(std::shared_ptr<const ApiProvider> api, OrderItemDTO position, AssetPositionAction action,
                             PositionResolver resolvePosition, std::function<void()> onChanged);

    // The field's first text: the quantity to close, or the current stop
    // price when there is one above zero.
    static QString initialText(const OrderItemDTO &position, AssetPositionAction action);
    // The source text under the field; closing shows the closable quantity
    // after it.
    static QString hint(AssetPositionAction action);
    // The open quantity as text, "—" when there is none.
    static QString closableQuantity(const OrderItemDTO &position);

    const OrderItemDTO &position() const noexcept { return position_; }
    AssetPositionAction action() const noexcept { return action_; }
    const AssetPositionActionTexts &texts() const noexcept { return texts_; }
    const Observable<AssetPositionDialogStatus> &status() const noexcept { return status_; }
    // The status line's source text (the server's message as it came), or
    // none while there is nothing to report.
    std::optional<QString> statusLine() const;

    // Validates the typed text and sends the request; does nothing while a
    // request runs or after a final outcome.
    QCoro::Task<void> submit(QString text);

    // One close or stop change, as it is sent.
    struct Request;

private:
    static QCoro::Task<void> send(std::weak_ptr<AssetPositionDialogLogic> weak, std::shared_ptr<const ApiProvider> api,
                                  Request request);
    // The request for the typed text, or none after a refusal (message set).
    std::optional<Request> prepare(const QString &text);
    void refuse(QString message);
    void answered(bool accepted, const QString &message);
    // Set when the failure is not the server's refusal.
    bool failed(const std::exception &error);

    std::shared_ptr<const ApiProvider> api_;
    OrderItemDTO position_;
    AssetPositionAction action_;
    AssetPositionActionTexts texts_;
    PositionResolver resolvePosition_;
    std::function<void()> onChanged_;
    Observable<AssetPositionDialogStatus> status_{AssetPositionDialogStatus{}};
};

} // namespace tavrin
