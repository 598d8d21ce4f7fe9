/*
 * Builds the order summary card and keeps its texts in step with the order form. The constructor
 * creates the labels once and records them in rows_ and errors_; refresh() then rewrites their
 * texts and the side's colour, reaching row values by label through value() and errors by
 * position. Side, type, price and error texts come from the form state, while quantity, amount and
 * balance come from the detail logic.
 */
#include "app/modules/market/widgets/trade_form/trade_form_summary_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The rows' labels stand untranslated, as the summary's design has them.
const char *const kRowLabels[] = {"Side", "Type", "Price", "Qty", "Estimated", "Balance"};

} // namespace

TradeFormSummaryCard::TradeFormSummaryCard(TradeFormState &state, QPushButton *okButton, QWidget *parent)
    : TradeFormSection(state, parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new TradeFormCard(this);
    outer->addWidget(card);
    card->addTitle(fullDesktopText(QStringLiteral("委托摘要")), fullDesktopText(QStringLiteral("提交前请核对委托信息")));
    const QColor muted = ColorSchemeExtension::onSurfaceVariantColor(this);
    const QColor text = ColorSchemeExtension::onSurfaceColor(this);
    TextStyle valueStyle = TextSchemeExtension::bodyMediumTextStyle(this);
    valueStyle.fontWeight = 600;
    for (const char *label : kRowLabels) {
        auto *row = new QHBoxLayout;
        row->addWidget(tradeFormLabel(QString::fromLatin1(label), TextSchemeExtension::bodyMediumTextStyle(this), muted, card));
        row->addStretch(1);
        QLabel *value = tradeFormLabel({}, valueStyle, text, card);
        value->setObjectName(QStringLiteral("summary") + QString::fromLatin1(label));
        row->addWidget(value);
        card->column()->addLayout(row);
        rows_.append({QString::fromLatin1(label), value});
    }
    // refresh() writes to positions 0 to 2 of errors_ without checking its size, so the number and
    // order of these labels must match it.
    for (int i = 0; i < 3; ++i) {
        // 16 before the amount text, 10 before each of the others.
        if (i == 0)
            card->column()->addSpacing(4);
        errors_.append(tradeFormErrorLabel(card));
        card->column()->addWidget(errors_.last());
    }
    // The caller creates the button, but from here the card is its Qt parent and deletes it along
    // with itself.
    okButton->setParent(card);
    card->column()->addWidget(okButton);
    // Runs last because it writes to the row values and error labels, which must all exist by
    // then.
    refresh();
}

// The match is exact and case-sensitive, and an unknown label gives nullptr. refresh()
// dereferences the result directly, so a label renamed in kRowLabels must be renamed there too.
QLabel *TradeFormSummaryCard::value(const QString &label) const
{
    for (const auto &[name, shown] : rows_)
        if (name == label)
            return shown;
    return nullptr;
}

void TradeFormSummaryCard::refresh()
{
    const TradeFormState &form = state();
    const MarketDetailLogic &logic = form.logic();
    const bool buy = form.isBuy();
    QLabel *side = value(QStringLiteral("Side"));
    side->setText(keyText(buy ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell")));
    // The colour depends on the side, so it has to be set again on each refresh and not just once
    // in the constructor.
    QPalette palette = side->palette();
    palette.setColor(QPalette::WindowText, TradeFormLook::sideColor(buy));
    side->setPalette(palette);
    value(QStringLiteral("Type"))->setText(keyText(form.isLimitOrder() ? QStringLiteral("tradeOrder_limit")
                                                                       : QStringLiteral("tradeOrder_marketPriceShort")));
    value(QStringLiteral("Price"))->setText(form.summaryPriceText());
    value(QStringLiteral("Qty"))->setText(logic.quantity().value().toString());
    // This is the same amount that amountError() compares with the instrument's minimum, so the
    // figure and the error text agree.
    value(QStringLiteral("Estimated"))->setText(QStringLiteral("≈ $") + formatAmount(logic.orderAmountItem().amount));
    value(QStringLiteral("Balance"))->setText(QStringLiteral("$") + formatAmount(logic.balance()));
    setTradeFormError(*errors_[0], form.amountError());
    setTradeFormError(*errors_[1], form.takeProfitMinError());
    setTradeFormError(*errors_[2], form.stopLossMinError());
}

} // namespace tavrin
