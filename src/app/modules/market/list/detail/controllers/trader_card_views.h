#pragma once

#include "app/modules/market/list/detail/controllers/trader_data.h"

#include <QList>

class QWidget;

namespace tavrin {

// The trader cards of the rankings, owned by the rankings' issue and
// registered in the dependency container; without one the detail page
// leaves its traders section out.
class TraderCardViews {
public:
    virtual ~TraderCardViews() = default;

    // The section header with its link to the ranking page.
    virtual QWidget *createTraderHeader(QWidget *parent) = 0;
    // The cards of the list, or the "empty" notice for an empty list.
    virtual QWidget *createTraderCardList(const QList<TraderData> &traders, QWidget *parent) = 0;
};

} // namespace tavrin
