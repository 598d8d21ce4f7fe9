/*
 * Builds a single title row whose action opens the interest and fee explanation, looking the
 * figures up at each click so that the row itself needs no refresh.
 */
#include "app/modules/market/widgets/trade_form/trade_form_interest_row.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/details/interest_detail.h"
#include "app/modules/market/list/detail/details/show_info_detail.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/trade_form_title_row.h"
#include "app/utils/format/key_text.h"

#include <QVBoxLayout>

namespace tavrin {

TradeFormInterestRow::TradeFormInterestRow(const MarketDetailLogic &logic, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("interestRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 0);
    column->addLayout(tradeFormTitleRow(this, keyText(QStringLiteral("marketPage_interestTitle")),
                                        TradeFormLook::marketAccent(), [this, &logic] {
                                            // Tested at the click rather than when the row is
                                            // built, so figures that load later are found and an
                                            // earlier click does nothing. The lambda holds logic
                                            // by reference, so logic must outlive this row.
                                            if (logic.interestAndFee())
                                                showInfoDetail(this, new InterestDetail(*logic.interestAndFee()));
                                        }));
}

} // namespace tavrin
