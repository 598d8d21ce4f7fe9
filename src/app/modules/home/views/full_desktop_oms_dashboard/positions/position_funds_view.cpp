/*
 * Shows one of three stacked pages, chosen from what the state holds at each `refresh()`. The
 * constructor builds all pages once with empty values, and later refreshes only switch the page
 * and replace texts. The view does not subscribe to anything, so its owner must call `refresh()`
 * when the state changes.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_funds_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/data_line.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_spinner_look.h"
#include "app/utils/format/amount_format.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The figures of the selected coin, as the risk monitor shows them.
struct FundsField {
    // A plain UTF-16 pointer lets the table below be constexpr; it becomes a QString when the line
    // is built.
    const char16_t *label;
    Money (WalletBalance::*figure)() const;
};

// The order is that of the lines on screen. The floating profit must stay last, since `refresh()`
// colours the last line by its sign.
constexpr FundsField fields[] = {
    {u"账户余额", &WalletBalance::amount},
    {u"可用余额", &WalletBalance::feeMarginAmount},
    {u"已用保证金", &WalletBalance::usedMarginAmount},
    {u"冻结金额", &WalletBalance::freezeAmount},
    {u"浮动盈亏", &WalletBalance::profitFloatAmount},
};

} // namespace

// Pages are picked by index, so they must be added in this order: 0 the spinner, 1 the message, 2
// the figures.
PositionFundsView::PositionFundsView(PositionsPanelState &state, QWidget *parent)
    : QWidget(parent), state_(state), pages_(new QStackedWidget(this)), message_(new ChromeLabel(QString(), 11, &TradeDeskPalette::muted))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);
    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new ProgressRing(positionSpinner(20, 2)), 0, Qt::AlignCenter);
    pages_->addWidget(loading);
    message_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(message_);
    auto *figures = new QWidget;
    auto *column = new QVBoxLayout(figures);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    for (const FundsField &field : fields) {
        auto *line = new DataLine(QString::fromUtf16(field.label), QString());
        line->value()->setTranslated(false);
        line->setFixedHeight(26);
        // Kept in step with `fields`: `refresh()` uses one index for both.
        lines_.append(line);
        column->addWidget(line);
    }
    column->addStretch(1);
    pages_->addWidget(figures);
    refresh();
}

void PositionFundsView::refresh()
{
    // One local copy for the whole pass, so the five figures belong to the same balance. A balance
    // at hand wins over loading and errors, so a reload does not hide the figures.
    const std::optional<WalletBalance> balance = state_.fundsBalance();
    if (!balance) {
        pages_->setCurrentIndex(state_.isLoading() ? 0 : 1);
        // A load error comes before the "no funds" text. The message is also set while the spinner
        // page is in front, where it is not seen.
        message_->setSource(state_.loadError().value_or(QStringLiteral("暂无资金数据")));
        return;
    }
    pages_->setCurrentIndex(2);
    const PositionsPanelServices &services = state_.services();
    // The nickname lookup is optional; without it the name stays empty.
    const QString nickname = services.coinNickname ? services.coinNickname(coinTypeEnum(state_.selectedCoin())) : QString();
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Money figure = ((*balance).*fields[i].figure)();
        lines_[i]->setValue(formatAmount(figure.amount()) + QLatin1Char(' ') + nickname);
        // With five lines this is index 4. Zero counts as a gain, as the test is `>= 0`.
        if (i == lines_.size() - 1)
            lines_[i]->value()->setFixedColor(TradeDeskPalette::direction(figure.sign() >= 0, this));
    }
}

} // namespace tavrin
