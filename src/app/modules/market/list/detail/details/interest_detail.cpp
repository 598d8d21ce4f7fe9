/*
 * Fills the card with interest and fee texts and four rate rows taken from the item it holds. The
 * item is copied in once at construction, so later rebuilds change the language and colours but
 * not the rates.
 */
#include "app/modules/market/list/detail/details/interest_detail.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/theme/text_scheme_extension.h"

namespace tavrin {

namespace {

QString percent(const QString &rate)
{
    // Only appends the sign and does not scale: a rate of "0.05" reads "0.05%", so the item must
    // already hold percentages.
    return rate + QLatin1Char('%');
}

} // namespace

InterestDetail::InterestDetail(InterestAndFeeItem item, QWidget *parent) : InfoDetailCard(parent), item_(std::move(item))
{
    setObjectName(QStringLiteral("interestDetail"));
    // Runs last because buildRows reads item_.
    rebuild();
}

void InterestDetail::buildRows()
{
    const TextStyle label = TextSchemeExtension::labelSmallTextStyle(this);
    const TextStyle body = TextSchemeExtension::bodySmallTextStyle(this);
    addTextRow(keyText(QStringLiteral("marketPage_interestTitle")), label);
    addTextRow(keyText(QStringLiteral("marketPage_interestTip_time")), body);
    addTextRow(keyText(QStringLiteral("marketPage_interestTip_p1")), label);
    addValueRow(keyText(QStringLiteral("marketPage_interestTip_buy")), percent(item_.buyFundRate));
    addValueRow(keyText(QStringLiteral("marketPage_interestTip_sell")), percent(item_.sellFundRate));
    // The fees are decimals and need converting, unlike the two fund rates above, which arrive as
    // text.
    addValueRow(keyText(QStringLiteral("marketPage_openFee")), percent(item_.fee.toString()));
    addValueRow(keyText(QStringLiteral("marketPage_closeFee")), percent(item_.closeFee.toString()));
    addTextRow(keyText(QStringLiteral("marketPage_interestTip_p2")), body);
    addTextRow(keyText(QStringLiteral("marketPage_interestTip_p3")), body);
}

} // namespace tavrin
