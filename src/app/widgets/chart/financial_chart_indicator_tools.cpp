/*
 * Lays out chips, two toggles and the owner's view in one row inside a scroll area. A press on a
 * toggle builds a changed copy of the current settings and passes it through hand to the owner;
 * the toggle does not change its look yet. The owner answers with setSettings, which stores the
 * value, passes it to the chips and lets refresh set the toggles from it. An owner that does not
 * answer leaves the toggles as they were.
 */
#include "app/widgets/chart/financial_chart_indicator_tools.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/chart_icon_button.h"
#include "app/widgets/chart/financial_indicator_shortcuts.h"
#include "app/widgets/chart/view_models/financial_pane_rules.h"
#include "theme/kit_role_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace tavrin {

namespace {

constexpr int toggleSide = 34;
constexpr int scrollBarHeight = 4;

} // namespace

FinancialChartIndicatorTools::FinancialChartIndicatorTools(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("financial-chart-indicator-tools"));
    row_ = new QWidget;
    auto *row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    FinancialIndicatorShortcuts::Inputs chips = inputs_.chart;
    // The chips get a copy of the inputs whose change function leads to hand, so their changes and
    // the toggles' take one way out.
    chips.onChanged = [this](FinancialChartSettings next) { hand(std::move(next)); };
    shortcuts_ = new FinancialIndicatorShortcuts(std::move(chips));
    row->addWidget(shortcuts_);
    row->addSpacing(4);
    grid_ = new ChartIconButton(Icon::chartGrid);
    grid_->setObjectName(QStringLiteral("financial-chart-grid-toggle"));
    grid_->setMetrics(toggleSide, ChartIconButton::iconSize);
    // The settings are read at the click, not when the button is made, so the toggle flips the
    // owner's latest value and keeps its other settings.
    connect(grid_, &QAbstractButton::clicked, this,
            [this] { hand(inputs_.chart.settings.copyWith({.gridEnabled = !inputs_.chart.settings.gridEnabled()})); });
    row->addWidget(grid_);
    volume_ = new ChartIconButton(Icon::barChart);
    volume_->setObjectName(QStringLiteral("financial-chart-volume-toggle"));
    volume_->setMetrics(toggleSide, ChartIconButton::iconSize);
    connect(volume_, &QAbstractButton::clicked, this, [this] {
        hand(inputs_.chart.settings.copyWith({.indicators = FinancialPaneRules::volumeToggled(inputs_.chart.settings.indicators())}));
    });
    row->addWidget(volume_);
    // The layout takes the view over; clearing the pointer leaves inputs_ with no claim to it.
    if (inputs_.trailing)
        row->addWidget(std::exchange(inputs_.trailing, nullptr));
    row->addStretch(1);

    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The strip shows the surface it sits on; a narrow chart scrolls it on a
    // thin bar below the row rather than over it.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                                       "QScrollBar:horizontal { height: %1px; background: transparent; margin: 0; }"
                                       "QScrollBar::handle:horizontal { background: %2;"
                                       " border-radius: 2px; min-width: 24px; }"
                                       "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal"
                                       " { width: 0; }"
                                       "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal"
                                       " { background: transparent; }")
                            .arg(scrollBarHeight)
                            .arg(QColor::fromRgba(kitRoleColors(Brightness::dark).thinScrollHandle).name(QColor::HexArgb)));
    // The scroll area takes over row_, which has no parent until here. It is handed over after its
    // layout is filled, as QScrollArea asks for a widget that already has its layout.
    area->setWidget(row_);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

QSize FinancialChartIndicatorTools::sizeHint() const
{
    return {row_->sizeHint().width(), row_->sizeHint().height()};
}

void FinancialChartIndicatorTools::setSettings(FinancialChartSettings settings, std::optional<QString> timeframe)
{
    inputs_.chart.settings = std::move(settings);
    inputs_.chart.timeframe = std::move(timeframe);
    shortcuts_->setSettings(inputs_.chart.settings, inputs_.chart.timeframe);
    refresh();
}

void FinancialChartIndicatorTools::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void FinancialChartIndicatorTools::hand(FinancialChartSettings settings)
{
    // Without a change function a press does nothing.
    if (inputs_.chart.onChanged)
        inputs_.chart.onChanged(std::move(settings));
}

void FinancialChartIndicatorTools::refresh()
{
    grid_->setTone(inputs_.chart.settings.gridEnabled() ? ChartIconButton::Tone::text : ChartIconButton::Tone::muted);
    // Looked up at each refresh so that a language change replaces the text.
    grid_->setToolTip(fullDesktopText(QStringLiteral("显示网格线")));
    const bool volume = inputs_.chart.settings.indicators().contains(FinancialSubIndicator::volume);
    volume_->setTone(volume ? ChartIconButton::Tone::text : ChartIconButton::Tone::muted);
    volume_->setToolTip(fullDesktopText(QStringLiteral("成交量")));
    // A row 34 high gives 40: 4 for the scroll bar and 2 to spare. The room is kept even while no
    // bar shows, so a bar that comes or goes does not change the strip's height.
    setFixedHeight(row_->sizeHint().height() + scrollBarHeight + 2);
}

} // namespace tavrin
