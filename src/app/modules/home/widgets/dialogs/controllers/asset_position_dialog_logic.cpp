/*
 * Turns a typed quantity or price into one close or stop request, and the answer into a dialog
 * status. submit goes on only while the status is editing; prepare checks the text against the
 * position the resolver gives at that moment and either sets a refusal or builds the request; send
 * awaits the server and hands the outcome to answered or failed. The status steers all of this: a
 * refusal leaves the dialog editable, while done and unconfirmed bar further submits.
 */
#include "app/modules/home/widgets/dialogs/controllers/asset_position_dialog_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/model/api_exception.h"
#include "app/utils/errors/exceptions.h"

#include <variant>

namespace tavrin {

namespace {

const QString staleContext = QStringLiteral("持仓或账户已变化，请刷新后重试");
const QString outcomeUnknown = QStringLiteral("请求结果暂未确认，请刷新持仓后确认");

// A missing value counts as not positive, so callers need no separate test for none.
bool positive(const std::optional<Decimal> &value) { return value && value->sign() > 0; }
bool positive(const std::optional<Price> &value) { return value && value->sign() > 0; }

// The typed value: none for empty text and for text that is no decimal.
std::optional<Decimal> typedValue(const QString &trimmed)
{
    if (trimmed.isEmpty())
        return std::nullopt;
    // Bad text makes the parser throw, which becomes none here. Empty text gives none too, so
    // prepare tells the two apart by the trimmed text.
    try {
        return Decimal::parse(trimmed);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace

// The alternative held decides in dispatch which call is made: a close or a stop change.
struct AssetPositionDialogLogic::Request {
    std::variant<OrderCloseDTO, OrderUpdateDTO> body;
};

namespace {

// Both requests are silent: the dialog reports every outcome itself.
QCoro::Task<ApiBaseResponseModel<bool>> dispatch(const ApiProvider &api, const AssetPositionDialogLogic::Request &request)
{
    if (const auto *close = std::get_if<OrderCloseDTO>(&request.body))
        return api.orderCloseOrder(*close, true);
    return api.orderModifyStopProfitLoss(std::get<OrderUpdateDTO>(request.body), true);
}

} // namespace

AssetPositionDialogLogic::AssetPositionDialogLogic(std::shared_ptr<const ApiProvider> api, OrderItemDTO position,
                                                   AssetPositionAction action, PositionResolver resolvePosition,
                                                   std::function<void()> onChanged)
    : api_(std::move(api)), position_(std::move(position)), action_(action),
      texts_(AssetPositionActionTexts::of(action)), resolvePosition_(std::move(resolvePosition)),
      onChanged_(std::move(onChanged))
{
    // Checked here because send dereferences the client without a test.
    if (!api_)
        throw ArgumentError(QStringLiteral("The position dialog needs the API client"));
}

QString AssetPositionDialogLogic::initialText(const OrderItemDTO &position, AssetPositionAction action)
{
    switch (action) {
    case AssetPositionAction::close:
        return position.qty ? position.qty->toString() : QString();
    case AssetPositionAction::takeProfit:
        // A stop of zero shows as an empty field, since prepare would refuse the text "0".
        return positive(position.stopProfit) ? position.stopProfit->toString() : QString();
    case AssetPositionAction::stopLoss:
        break;
    }
    return positive(position.stopLose) ? position.stopLose->toString() : QString();
}

QString AssetPositionDialogLogic::hint(AssetPositionAction action)
{
    return action == AssetPositionAction::close ? QStringLiteral("可平") : QStringLiteral("留空可清除");
}

QString AssetPositionDialogLogic::closableQuantity(const OrderItemDTO &position)
{
    return position.qty ? position.qty->toString() : QStringLiteral("—");
}

std::optional<QString> AssetPositionDialogLogic::statusLine() const
{
    const AssetPositionDialogStatus &now = status_.value();
    if (now.message)
        return now.message;
    if (now.done)
        return texts_.success;
    return std::nullopt;
}

QCoro::Task<void> AssetPositionDialogLogic::submit(QString text)
{
    if (!status_.value().editing())
        co_return;
    std::optional<Request> request = prepare(text);
    if (!request)
        co_return;
    // The status is set before the request leaves, so a second press finds
    // the dialog submitting.
    status_ = AssetPositionDialogStatus{.submitting = true};
    // send gets a weak pointer and its own hold on the client, so the wait does not keep this
    // object alive; nothing after it may touch a member.
    QCoro::Task<void> sending = send(weak_from_this(), api_, std::move(*request));
    co_await std::move(sending);
}

std::optional<AssetPositionDialogLogic::Request> AssetPositionDialogLogic::prepare(const QString &text)
{
    const std::optional<OrderItemDTO> live = resolvePosition_ ? resolvePosition_() : std::nullopt;
    if (!live || !live->orderId || live->orderId->isEmpty()) {
        refuse(staleContext);
        return std::nullopt;
    }
    const QString trimmed = text.trimmed();
    const std::optional<Decimal> value = typedValue(trimmed);
    if (action_ == AssetPositionAction::close) {
        // The limit is the live quantity, not the one at opening: if 5 were open then and 3 are
        // now, "3" passes and closes the whole, while "4", "0" and "" are refused.
        if (!positive(value) || !live->qty || *value > live->qty->decimal()) {
            refuse(texts_.invalid);
            return std::nullopt;
        }
        OrderCloseDTO close;
        close.orderId = live->orderId;
        close.qty = typedOf<Quantity>(value);
        return Request{close};
    }
    // For a stop, empty text means clear and is no error; "abc" and "0" are not empty and give no
    // positive value, so they are refused.
    const bool clear = trimmed.isEmpty();
    if (!clear && !positive(value)) {
        refuse(texts_.invalid);
        return std::nullopt;
    }
    OrderUpdateDTO change;
    change.orderId = live->orderId;
    const bool takeProfit = action_ == AssetPositionAction::takeProfit;
    // The other stop is sent as it stands, so it keeps its value.
    change.stopProfit = takeProfit ? typedOf<Price>(value) : live->stopProfit;
    change.stopLose = takeProfit ? live->stopLose : typedOf<Price>(value);
    // At most one flag is set: empty text for the take-profit sets this one alone, and a price
    // such as "12.5" sets neither.
    change.clearTakeProfit = takeProfit && clear;
    change.clearStopLoss = !takeProfit && clear;
    return Request{change};
}

void AssetPositionDialogLogic::refuse(QString message)
{
    AssetPositionDialogStatus next = status_.value();
    next.message = std::move(message);
    status_ = next;
}

QCoro::Task<void> AssetPositionDialogLogic::send(std::weak_ptr<AssetPositionDialogLogic> weak,
                                                std::shared_ptr<const ApiProvider> api, Request request)
{
    try {
        // Client and request are parameters held in this coroutine's frame, so the references
        // passed on stay valid until the answer, even when the dialog has gone.
        QCoro::Task<ApiBaseResponseModel<bool>> call = dispatch(*api, request);
        const ApiBaseResponseModel<bool> answer = co_await std::move(call);
        if (auto self = weak.lock())
            self->answered(answer.code == 0 && answer.data, answer.msg);
    } catch (const std::exception &error) {
        auto self = weak.lock();
        if (!self)
            co_return;
        if (self->failed(error) && self->onChanged_)
            self->onChanged_();
    }
}

void AssetPositionDialogLogic::answered(bool accepted, const QString &message)
{
    if (accepted) {
        // The status is final before onChanged_ runs, so a submit made from the callback does
        // nothing.
        status_ = AssetPositionDialogStatus{.done = true};
        if (onChanged_)
            onChanged_();
        return;
    }
    const QString trimmed = message.trimmed();
    // The flags fall back to false, so the user may correct the value and submit again.
    status_ = AssetPositionDialogStatus{.message = trimmed.isEmpty() ? texts_.notAccepted : trimmed};
}

bool AssetPositionDialogLogic::failed(const std::exception &error)
{
    if (const std::shared_ptr<const ApiException> refusal = apiBusinessRejection(error)) {
        const QString message = refusal->msg().trimmed();
        status_ = AssetPositionDialogStatus{.message = message.isEmpty() ? outcomeUnknown : message};
        return false;
    }
    // Without a business answer the request may have gone through. The final status prevents a
    // second send, and the true result makes send call onChanged_.
    status_ = AssetPositionDialogStatus{.unconfirmed = true, .message = outcomeUnknown};
    return true;
}

} // namespace tavrin
