/*
 * Shows an account's assets as a ring with a legend, either split by funds or by market positions.
 * New inputs, a changed mode and a style or language change all end in rebuild(), which recomputes
 * view_ from inputs_, discards the old body and puts a new one in bodyLayout_. The chart and the
 * legend rows hold a reference to the panel: they read its selection when they paint and send
 * pointer events back to it. A selection change takes the lighter path through selectionChanged(),
 * which repaints the existing widgets and builds nothing.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_distribution.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/assets_role_colors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace tavrin {

namespace {

constexpr int kWideBody = 320;

// The body: the chart beside the legend from 320 px on, else above it.
class DistributionBody : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // Runs at each resize, so a 320 px wide body puts chart and legend side by side and a 319
        // px one stacks them. The cast yields null while no layout is installed, and the step is
        // then skipped.
        if (auto *box = qobject_cast<QBoxLayout *>(layout()))
            box->setDirection(width() >= kWideBody ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        QWidget::resizeEvent(event);
    }
};

} // namespace

// The view is held by reference and has to outlive the painter; the palette, key and track colour
// are held by value. AllocationChart uses the painter as a temporary within one paint event.
AllocationPainter::AllocationPainter(const AssetAllocationView &view, QList<QColor> palette,
                                     std::optional<QString> selectedKey, QColor track)
    : view_(view), palette_(std::move(palette)), selectedKey_(std::move(selectedKey)), track_(std::move(track))
{
}

void AllocationPainter::paint(QPainter &painter, const QSizeF &area) const
{
    const double radius = AssetAllocationView::ringRadius(area);
    const double width = AssetAllocationView::ringWidth(area);
    const QPointF centre(area.width() / 2, area.height() / 2);
    // This square bounds the middle of the stroke, not its outer edge: the pen spreads half its
    // width to either side. With a radius of 40 and a width of 10 the colour covers 35 to 45 from
    // the centre.
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The full track goes down first, so it shows wherever no arc covers it, and it is the whole
    // picture when the shares are not valid. Flat caps matter for the arcs below as well: other
    // caps would extend each arc past its ends into its neighbours.
    painter.setPen(QPen(track_, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(ring);
    if (!view_.sharesValid())
        return;
    // Qt counts sixteenths of a degree anticlockwise from three o'clock.
    double start = 90;
    // The colour follows the entry's index, counted also for entries too small to draw. The legend
    // in rebuild() uses the same index modulo the same palette, so skipping an entry in the count
    // would give arcs and rows different colours.
    for (qsizetype i = 0; i < view_.entries().size(); ++i) {
        const AssetAllocationEntry &entry = view_.entries().at(i);
        // The view gives the sweep in radians. A quarter share is pi/2, thus 90 degrees: the first
        // arc starts at 90 * 16 = 1440 and spans -1440, the minus sign making it clockwise, and
        // the next one starts at 0.
        const double sweep = view_.sweep(entry) * 180 / std::numbers::pi;
        if (sweep > 0) {
            // The modulo needs a palette with at least one colour; with more entries than colours
            // the sequence starts again.
            QColor color = palette_.at(i % palette_.size());
            // Without a selected key no arc fades. A key that matches none of the entries fades
            // all of them to an alpha of 77 out of 255.
            if (selectedKey_ && *selectedKey_ != entry.key)
                color.setAlpha(77);
            painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
            painter.drawArc(ring, int(std::lround(start * 16)), -int(std::lround(sweep * 16)));
        }
        // The start is carried on as an unrounded double and rounded only for drawing, so rounding
        // errors do not add up around the ring.
        start -= sweep;
    }
}

namespace {

// The ring with the centre's label and amount.
class AllocationChart : public QWidget {
public:
    explicit AllocationChart(FullDesktopAssetsDistribution &owner, QWidget *parent) : QWidget(parent), owner_(owner)
    {
        setObjectName(QStringLiteral("assets-allocation-chart"));
        // Without tracking, Qt sends move events only while a button is held, and hovering would
        // select nothing.
        setMouseTracking(true);
        setMinimumSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const auto &view = owner_.view();
        // View, selection and colours are fetched at each paint instead of being stored in the
        // chart. That is why update() is enough after a selection change.
        AllocationPainter(view, FullDesktopAssetsDistribution::palette(this), owner_.selection().selectedKey(),
                          FullDesktopPalette::line(this))
            .paint(painter, QSizeF(size()));
        // The text box is a fixed share of the shorter side, centred in the widget. A chart of 200
        // by 160 has s = 160 and a box 76.8 wide and 64 high, starting at x = 61.6 and y = 48.
        const double s = std::min(width(), height());
        const QRectF box(width() / 2.0 - 0.24 * s, height() / 2.0 - 0.2 * s, 0.48 * s, 0.4 * s);
        QFont small = chromeFont(11);
        QFont bold = chromeFont(15, QFont::Bold);
        const QString label = owner_.centreLabel();
        const QString amount = owner_.centreAmount();
        // Scaled down to fit the box when too large.
        const double wide = std::max(QFontMetricsF(small).horizontalAdvance(label),
                                     QFontMetricsF(bold).horizontalAdvance(amount));
        const double tall = QFontMetricsF(small).height() + QFontMetricsF(bold).height();
        // The tighter of width and height decides, and 1.0 keeps the text from growing. Text 96 px
        // wide in a box of 76.8 gives 0.8, which takes a 15 px font to 12 and an 11 px font to 8.
        // The inner max avoids dividing by zero for empty text.
        const double scale = std::min({1.0, box.width() / std::max(1.0, wide), box.height() / std::max(1.0, tall)});
        if (scale < 1) {
            small.setPixelSize(std::max(1, int(small.pixelSize() * scale)));
            bold.setPixelSize(std::max(1, int(bold.pixelSize() * scale)));
        }
        // Measured again because the fonts may just have shrunk, and cutting to whole pixels means
        // the heights do not follow the scale exactly. The two lines are then centred as one
        // block.
        const double smallHeight = QFontMetricsF(small).height();
        const double boldHeight = QFontMetricsF(bold).height();
        const double top = box.center().y() - (smallHeight + boldHeight) / 2;
        painter.setFont(small);
        painter.setPen(TradeDeskPalette::muted(this));
        painter.drawText(QRectF(box.left(), top, box.width(), smallHeight), Qt::AlignCenter, label);
        painter.setFont(bold);
        painter.setPen(TradeDeskPalette::text(this));
        painter.drawText(QRectF(box.left(), top + smallHeight, box.width(), boldHeight), Qt::AlignCenter, amount);
    }
    void mouseMoveEvent(QMouseEvent *event) override { owner_.selectAt(event->position()); }
    // The release passes the toggle flag, while a plain move leaves it at false, so moving over a
    // segment and clicking it take different paths in the selection.
    void mouseReleaseEvent(QMouseEvent *event) override { owner_.selectAt(event->position(), true); }
    void leaveEvent(QEvent *) override { owner_.clearSelection(); }

private:
    FullDesktopAssetsDistribution &owner_;
};

// One legend row: the colour square, the label and the amount line.
class LegendRow : public QWidget {
public:
    // The row copies the key and the colour and keeps no reference to the entry, because the entry
    // belongs to view_, which rebuild() overwrites.
    LegendRow(FullDesktopAssetsDistribution &owner, const AssetAllocationEntry &entry, QColor color, QString line,
              QWidget *parent)
        : QWidget(parent), owner_(owner), key_(entry.key), color_(std::move(color))
    {
        setObjectName(QStringLiteral("assets-allocation-row-") + entry.key);
        setCursor(Qt::PointingHandCursor);
        // The currency's name comes from the server: shown as plain text.
        setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(line.toHtmlEscaped()));
        auto *column = new QVBoxLayout(this);
        // The left margin of 20 keeps the labels clear of the colour square, which paintEvent()
        // draws from x = 7 to 14.
        column->setContentsMargins(20, 3, 6, 3);
        column->setSpacing(1);
        auto *label = new ChromeLabel(entry.label, 11.5, &TradeDeskPalette::text, this);
        column->addWidget(label);
        auto *amount = new ChromeLabel(line, 10.5, &TradeDeskPalette::muted, this);
        amount->setObjectName(QStringLiteral("amount"));
        // The line is already put together from an amount, a currency and a share, so it is no
        // source text for the translation.
        amount->setTranslated(false);
        column->addWidget(amount);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (owner_.selection().selectedKey() == key_)
            painter.fillRect(rect(), FullDesktopPalette::selected(this));
        painter.fillRect(QRectF(7, 9, 7, 7), color_);
    }
    // Entering, leaving and clicking end in selectionChanged(), which only repaints. A rebuild
    // from here would discard the row while it is still handling its own event.
    void enterEvent(QEnterEvent *) override { owner_.selectRow(key_, false); }
    void leaveEvent(QEvent *) override { owner_.clearSelection(); }
    void mouseReleaseEvent(QMouseEvent *) override { owner_.selectRow(key_, true); }

private:
    FullDesktopAssetsDistribution &owner_;
    QString key_;
    QColor color_;
};

// A mode tab of the header.
class ModeTab : public QAbstractButton {
public:
    ModeTab(const QString &source, bool selected, QWidget *parent) : QAbstractButton(parent), selected_(selected)
    {
        // The button's text stays the untranslated source. sizeHint() and paintEvent() translate
        // it each time, so no translated copy has to be kept up to date.
        setText(source);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(24);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Measured in the demi-bold face even while the tab is unselected, so that selecting it
        // does not change the width it asks for and shift the header.
        return QSize(QFontMetrics(chromeFont(11.5, QFont::DemiBold)).horizontalAdvance(fullDesktopText(text())) + 16, 24);
    }
    // Far narrower than the hint, which lets a narrow header squeeze the tabs; paintEvent() then
    // elides the text to what is left after 4 px on each side.
    QSize minimumSizeHint() const override { return QSize(24, 24); }
    void setSelected(bool selected)
    {
        selected_ = selected;
        update();
    }
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (selected_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(FullDesktopPalette::selected(this));
            painter.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        const QFont font = chromeFont(11.5, selected_ ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(selected_ ? TradeDeskPalette::accent(this) : TradeDeskPalette::muted(this));
        const QString shown = QFontMetrics(font).elidedText(fullDesktopText(text()), Qt::ElideRight, width() - 8);
        painter.drawText(rect(), Qt::AlignCenter, shown);
    }

private:
    bool selected_;
};

} // namespace

// The ring and the legend both take their colours from here, with the context widget deciding
// between the dark and the light set.
QList<QColor> FullDesktopAssetsDistribution::palette(const QWidget *context)
{
    const AssetsRoleColors &roles =
        assetsRoleColors(FullDesktopPalette::isDark(context) ? Brightness::dark : Brightness::light);
    QList<QColor> list;
    for (const QRgb colour : roles.allocation)
        list.append(QColor::fromRgba(colour));
    return list;
}

FullDesktopAssetsDistribution::FullDesktopAssetsDistribution(AssetsDistributionInputs inputs,
                                                             Observable<bool> &marketMode, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), marketMode_(marketMode)
{
    setObjectName(QStringLiteral("assets.distribution"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 8);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    // The order is part of the contract: rebuild() takes index 1 of tabs_ for the market tab. Both
    // tabs start unselected and get their state from the rebuild at the end of the constructor.
    for (bool market : {false, true}) {
        auto *tab = new ModeTab(market ? QStringLiteral("市场分布") : QStringLiteral("资金分布"), false, this);
        tab->setObjectName(market ? QStringLiteral("assets-allocation-market") : QStringLiteral("assets-allocation-funds"));
        connect(tab, &QAbstractButton::clicked, this, [this, market] { setMarketMode(market); });
        header->addWidget(tab);
        tabs_.append(tab);
    }
    header->addStretch(1);
    currencyLabel_ = new ChromeLabel(inputs_.currency, 10.5, &TradeDeskPalette::muted, this);
    currencyLabel_->setTranslated(false);
    currencyLabel_->setObjectName(QStringLiteral("assets-allocation-currency"));
    header->addWidget(currencyLabel_);
    column->addLayout(header);
    bodyLayout_ = new QVBoxLayout;
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bodyLayout_, 1);
    // The mode is shared, so it can also change without a click on these tabs. The subscription
    // brings such a change here too.
    modeWatch_ = marketMode_.subscribe([this](bool) { rebuild(); });
    // Has to come last, since it uses the tabs and bodyLayout_ created above.
    rebuild();
}

FullDesktopAssetsDistribution::~FullDesktopAssetsDistribution() = default;

void FullDesktopAssetsDistribution::setInputs(AssetsDistributionInputs inputs)
{
    // Compared before inputs_ is overwritten, as the old currency is gone afterwards. The
    // selection lives in the panel and not in the rows, so its key survives the rebuild below when
    // the currency is the same.
    if (inputs.currency != inputs_.currency)
        selection_.clear();
    inputs_ = std::move(inputs);
    currencyLabel_->setSource(inputs_.currency);
    rebuild();
}

void FullDesktopAssetsDistribution::setMarketMode(bool market)
{
    // The tab and the cleared selection in one rebuild.
    selection_.clear();
    // Assigning a different mode reaches rebuild() through modeWatch_. Only an unchanged mode
    // needs the direct call, to show the cleared selection; calling it in both cases would build
    // the body twice.
    if (marketMode_() == market)
        rebuild();
    else
        marketMode_ = market;
}

QString FullDesktopAssetsDistribution::legendLine(const AssetAllocationEntry &entry) const
{
    return allocationMoney(entry.value) + QLatin1Char(' ') + inputs_.currency + QStringLiteral(" \u00B7 ")
           + view_.shareText(entry);
}

QStringList FullDesktopAssetsDistribution::legendLines() const
{
    QStringList lines;
    for (const AssetAllocationEntry &entry : view_.entries())
        lines << legendLine(entry);
    return lines;
}

QString FullDesktopAssetsDistribution::centreLabel() const
{
    // When the selection resolves to no entry of the current view, the line names the whole
    // breakdown: the used margin in market mode, the total net assets in funds mode.
    // centreAmount() makes the same choice, so label and amount belong together.
    if (const auto entry = selection_.selectedEntry(view_))
        return fullDesktopText(entry->label);
    return fullDesktopText(marketMode_() ? QStringLiteral("占用保证金") : QStringLiteral("总净资产"));
}

QString FullDesktopAssetsDistribution::centreAmount() const
{
    if (const auto entry = selection_.selectedEntry(view_))
        return allocationMoney(entry->value);
    return allocationMoney(view_.total());
}

void FullDesktopAssetsDistribution::selectAt(const QPointF &point, bool toggle)
{
    // The point is in the chart's own coordinates, which is why the chart's size goes along.
    // chart_ is null while the empty message shows, and the call then does nothing.
    if (chart_ && selection_.selectAt(view_, point, QSizeF(chart_->size()), toggle))
        selectionChanged();
}

void FullDesktopAssetsDistribution::selectRow(const QString &key, bool toggle)
{
    if (toggle)
        selection_.toggle(key);
    else
        selection_.select(key);
    selectionChanged();
}

void FullDesktopAssetsDistribution::clearSelection()
{
    // The pointer leaves the chart and the rows often with nothing selected; returning early saves
    // repainting all of them.
    if (!selection_.selectedKey())
        return;
    selection_.clear();
    selectionChanged();
}

void FullDesktopAssetsDistribution::selectionChanged()
{
    if (chart_)
        chart_->update();
    for (QWidget *row : rows_)
        row->update();
}

void FullDesktopAssetsDistribution::rebuild()
{
    const bool market = marketMode_();
    // The highlighted tab follows the mode.
    for (qsizetype i = 0; i < tabs_.size(); ++i)
        static_cast<ModeTab *>(tabs_.at(i))->setSelected((i == 1) == market);

    // The view is computed anew from inputs_ and the mode each time, so it has to be assigned
    // before the emptiness check and the legend below read it.
    view_ = AssetAllocationView(market ? marketAssetAllocation(inputs_.positions)
                                       : fundsAssetAllocation(inputs_.available, inputs_.usedMargin, inputs_.frozen));
    // The chart and the rows are children of the old body. Their pointers are dropped together
    // with it, or a later selectionChanged() would reach discarded widgets. On the first call
    // body_ is still null.
    discardAssetsView(body_);
    chart_ = nullptr;
    rows_.clear();
    // Only market mode has a message in place of the ring; funds mode goes on and at least draws
    // the track. An error wins even when positions are present, so the figures are not shown
    // beside a failed load.
    if (market && (inputs_.positionsError || view_.entries().isEmpty())) {
        body_ = new QWidget(this);
        auto *column = new QVBoxLayout(body_);
        column->addStretch(1);
        auto *text = new ChromeLabel(inputs_.positionsError.value_or(QStringLiteral("暂无市场持仓数据")), 12,
                                     &TradeDeskPalette::muted, body_);
        text->setObjectName(QStringLiteral("assets-allocation-empty"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        if (inputs_.positionsError) {
            auto *retry = new QPushButton(fullDesktopText(QStringLiteral("重试")), body_);
            retry->setObjectName(QStringLiteral("assets-allocation-retry"));
            retry->setFlat(true);
            retry->setCursor(Qt::PointingHandCursor);
            retry->setStyleSheet(TradeDeskPalette::colorRule(TradeDeskPalette::accent(this)));
            // The callback is looked up in inputs_ at the moment of the click, and an empty one
            // makes the click do nothing.
            connect(retry, &QPushButton::clicked, this, [this] {
                if (inputs_.onRetry)
                    inputs_.onRetry();
            });
            column->addWidget(retry, 0, Qt::AlignHCenter);
        }
        column->addStretch(1);
        bodyLayout_->addWidget(body_, 1);
        return;
    }
    body_ = new DistributionBody(this);
    // The direction is just a start value: DistributionBody sets the real one when it is resized.
    auto *split = new QBoxLayout(QBoxLayout::LeftToRight, body_);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(8);
    chart_ = new AllocationChart(*this, body_);
    split->addWidget(chart_, 1);
    // The rows keep their height in a short panel and scroll instead of squeezing into each other.
    auto *scroll = new QScrollArea(body_);
    scroll->setObjectName(QStringLiteral("assets-allocation-legend"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent, because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto *legend = new QWidget;
    auto *rows = new QVBoxLayout(legend);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    // This stretch and its twin after the loop centre the rows vertically when the area is taller
    // than the legend.
    rows->addStretch(1);
    const QList<QColor> colours = palette(this);
    for (qsizetype i = 0; i < view_.entries().size(); ++i) {
        const AssetAllocationEntry &entry = view_.entries().at(i);
        auto *row = new LegendRow(*this, entry, colours.at(i % colours.size()), legendLine(entry), legend);
        rows->addWidget(row);
        rows_.append(row);
    }
    rows->addStretch(1);
    scroll->setWidget(legend);
    // The area fills what it holds with the window's colour: the panel shows through instead.
    legend->setAutoFillBackground(false);
    split->addWidget(scroll, 1);
    bodyLayout_->addWidget(body_, 1);
}

void FullDesktopAssetsDistribution::changeEvent(QEvent *event)
{
    // Colours and texts such as the retry button's are fixed when the body is built, so a repaint
    // would leave them in the old style or language.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) {
        // Qt can deliver change events before the constructor has created the layout; rebuild()
        // would then add the body to a null layout.
        if (bodyLayout_)
            rebuild();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
