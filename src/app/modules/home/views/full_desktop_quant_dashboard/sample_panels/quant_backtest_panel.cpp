/*
 * Turns one optimization point into a report: a strip of tabs, a centred summary of two figures
 * and a chart of the equity curve. Showing a point or choosing a tab stores the new state and then
 * rebuilds, which discards the whole body and makes it again from point_ and tab_. A point that is
 * absent or untested gets a message in place of the report. The point is borrowed by pointer, so
 * it must stay alive as long as a later tab change may read it.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_backtest_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_sample_texts.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_backtest_charts.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_tabs.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {
namespace {

QWidget *square(const QColor &color, QWidget *parent)
{
    auto *made = new QWidget(parent);
    made->setFixedSize(8, 8);
    made->setStyleSheet(QStringLiteral("background:%1;border-radius:1px;").arg(color.name()));
    return made;
}

QLabel *plainLabel(const QString &text, QuantTextStyle style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text format makes a character such as < appear as typed; the label's default would
    // guess and might treat the text as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(quantFont(style, parent));
    label->setStyleSheet(QStringLiteral("color:%1").arg(color.name()));
    return label;
}

} // namespace

// A new panel copies the first entry into tab_ through the initializer in its header, so this list
// must be initialized before any panel is constructed.
const QStringList QuantBacktestPanel::tabs{QStringLiteral("资金曲线"), QStringLiteral("收益分布"),
                                           QStringLiteral("月度收益"), QStringLiteral("回撤分析")};

QuantBacktestPanel::QuantBacktestPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quant-backtest-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    rebuild();
}

// Null is accepted and leads to the "not tested" text. This name hides QWidget::show(), so a
// caller holding the panel by its own type makes it visible with setVisible(true).
void QuantBacktestPanel::show(const OptimizationResultPoint *point)
{
    point_ = point;
    rebuild();
}

void QuantBacktestPanel::selectTab(const QString &tab)
{
    tab_ = tab;
    rebuild();
}

QString QuantBacktestPanel::missingReportText(const OptimizationResultPoint *point)
{
    // Null is tested before the status is read. An invalid point gives its own reason, or the
    // fixed sentence if it has none; null and every other status fall through to the "not tested"
    // text.
    if (point && point->status() == OptimizationPointStatus::invalid)
        return point->reason().value_or(QStringLiteral("该参数组合无效，未生成回测报告"));
    return QStringLiteral("该参数组合尚未测试，暂无回测报告");
}

void QuantBacktestPanel::rebuild()
{
    // The old tabs, labels and chart are children of body_ and die with it at once, so no handler
    // of theirs may still be running here. On the first call body_ is null and the delete does
    // nothing.
    delete body_;
    body_ = new QWidget(this);
    layout()->addWidget(body_);
    auto *column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!point_ || !point_->isTested()) {
        column->addWidget(quantMutedNote(missingReportText(point_), QStringLiteral("quant-backtest-missing"), body_), 1);
        return;
    }
    auto *scroller = new QScrollArea(body_);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFixedHeight(28);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setWidgetResizable(true);
    // The callback runs inside the tab strip that selectTab destroys, so the call is queued until
    // that handler has returned. The tab name is captured by value because the reference may be
    // gone by then.
    scroller->setWidget(new QuantSampleTabs(tabs, tab_, false, [this](const QString &tab) {
        QMetaObject::invokeMethod(this, [this, tab] { selectTab(tab); }, Qt::QueuedConnection);
    }));
    // QScrollArea::setWidget turns background filling on for its widget, so both calls must come
    // after it to let the panel show through.
    scroller->viewport()->setAutoFillBackground(false);
    scroller->widget()->setAutoFillBackground(false);
    column->addWidget(scroller);

    auto *summary = new QWidget(body_);
    summary->setFixedHeight(25);
    auto *row = new QHBoxLayout(summary);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    // This stretch and the equal one at the end of the row keep the two figures centred.
    row->addStretch(1);
    const QColor accent = FullDesktopPalette::blue(this);
    const std::optional<double> total = point_->valueFor(OptimizationMetric::totalReturn);
    const std::optional<double> drawdown = point_->valueFor(OptimizationMetric::maxDrawdown);
    row->addWidget(square(accent, summary));
    row->addWidget(plainLabel(fullDesktopText(QStringLiteral("累计收益率")), QuantTextStyle::muted,
                              FullDesktopPalette::muted(this), summary));
    // A total of -3 takes the negative tone, while 0, a gain and a missing total, shown as a dash,
    // take the accent colour of the square beside it.
    QLabel *totalText = plainLabel(total ? quantFormatPercent(*total) : QStringLiteral("—"), QuantTextStyle::figure,
                                   total && *total < 0 ? quantToneColor(QuantSampleTone::negative, this) : accent, summary);
    totalText->setObjectName(QStringLiteral("quant-backtest-total"));
    row->addWidget(totalText);
    row->addSpacing(12);
    row->addWidget(square(FullDesktopPalette::muted(this), summary));
    row->addWidget(plainLabel(fullDesktopText(QStringLiteral("最大回撤")), QuantTextStyle::muted,
                              FullDesktopPalette::muted(this), summary));
    QLabel *drawdownText = plainLabel(drawdown ? quantDrawdownText(*drawdown) : QStringLiteral("—"), QuantTextStyle::figure,
                                      quantToneColor(QuantSampleTone::positive, this), summary);
    drawdownText->setObjectName(QStringLiteral("quant-backtest-drawdown"));
    row->addWidget(drawdownText);
    row->addStretch(1);
    column->addWidget(summary);
    column->addWidget(new QuantBacktestChart(point_->equityCurve(), tab_, body_), 1);
}

} // namespace tavrin
