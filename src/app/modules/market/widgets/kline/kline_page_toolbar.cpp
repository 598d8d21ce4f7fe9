/*
 * Builds a chart toolbar whose clicks write to the shared KLineLogic and whose look is read back
 * from it. A click on the line, grid or VOL button flips a flag there, MA and BOLL go through
 * pressKlineOverlay(), and the last two buttons call the owner's callbacks. The buttons keep no
 * state of their own: subscriptions to the controller's fields call refresh(), which redraws
 * everything from the current values. A style change takes the same path.
 */
#include "app/modules/market/widgets/kline/kline_page_toolbar.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/controllers/kline_chart_controls.h"
#include "app/modules/market/widgets/kline/kline_control_button.h"
#include "app/modules/market/widgets/kline/kline_drawing_tools.h"
#include "app/modules/market/widgets/kline/kline_text_button.h"
#include "app/modules/market/widgets/kline/kline_view_support.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>

namespace tavrin {

KlinePageToolbar::KlinePageToolbar(std::shared_ptr<KLineLogic> logic, bool showVol, QWidget *parent)
    : QWidget(parent), logic_(std::move(logic))
{
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(4);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row takes the viewport's width when there is room and keeps its minimum width when there
    // is not, so the buttons scroll instead of being squeezed.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(6);

    line_ = new KlineControlButton(Icon::klineLineChart, row);
    line_->setObjectName(QStringLiteral("kline-page-line"));
    grid_ = new KlineControlButton(Icon::klineBarChart, row);
    grid_->setObjectName(QStringLiteral("kline-page-grid"));
    ma_ = new KlineTextButton(QStringLiteral("MA"), row);
    ma_->setObjectName(QStringLiteral("kline-page-ma"));
    boll_ = new KlineTextButton(QStringLiteral("BOLL"), row);
    boll_->setObjectName(QStringLiteral("kline-page-boll"));
    for (QWidget *view : std::initializer_list<QWidget *>{line_, grid_, ma_, boll_})
        items->addWidget(view);
    // vol_ stays null without showVol, so code that touches it later has to check it first, as
    // refresh() does.
    if (showVol) {
        vol_ = new KlineTextButton(QStringLiteral("VOL"), row);
        vol_->setObjectName(QStringLiteral("kline-page-vol"));
        items->addWidget(vol_);
        connect(vol_, &QAbstractButton::clicked, this, [this] { logic_->setVolHidden(!logic_->volHidden().value()); });
    }
    drawing_ = new KlineDrawingTools(logic_, row);
    items->addWidget(drawing_);
    items->addStretch(1);
    scroll->setWidget(row);
    // Measured before the first refresh() hides buttons, so the height allows for all of them.
    scroll->setFixedHeight(row->sizeHint().height());
    line->addWidget(scroll, 1);

    settings_ = KlineControlButton::settingsButton(this);
    fullScreen_ = KlineControlButton::fullScreenButton(this);
    line->addWidget(settings_);
    line->addWidget(fullScreen_);

    connect(line_, &QAbstractButton::clicked, this, [this] { logic_->setIsLine(!logic_->isLine().value()); });
    connect(grid_, &QAbstractButton::clicked, this, [this] { logic_->setHideGrid(!logic_->hideGrid().value()); });
    connect(ma_, &QAbstractButton::clicked, this, [this] { pressKlineOverlay(*logic_, MainState::MA); });
    connect(boll_, &QAbstractButton::clicked, this, [this] { pressKlineOverlay(*logic_, MainState::BOLL); });
    connect(settings_, &QAbstractButton::clicked, this, [this] {
        // An empty std::function throws when called, hence the check. It is read at the click, so
        // the owner may set it after construction.
        if (onSettings)
            onSettings();
    });
    connect(fullScreen_, &QAbstractButton::clicked, this, [this] {
        if (onFullScreen)
            onFullScreen();
    });

    // These are the fields refresh() reads, plus the period; isRT() is the one input that is not
    // followed by itself. A new input to refresh() belongs in this list, or the buttons will not
    // follow it.
    followAll(subscriptions_, [this](const auto &) { refresh(); }, logic_->period(), logic_->isLine(), logic_->hideGrid(),
              logic_->showMA(), logic_->showBoll(), logic_->volHidden());
    // Gives the buttons their first glyphs and visibility; it needs all of them built.
    refresh();
}

KlinePageToolbar::~KlinePageToolbar() = default;

// Sets every button from the controller, so it can run at any time and in any order with the
// clicks. In real time the line switch, MA and BOLL are hidden while the grid button stays.
void KlinePageToolbar::refresh()
{
    const bool realTime = logic_->isRT();
    const bool lineMode = logic_->isLine().value();
    line_->setVisible(!realTime);
    // The glyph shows the mode a click leads to: in line mode it is the candlestick.
    line_->setGlyph(lineMode ? Icon::klineCandlestick : Icon::klineLineChart);
    line_->setLook(KlineControlButton::plain(this, 18));
    grid_->setGlyph(logic_->hideGrid().value() ? Icon::klineMonthGrid : Icon::klineBarChart);
    grid_->setLook(KlineControlButton::plain(this, 18));
    // The overlay buttons need candles: with isLine on they hide, though their active state is
    // still kept up to date.
    const bool overlays = !realTime && !lineMode;
    ma_->setVisible(overlays);
    ma_->setActive(logic_->showMA().value());
    boll_->setVisible(overlays);
    boll_->setActive(logic_->showBoll().value());
    if (vol_)
        vol_->setActive(logic_->volHidden().value());
    settings_->setLook(KlineControlButton::plain(this, 18));
    fullScreen_->setLook(KlineControlButton::plain(this, 15));
}

void KlinePageToolbar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The looks are worked out from this widget when refresh() runs, so a new style needs another
    // run.
    if (event->type() == QEvent::StyleChange)
        refresh();
}

} // namespace tavrin
