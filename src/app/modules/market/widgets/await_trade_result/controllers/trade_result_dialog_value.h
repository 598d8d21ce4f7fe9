#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

enum class TradeResultDialogStatus { loading, success, failure };

enum class TradeResultDialogDetailTone { normal, positive, negative };

// One label and value line of the result card.
struct TradeResultDialogDetail {
    QString label;
    QString value;
    TradeResultDialogDetailTone tone = TradeResultDialogDetailTone::normal;

    friend bool operator==(const TradeResultDialogDetail &, const TradeResultDialogDetail &) = default;
};

// One button of the result card. Two actions are equal only when they are
// copies of one made action: a new action with the same label is news to
// the dialog, whose buttons must then call the new callback.
class TradeResultDialogAction {
public:
    TradeResultDialogAction(QString label, std::function<void()> onPressed, bool isPrimary);

    const QString &label() const noexcept { return label_; }
    bool isPrimary() const noexcept { return isPrimary_; }
    void press() const;

    friend bool operator==(const TradeResultDialogAction &a, const TradeResultDialogAction &b)
    {
        return a.onPressed_ == b.onPressed_;
    }

private:
    QString label_;
    std::shared_ptr<const std::function<void()>> onPressed_;
    bool isPrimary_;
};

// What the result dialog shows.
struct TradeResultDialogValue {
    TradeResultDialogStatus status = TradeResultDialogStatus::loading;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> ticker;
    std::optional<QString> makerName;
    std::optional<QString> makerLogo;
    bool isLimitOrderPending = false;
    bool enableImageActions = false;
    QList<TradeResultDialogDetail> details;
    QList<TradeResultDialogAction> actions;

    // The shared loading value: nothing but the status.
    static const TradeResultDialogValue &loadingValue();

    // The maker line is shown: a maker name that is not empty.
    bool showsMaker() const { return makerName.has_value() && !makerName->isEmpty(); }
    // The key under which a change of content cross-fades: status, title
    // and subtitle.
    QString switchKey() const;

    friend bool operator==(const TradeResultDialogValue &, const TradeResultDialogValue &) = default;
};

} // namespace tavrin
