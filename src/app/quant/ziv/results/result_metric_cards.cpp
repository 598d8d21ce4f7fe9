/*
 * Builds a framed card for each metric and positions the frames by hand instead of through a
 * layout. The column count and card width come from the same calculation for both placing and
 * measuring, so the height reported to a parent layout agrees with where the cards land. Each
 * resize places them again.
 */
#include "app/quant/ziv/results/result_metric_cards.h"

#include "app/quant/ziv/results/result_panel_views.h"
#include "app/widgets/chart/financial_animated_number.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

ResultMetricCards::ResultMetricCards(std::vector<ResultMetricCard> cards, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("result-metrics"));
    const ResultPanelColors colours = ResultPanelColors::of(parent);
    for (const ResultMetricCard &card : cards) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("result-metric-") + card.label);
        // The object name must be set before this, since the selector is built from it. Selecting
        // by name keeps the border off the labels inside, which are frames too.
        frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 5px; }")
                                 .arg(frame->objectName(), colours.line.name(QColor::HexArgb)));
        auto *column = new QVBoxLayout(frame);
        column->setContentsMargins(9, 9, 9, 9);
        column->setSpacing(5);
        column->addWidget(resultMuted(card.label, frame));
        const QColor tone = card.sign == ResultSign::positive   ? colours.positive
                            : card.sign == ResultSign::negative ? colours.negative
                                                                : colours.text;
        FinancialAnimatedNumberOptions options;
        options.style = TextStyle{QString(), 600, 15, tone.rgba(), std::nullopt, std::nullopt};
        options.selectable = true;
        options.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
        auto *value = new FinancialAnimatedNumber(card.text, options, card.label, frame);
        value->setObjectName(QStringLiteral("result-metric-value"));
        value->setToolTip(card.tooltip);
        column->addWidget(value);
        // The stretch takes the spare height, so label and value stay at the top of the
        // fixed-height card.
        column->addStretch(1);
        // The frames belong to this widget as their Qt parent; the list only keeps their order for
        // `place`.
        cards_.append(frame);
    }
}

int ResultMetricCards::heightForWidth(int width) const
{
    const ResultCardLayout layout = ResultCardLayout::forWidth(width);
    // Rounds up to whole rows: 6 cards at 3 per row make 2 rows and 2 * 78 + 7 = 163 px. Without
    // cards the height is 0.
    const int rows = int((cards_.size() + layout.perRow - 1) / layout.perRow);
    return rows * cardHeight + std::max(0, rows - 1) * ResultCardLayout::gap;
}

QSize ResultMetricCards::sizeHint() const
{
    return QSize(480, heightForWidth(480));
}

void ResultMetricCards::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ResultMetricCards::place()
{
    const ResultCardLayout layout = ResultCardLayout::forWidth(width());
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const int row = int(i / layout.perRow);
        const int column = int(i % layout.perRow);
        const double x = column * (layout.width + ResultCardLayout::gap);
        // Both edges are rounded rather than the width, so fractions don't add up across a row. At
        // a width of 460 the cards start at 0, 156 and 311 and are 149, 148 and 149 px wide, with
        // gaps of 7.
        cards_.at(i)->setGeometry(int(std::round(x)), row * (cardHeight + ResultCardLayout::gap),
                                  int(std::round(x + layout.width) - std::round(x)), cardHeight);
    }
    // The minimum height follows the current width, so fewer cards per row claim more height. The
    // columns depend on the width alone, so a change of height doesn't alter them.
    setMinimumHeight(heightForWidth(width()));
}

} // namespace tavrin
