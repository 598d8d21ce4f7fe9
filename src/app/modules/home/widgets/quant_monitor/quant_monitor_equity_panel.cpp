/*
 * Builds a scroll area with three figure cards, a metric picker and a stack that shows either a
 * notice or the chart, and keeps them in step with an equity series it only reads. A notice from
 * the series asks `follow_` for a refresh, and refresh() then reads the points, writes the cards
 * and the picker and hands a newly computed chart to the view. A change of style or language goes
 * through `restyle_`, which sets the colours first and refreshes after, since the picker's width
 * is measured under its new style sheet. A resize only moves the picker between the cards' line
 * and a line of its own.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_chart_view.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_texts.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/quant/presentation/live/quant_monitor_equity.h"
#include "app/utils/format/financial_money.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"
#include "theme/desktop_role_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// Both the menu's entries and the widths measured in fitPicker() come from this list, in this
// order; a metric left out could not be picked and might not fit the button.
constexpr QuantEquityMetric kMetrics[] = {QuantEquityMetric::cumulativeReturn, QuantEquityMetric::netValue,
                                          QuantEquityMetric::dailyReturn};

// The picker's least width and the arrow after its choice.
constexpr int kEquityPickerLeastWidth = 104;
// Part of the button's text, not an icon: fitPicker() and refresh() both append it, so the room
// kept beside a choice includes it.
const QString kEquityPickerArrow = QStringLiteral("  ▾");

} // namespace

// The series is held by reference and must outlive the panel.
QuantMonitorEquityPanel::QuantMonitorEquityPanel(const QuantMonitorEquity &equity, Options options, QWidget *parent)
    : QScrollArea(parent), equity_(equity), options_(std::move(options))
{
    setObjectName(QStringLiteral("quant-monitor-equity"));
    setFrameShape(QFrame::NoFrame);
    // The inner widget follows the viewport's size but not below its minimum height, so a low
    // panel scrolls vertically instead of squashing the chart.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inner_ = new QWidget;
    inner_->setMinimumHeight(minimumPanelHeight);
    auto *column = new QVBoxLayout(inner_);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    cardsLine_ = new QHBoxLayout;
    cardsLine_->setSpacing(5);
    netValue_ = card(QStringLiteral("净值"), cardsLine_);
    drawdown_ = card(QStringLiteral("最大回撤"), cardsLine_);
    sharpe_ = card(QStringLiteral("夏普比率"), cardsLine_);
    column->addLayout(cardsLine_);

    picker_ = new QToolButton(inner_);
    picker_->setObjectName(QStringLiteral("monitor-equity-metric"));
    picker_->setFixedSize(kEquityPickerLeastWidth, 26);
    picker_->setCursor(Qt::PointingHandCursor);
    picker_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(picker_, &QToolButton::clicked, this, [this] { openPicker(); });
    pickerLine_ = new QHBoxLayout;
    pickerLine_->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the picker to the right end whenever placePicker() puts it on this line.
    pickerLine_->addStretch(1);
    column->addLayout(pickerLine_);
    // Starts on the cards' line to agree with `pickerInLine_` being true at first: placePicker()
    // does nothing while that flag matches the width, so the two must not differ.
    cardsLine_->addWidget(picker_, 0, Qt::AlignVCenter);

    auto *bodyHost = new QWidget(inner_);
    body_ = new QStackedLayout(bodyHost);
    bodyText_ = new QLabel(bodyHost);
    bodyText_->setObjectName(QStringLiteral("monitor-equity-empty"));
    bodyText_->setAlignment(Qt::AlignCenter);
    bodyText_->setTextFormat(Qt::PlainText);
    chart_ = new QuantMonitorEquityChartView(bodyHost);
    body_->addWidget(bodyText_);
    body_->addWidget(chart_);
    column->addSpacing(1);
    column->addWidget(bodyHost, 1);
    setWidget(inner_);

    // Made before the subscription, whose callback uses it.
    follow_ = new FrameRefresh(*this, [this] { refresh(); });
    watch_ = equity_.subscribe([this] { follow_->request(); });
    // Before refresh(), which fits the picker under the sheet set here.
    refreshColours();
    refresh();
}

QuantMonitorEquityPanel::~QuantMonitorEquityPanel() = default;

// Adds one card to the row and returns its value label for refresh() to fill. The title shows
// nothing yet: only its catalogue key is stored, and refresh() translates it, so a change of
// language needs no new card.
QLabel *QuantMonitorEquityPanel::card(const QString &title, QHBoxLayout *row)
{
    auto *box = new QWidget(inner_);
    box->setObjectName(QStringLiteral("monitor-equity-card"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(6, 5, 6, 5);
    lines->setSpacing(1);
    // The title goes on to a second line where the three cards share a
    // narrow panel, and gives way to the figure only past that.
    auto *label = new ElidedTextLabel(2, box);
    label->setProperty("sourceText", title);
    label->setObjectName(QStringLiteral("monitor-equity-card-title"));
    // Ignored across, so a long translated title cannot force its card wider than its share of the
    // row.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *value = new QLabel(box);
    // Named after the untranslated key, so the name is the same in every language.
    value->setObjectName(QStringLiteral("monitor-equity-") + title);
    value->setTextFormat(Qt::PlainText);
    QFont bold = value->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    value->setFont(bold);
    // Copied from the bold font, hence the bold switched off again.
    QFont small = value->font();
    small.setPixelSize(10);
    small.setBold(false);
    label->setTextFont(small);
    lines->addWidget(label);
    lines->addWidget(value);
    row->addWidget(box, 1);
    cards_ << box;
    return value;
}

void QuantMonitorEquityPanel::setMetric(QuantEquityMetric metric)
{
    metric_ = metric;
    refresh();
}

// The menu opens without blocking and deletes itself on closing; the choice arrives later through
// the action's signal.
void QuantMonitorEquityPanel::openPicker()
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FullDesktopMenuStyle::apply(*menu, 32);
    for (QuantEquityMetric metric : kMetrics) {
        QAction *action = menu->addAction(fullDesktopText(quantEquityMetricText(metric)));
        action->setObjectName(QStringLiteral("monitor-equity-metric-") + quantEquityMetricText(metric));
        action->setCheckable(true);
        action->setChecked(metric == metric_);
        connect(action, &QAction::triggered, this, [this, metric] { setMetric(metric); });
    }
    menu->popup(picker_->mapToGlobal(QPoint(0, picker_->height() + 2)));
}

void QuantMonitorEquityPanel::placePicker()
{
    // The viewport's width decides: at 420 the picker sits beside the cards, at 419 on the line
    // below them.
    const bool inLine = viewport()->width() >= pickerOnTheLine;
    if (inLine == pickerInLine_)
        return;
    pickerInLine_ = inLine;
    if (inLine) {
        // Taken out of the one layout before it enters the other, as a widget belongs to a single
        // layout at a time.
        pickerLine_->removeWidget(picker_);
        cardsLine_->addWidget(picker_, 0, Qt::AlignVCenter);
    } else {
        cardsLine_->removeWidget(picker_);
        pickerLine_->addWidget(picker_);
    }
}

void QuantMonitorEquityPanel::fitPicker()
{
    // As wide as the longest choice in the language and style shown: a
    // choice reads whole, and the picker keeps its width from one choice to
    // the next.
    const QString fitFor = TranslationLocale::languageCode() + u'\n' + picker_->styleSheet();
    // Measured again only when the language or the picker's sheet has changed, as this runs on
    // every refresh.
    if (fitFor == pickerFitFor_)
        return;
    pickerFitFor_ = fitFor;
    // Applies the sheet's font size now; without it the metrics could still be those of the font
    // before the sheet.
    picker_->ensurePolished();
    const QFontMetrics metrics = picker_->fontMetrics();
    QString longest;
    for (QuantEquityMetric each : kMetrics) {
        const QString text = fullDesktopText(quantEquityMetricText(each));
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(longest))
            longest = text;
    }
    // The button's own size for the longest choice: its words, the arrow,
    // the sheet's padding and border and the style's margins.
    picker_->setText(longest + kEquityPickerArrow);
    // Read while the longest choice is the button's text, which is why refresh() must set the real
    // choice after this call.
    const int needed = picker_->sizeHint().width();
    // With a needed width of 96 and a longest choice of 66, 30 is kept for the rest; the button
    // stays at its least width of 104, and refresh() then has 74 for the words.
    pickerRoom_ = needed - metrics.horizontalAdvance(longest);
    picker_->setFixedWidth(std::max(kEquityPickerLeastWidth, needed));
}

// The cards and the picker are written before the early returns below, so they stay current even
// when there is no chart to show.
void QuantMonitorEquityPanel::refresh()
{
    const QVector<QuantMonitorEquityPoint> &points = equity_.points();
    const DesktopRoleColors &roles = FullDesktopPalette::roles(this);
    const QColor gain = QColor::fromRgba(roles.gain);
    const QColor loss = QColor::fromRgba(roles.loss);
    // A missing return counts as zero, and zero is no loss: only a last return below zero takes
    // the loss colour.
    const bool losing = !points.isEmpty() && points.last().returnRatio.value_or(Decimal()) < Decimal();
    netValue_->setText(formatFinancialMoney(equity_.equity()));
    changeStyleSheet(*netValue_, QStringLiteral("color: %1;").arg(monitorCss(losing ? loss : gain)));
    const std::optional<Decimal> drawdown = points.isEmpty() ? std::nullopt : equity_.maxDrawdown();
    drawdown_->setText(QuantMonitorEquityTexts::drawdown(drawdown));
    const QColor drawdownInk = QuantMonitorEquityTexts::drawdownIsLoss(drawdown) ? loss : FullDesktopPalette::text(this);
    changeStyleSheet(*drawdown_, QStringLiteral("color: %1;").arg(monitorCss(drawdownInk)));
    sharpe_->setText(QStringLiteral("—"));
    changeStyleSheet(*sharpe_, QStringLiteral("color: %1;").arg(monitorCss(FullDesktopPalette::text(this))));
    for (ElidedTextLabel *title : inner_->findChildren<ElidedTextLabel *>(QStringLiteral("monitor-equity-card-title")))
        title->setText(fullDesktopText(title->property("sourceText").toString()));
    const QString metric = fullDesktopText(quantEquityMetricText(metric_));
    fitPicker();
    // Cut only past the room: eliding measures in fractions of a pixel,
    // and the fit is in whole ones.
    const QFontMetrics metrics = picker_->fontMetrics();
    const int room = picker_->width() - pickerRoom_;
    picker_->setText((metrics.horizontalAdvance(metric) <= room ? metric : metrics.elidedText(metric, Qt::ElideRight, room)) +
                     kEquityPickerArrow);
    // The whole name, for when the button shows it cut.
    picker_->setToolTip(metric);

    if (points.isEmpty()) {
        bodyText_->setText(fullDesktopText(QStringLiteral("等待账户净值数据")));
        body_->setCurrentWidget(bodyText_);
        return;
    }
    // Points may exist while none has a value for this metric; that case gets its own notice,
    // different from the one for an empty series.
    QuantMonitorEquityChart chart = QuantMonitorEquityChart::of(points, metric_);
    if (chart.empty()) {
        bodyText_->setText(fullDesktopText(QStringLiteral("暂无可计算的收益率")));
        body_->setCurrentWidget(bodyText_);
        return;
    }
    chart_->setChart(std::move(chart), metric_, options_.accountLabel);
    chart_->setToolTip(hoverText());
    body_->setCurrentWidget(chart_);
}

QString QuantMonitorEquityPanel::hoverText() const
{
    // Tested first, since calling an empty std::function throws.
    const QString label = options_.accountLabel ? options_.accountLabel() : QString();
    const std::optional<QDateTime> &start = equity_.startTime();
    const QString separator = QStringLiteral("：");
    return QStringList{fullDesktopText(QStringLiteral("账户净值")) + QStringLiteral(" · ") + label,
                       fullDesktopText(QStringLiteral("累计收益率")) + separator +
                           QuantMonitorEquityTexts::percent(equity_.returnRatio()),
                       start ? fullDesktopText(QStringLiteral("记录起点")) + separator + QuantMonitorEquityTexts::startTime(*start)
                             : QString(),
                       fullDesktopText(QStringLiteral("日收益率")) + separator +
                           fullDesktopText(QStringLiteral("按当日首个已记录净值计算")),
                       fullDesktopText(QStringLiteral("夏普比率")) + separator +
                           fullDesktopText(QStringLiteral("暂无完整日收益数据"))}
        .join(QLatin1Char('\n'));
}

// Ends with the picker's fit out of date if its sheet changed, so a refresh() has to follow, as
// both callers do.
void QuantMonitorEquityPanel::refreshColours()
{
    const QString muted = monitorCss(FullDesktopPalette::muted(this));
    const QString line = monitorCss(FullDesktopPalette::line(this));
    const QString raised = monitorCss(FullDesktopPalette::raised(this));
    const QString text = monitorCss(FullDesktopPalette::text(this));
    // The selector names the card itself, which keeps its border and background off the labels
    // inside.
    for (QWidget *box : std::as_const(cards_)) {
        box->setStyleSheet(QStringLiteral("#monitor-equity-card { background: %1; border: 1px solid %2; border-radius: 7px; }")
                               .arg(raised, line));
    }
    for (ElidedTextLabel *title : inner_->findChildren<ElidedTextLabel *>(QStringLiteral("monitor-equity-card-title")))
        title->setTextColor(FullDesktopPalette::muted(this));
    picker_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 6px; "
                                          "background: %3; font-size: 10px; padding: 0 4px; }")
                               .arg(text, line, raised));
    bodyText_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(muted));
    viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns this on for the widget it is given, so it is turned off here,
    // after that call, to let the background behind show through.
    inner_->setAutoFillBackground(false);
}

void QuantMonitorEquityPanel::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, as it may show or hide the scroll bar and so change the
    // viewport's width that placePicker() reads.
    QScrollArea::resizeEvent(event);
    placePicker();
}

// refreshColours() sets sheets on child widgets only. One set on the panel itself would bring a
// style change back here and schedule the next restyle without end.
void QuantMonitorEquityPanel::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    // A turn later, once the new scheme is in effect everywhere.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle_.schedule();
}

} // namespace tavrin
