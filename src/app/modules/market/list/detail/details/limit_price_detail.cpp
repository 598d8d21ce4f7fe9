/*
 * Shows one or two limit-price tips in a single text row, chosen by a flag fixed at construction.
 */
#include "app/modules/market/list/detail/details/limit_price_detail.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QLabel>

namespace tavrin {

LimitPriceDetail::LimitPriceDetail(bool showTipOnly, QWidget *parent) : InfoDetailCard(parent), showTipOnly_(showTipOnly)
{
    setObjectName(QStringLiteral("limitPriceDetail"));
    rebuild();
}

void LimitPriceDetail::buildRows()
{
    QString text = keyText(QStringLiteral("marketPage_limitPriceTip"));
    // The second tip is joined without a separator, so any space between them must come from the
    // translations.
    if (!showTipOnly_)
        text += keyText(QStringLiteral("marketPage_limitPriceTip2"));
    addTextRow(text, TextSchemeExtension::bodySmallTextStyle(this))->setObjectName(QStringLiteral("tip"));
}

} // namespace tavrin
