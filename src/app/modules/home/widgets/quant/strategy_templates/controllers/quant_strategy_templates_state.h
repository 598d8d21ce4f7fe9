#pragma once

#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrin {

// The template gallery's state without widgets: the search text, the
// category chip and the applying flag that keeps a second apply out while
// one runs.
class QuantStrategyTemplatesState {
public:
    using Apply = std::function<QCoro::Task<void>(StrategyTemplate)>;
    static const QString allCategories;
    static const QStringList categories;
    static constexpr int columnWidth = 390;

    explicit QuantStrategyTemplatesState(Apply apply) : apply_(std::move(apply)) {}

    const ListenerList<> &changes() const noexcept { return changes_; }
    const QString &search() const noexcept { return search_; }
    const QString &category() const noexcept { return category_; }
    bool applying() const noexcept { return applying_; }
    void setSearch(const QString &text);
    void setCategory(const QString &category);

    // The templates of the category whose translated and source texts hold
    // the trimmed search text, ignoring case, in list order.
    QList<StrategyTemplate> matching() const;
    // Cards per row: the width over 390, kept within 1 to 3.
    static int columns(int width);

    // Hands the template to the apply action unless one is running; the
    // flag clears when it ends, also when it fails (the failure passes on).
    QCoro::Task<void> apply(StrategyTemplate chosen);

private:
    Apply apply_;
    ListenerList<> changes_;
    AliveToken alive_;
    QString search_;
    QString category_ = allCategories;
    bool applying_ = false;
};

} // namespace tavrin
