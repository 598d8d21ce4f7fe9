/*
 * Builds the positions window frame and the panels for account funds, floating profit, market
 * choice and the position list, which draw from one shared workspace state. A panel is a stack of
 * a status view and its content; refresh() first settles which of the two shows, then fills the
 * content from the state. Input goes the other way: a market click, search text, the refresh
 * button and a retry call the state. The constructors subscribe to no change of the state, so
 * refresh() has to be called after one. Content must be handed over with setContent before the
 * first refresh().
 */
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_status_view.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

const QString dash = QStringLiteral("\u2014");

QColor titleBar(const QWidget *context)
{
    return FullDesktopPalette::panel(context);
}

// A missing or zero profit takes the plain text colour, so only a real gain or loss is coloured by
// direction.
QColor pnlColor(const std::optional<Decimal> &value, const QWidget *context)
{
    if (!value || value->isZero())
        return TradeDeskPalette::text(context);
    return TradeDeskPalette::direction(value->sign() > 0, context);
}

// A position without an order id, or with an empty one, is keyed by its place in the list: the
// third one gets "#2". Such a key holds only for the list it was made from, since a position that
// moves gets another.
QString keyOf(const OrderItemDTO &position, qsizetype index)
{
    const QString id = position.orderId ? position.orderId->text() : QString();
    return id.isEmpty() ? QStringLiteral("#") + QString::number(index) : id;
}

QString countText(const std::optional<int> &count) { return count ? QString::number(*count) : dash; }

// One market of the selector: its icon, label and count.
class MarketOption : public QAbstractButton {
public:
    // An empty market stands for all markets together, which also decides the object name and the
    // icon.
    MarketOption(std::optional<qint64> market, QWidget *parent) : QAbstractButton(parent), market_(market)
    {
        setObjectName(QStringLiteral("assets-position-market-") + (market ? QString::number(*market) : QStringLiteral("all")));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(34);
        setCheckable(true);
    }
    void setCount(QString count)
    {
        count_ = std::move(count);
        update();
    }
    const std::optional<qint64> &market() const noexcept { return market_; }
    QString count() const { return count_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = TradeDeskPalette::accent(this);
        if (isChecked()) {
            QColor tint = accent;
            tint.setAlphaF(0.15);
            painter.setPen(Qt::NoPen);
            painter.setBrush(tint);
            painter.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 5, 5);
        }
        const QColor iconInk = isChecked() ? accent : TradeDeskPalette::muted(this);
        paintBoxIcon(painter, QRectF(12, height() / 2.0 - 7, 14, 14), market_ ? Icon::assetsCircle : Icon::assetsGrid,
                     iconInk);
        const QFont countFont = chromeFont(12);
        // The count is measured before the label, because the label gets only the width that the
        // count leaves over.
        const int countWidth = QFontMetrics(countFont).horizontalAdvance(count_) + 4;
        painter.setFont(countFont);
        painter.setPen(TradeDeskPalette::muted(this));
        painter.drawText(QRect(width() - 12 - countWidth, 0, countWidth, height()), Qt::AlignRight | Qt::AlignVCenter, count_);
        const QFont font = chromeFont(13, isChecked() ? QFont::DemiBold : QFont::Normal);
        painter.setFont(font);
        painter.setPen(isChecked() ? accent : TradeDeskPalette::text(this));
        // The 16 is the count's right margin of 12 and a gap of 4. In an option 200 wide with a
        // countWidth of 20, the count spans 168 to 188 and the label 34 to 164; a longer label is
        // elided.
        const QRect label(34, 0, width() - 34 - 16 - countWidth, height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(fullDesktopText(AssetsPositionTexts::marketLabel(market_)),
                                                       Qt::ElideRight, label.width()));
    }

private:
    std::optional<qint64> market_;
    QString count_;
};

} // namespace

// A tile's figure, semi-bold, as large as fits its width up to its largest
// size: a big balance shrinks whole instead of losing its last digits.
class AssetsFittedValue : public ChromeLabel {
public:
    explicit AssetsFittedValue(QWidget *parent) : ChromeLabel(QString(), fullSize, &TradeDeskPalette::text, parent)
    {
        setWeight(QFont::DemiBold);
        setTranslated(false);
    }

    void setValue(QString text)
    {
        // The text goes in first, because fit() measures source().
        setSource(std::move(text));
        fit();
    }

    void setLargest(double pixelSize)
    {
        largest_ = pixelSize;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        ChromeLabel::resizeEvent(event);
        // The size depends on the width, so each new width needs a new fit; a figure set before
        // the tile has its place is corrected here.
        fit();
    }

private:
    void fit() { setPixelSize(AssetsPositionsAccountPanel::fittedValueSize(source(), largest_, width())); }

    static constexpr double fullSize = 20;
    double largest_ = fullSize;
};

// Takes over the content: it is reparented to the window, which then deletes it with its other
// children, and it fills all the height below the title bar.
AssetsPositionsWindow::AssetsPositionsWindow(QString title, QWidget *content, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("assets-positions-window"));
    // Its paint covers it whole: a view inside that repaints (a key in the
    // search) paints none of the workspace's widgets under the window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(titleHeight);
    auto *row = new QHBoxLayout(bar);
    // The bottom margin of 1 leaves the bar's last pixel row free for the separator that
    // paintEvent draws there.
    row->setContentsMargins(12, 0, 80, 1);
    title_ = new ChromeLabel(std::move(title), 13, &TradeDeskPalette::text, bar);
    title_->setWeight(QFont::DemiBold);
    row->addWidget(title_, 1);
    column->addWidget(bar);
    content->setParent(this);
    column->addWidget(content, 1);
}

void AssetsPositionsWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // This fill has to cover the whole rect, since an opaque widget gets no background from Qt.
    // The title strip and its line are then drawn over it, so the order matters.
    painter.fillRect(rect(), TradeDeskPalette::panel(this));
    painter.fillRect(QRect(0, 0, width(), titleHeight), titleBar(this));
    painter.fillRect(QRect(0, titleHeight - 1, width(), 1), TradeDeskPalette::line(this));
}

// The status view is added first and so is the current page until showContent() is called. The
// state is held by reference and must outlive the panel.
AssetsPositionsPanel::AssetsPositionsPanel(AssetsPositionsWorkspaceState &state, QWidget *parent)
    : QWidget(parent), state_(state)
{
    pages_ = new QStackedLayout(this);
    status_ = new AssetsStatusView(this);
    pages_->addWidget(status_);
}

// Adding a page does not switch to it: the status view stays in front until a refresh calls
// showContent(). Call this once, before the first refresh().
void AssetsPositionsPanel::setContent(QWidget *content)
{
    content_ = content;
    pages_->addWidget(content);
}

bool AssetsPositionsPanel::showsContent() const { return content_ && pages_->currentWidget() == content_; }

void AssetsPositionsPanel::showContent() { pages_->setCurrentWidget(content_); }

// Returns true without touching the pages, so the caller decides what to show. On false the
// message is already in front and the caller should leave its content alone.
bool AssetsPositionsPanel::connectedOrMessage()
{
    if (state_.connected())
        return true;
    status_->showMessage(QStringLiteral("未连接交易账户"));
    pages_->setCurrentWidget(status_);
    return false;
}

// Gate for the panels that show wallet figures: true means that the content page is in front and
// may be filled, false that a status page is shown instead. The connection is checked first, as
// its message takes precedence over any state of the wallet.
bool AssetsPositionsPanel::walletStateOrMessage()
{
    if (!connectedOrMessage())
        return false;
    // The spinner shows only while there is no wallet yet. During a later reload the held figures
    // stay on screen, so the panel does not flicker with each refresh.
    if (state_.walletLoading() && !state_.wallet()) {
        status_->showSpinner();
    } else if (state_.walletError()) {
        // An error replaces the content even when an older wallet is held. Its retry action starts
        // the same reload as the refresh button.
        status_->showMessage(*state_.walletError(), [this] { state_.startReload(); });
    } else {
        showContent();
        return true;
    }
    pages_->setCurrentWidget(status_);
    return false;
}

// The click handler keeps a reference to the state, so the state must outlive the button. The
// parent also supplies the palette for the icon. The button is never disabled here; the owning
// panel does that in its refresh() while a load runs.
QToolButton *assetsPositionsRefreshButton(AssetsPositionsWorkspaceState &state, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("assets-positions-refresh"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(fullDesktopText(QStringLiteral("刷新持仓")));
    button->setIcon(sharpBoxIcon(Icon::assetsRefresh, TradeDeskPalette::accent(parent), 16));
    button->setIconSize(QSize(16, 16));
    QObject::connect(button, &QToolButton::clicked, parent, [&state] { state.startReload(); });
    return button;
}

// Hands the badge back through its pointer at all times, but writes refreshButton only when
// refresh is true. A caller that passes false must therefore initialise its own pointer and not
// rely on it afterwards.
QWidget *assetsAccountHeading(AssetsPositionsWorkspaceState &state, const QString &title, bool refresh,
                              ChromeLabel **badge, QToolButton **refreshButton, QWidget *parent)
{
    auto *heading = new QWidget(parent);
    auto *row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    *badge = new ChromeLabel(QString(), 12, &TradeDeskPalette::text, heading);
    (*badge)->setObjectName(QStringLiteral("assets-positions-badge"));
    (*badge)->setWeight(QFont::DemiBold);
    (*badge)->setTranslated(false);
    (*badge)->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 4px; padding: 1px 6px;")
                                .arg(TradeDeskPalette::line(parent).name()));
    row->addWidget(*badge);
    auto *label = new ChromeLabel(title, 12, &TradeDeskPalette::muted, heading);
    row->addWidget(label, 1);
    if (refresh) {
        *refreshButton = assetsPositionsRefreshButton(state, heading);
        row->addWidget(*refreshButton);
    }
    return heading;
}

// The heading and tiles stand in no layout: placeTiles() sets their geometry by hand, which lets
// it switch between a roomy and a compact form. Only the inside of a tile, its name above its
// value, is a layout.
AssetsPositionsAccountPanel::AssetsPositionsAccountPanel(AssetsPositionsWorkspaceState &state, QWidget *parent)
    : AssetsPositionsPanel(state, parent)
{
    setObjectName(QStringLiteral("assets-positions-account"));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    area_ = new QWidget;
    // The scroll area takes ownership of the widget here and turns its background filling on, so
    // the flag below has to be cleared after this call and not before.
    scroll->setWidget(area_);
    // The area fills what it holds with the window's colour: the panel shows through instead.
    area_->setAutoFillBackground(false);
    QWidget *heading = assetsAccountHeading(state, QStringLiteral("交易账户"), true, &badge_, &refresh_, area_);
    heading->setObjectName(QStringLiteral("assets-positions-account-heading"));
    // The order of these labels is the order of the figures array in refresh(), matched by index
    // alone. A label added or moved here needs the same change there, and tileCount must agree
    // with the number of tiles.
    for (const char16_t *label : {u"账户余额", u"账户净值", u"可用资金", u"占用保证金", u"冻结资金"}) {
        auto *tile = new QWidget(area_);
        tile->setObjectName(QStringLiteral("assets-account-tile-") + QString::fromUtf16(label));
        // placeTiles() casts the tile's layout back to QVBoxLayout to change its spacing, so the
        // type of layout must stay the same.
        auto *column = new QVBoxLayout(tile);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto *name = new ChromeLabel(QString::fromUtf16(label), 12, &TradeDeskPalette::muted, tile);
        column->addWidget(name);
        auto *value = new AssetsFittedValue(tile);
        column->addWidget(value);
        tiles_ << tile;
        labels_ << name;
        values_ << value;
    }
    setContent(scroll);
    refresh();
}

// Five across from a width of 760, three from 500, otherwise two: 759 gives three and 499 gives
// two.
int AssetsPositionsAccountPanel::tilesPerRow(int width)
{
    if (width >= 760)
        return 5;
    return width >= 500 ? 3 : 2;
}

int AssetsPositionsAccountPanel::tileWidth(int width)
{
    const int perRow = tilesPerRow(width);
    // The side margins and the gaps between tiles come off before the division, and the
    // whole-number division drops any leftover pixels at the right. A panel narrower than its
    // margins gives 0 and not a negative width.
    return std::max(0, (width - 2 * margin - spacing * (perRow - 1)) / perRow);
}

// A pure function of the size, apart from any widget. It takes the full form if all rows fit the
// height and the compact form otherwise; even the compact form may reach beyond the height, and
// the caller then lets the area scroll.
AssetsPositionsAccountPanel::TileLayout AssetsPositionsAccountPanel::tileLayout(int width, int height)
{
    struct Form {
        int top, headingHeight, tilesTop, tileHeight, bottom;
    };
    constexpr Form full{12, 26, 52, 52, 12};
    constexpr Form compact{6, 24, 36, 42, 6};
    const int perRow = tilesPerRow(width);
    // Rounds up, so that a partly filled row counts: five tiles at three per row make (5 + 2) / 3
    // = 2 rows.
    const int rows = (tileCount + perRow - 1) / perRow;
    const auto reach = [rows](const Form &form) {
        return form.tilesTop + rows * form.tileHeight + (rows - 1) * rowSpacing + form.bottom;
    };
    TileLayout layout;
    // With five tiles in one row the full form reaches 52 + 52 + 12 = 116. A height of 116 keeps
    // it, while 115 picks the compact form, which reaches 36 + 42 + 6 = 84.
    layout.compact = reach(full) > height;
    const Form &form = layout.compact ? compact : full;
    layout.heading = QRect(margin, form.top, std::max(0, width - 2 * margin), form.headingHeight);
    const int tile = tileWidth(width);
    for (int i = 0; i < tileCount; ++i) {
        // The remainder gives the column and the quotient the row: at three per row, tile 4 lands
        // in column 1 of row 1, both counted from 0.
        layout.tiles << QRect(margin + (i % perRow) * (tile + spacing),
                              form.tilesTop + (i / perRow) * (form.tileHeight + rowSpacing), tile, form.tileHeight);
    }
    layout.height = reach(form);
    return layout;
}

// Finds the font size at which the text fits the width, trying few sizes because each try measures
// the text in a new font. The result never exceeds largest. At smallestValueSize the search stops,
// so a very long text may still be wider than the width.
double AssetsPositionsAccountPanel::fittedValueSize(const QString &text, double largest, int width)
{
    const auto advance = [&text](double size) {
        return QFontMetricsF(chromeFont(size, QFont::DemiBold)).horizontalAdvance(text);
    };
    const double widest = advance(largest);
    if (widest <= width)
        return largest;
    // A widget that has no width yet gets the smallest size, which also keeps the estimate below
    // from working with a zero or negative width.
    if (width <= 0)
        return smallestValueSize;
    // A text's advance grows about as its size: start from the share of the
    // width it takes, then step to the largest size that fits.
    double size = std::clamp(std::floor(largest * width / widest), smallestValueSize, largest - 1);
    // The two loops correct the estimate in either direction: first down until the text fits, then
    // up while the next size still fits. The second stops short of largest, which is already ruled
    // out.
    while (size > smallestValueSize && advance(size) > width)
        --size;
    while (size + 1 < largest && advance(size + 1) <= width)
        ++size;
    return size;
}

void AssetsPositionsAccountPanel::placeTiles()
{
    // Before the scroll area has given its content a width, the panel's own width stands in.
    const int width = area_->width() > 0 ? area_->width() : this->width();
    const TileLayout layout = tileLayout(width, height());
    QWidget *heading = area_->findChild<QWidget *>(QStringLiteral("assets-positions-account-heading"));
    heading->setGeometry(layout.heading);
    // Fonts and spacing change only when the form changes, so an ordinary resize just moves the
    // tiles. The new largest size is set before the geometry, and a tile's change of width then
    // fits its value again.
    if (layout.compact != compact_) {
        compact_ = layout.compact;
        for (int i = 0; i < tiles_.size(); ++i) {
            labels_.at(i)->setPixelSize(compact_ ? 11 : 12);
            values_.at(i)->setLargest(compact_ ? 16 : 20);
            static_cast<QVBoxLayout *>(tiles_.at(i)->layout())->setSpacing(compact_ ? 2 : 4);
        }
    }
    for (int i = 0; i < tiles_.size(); ++i)
        tiles_.at(i)->setGeometry(layout.tiles.at(i));
    // The scroll area stretches its content to the viewport, so only a minimum height above the
    // viewport's makes it scroll.
    area_->setMinimumHeight(layout.height);
}

void AssetsPositionsAccountPanel::resizeEvent(QResizeEvent *event)
{
    AssetsPositionsPanel::resizeEvent(event);
    placeTiles();
}

// The badge and the refresh button are updated before the wallet is checked, so they are current
// even when a status page ends the refresh early.
void AssetsPositionsAccountPanel::refresh()
{
    badge_->setSource(state_.accountLabel());
    if (refresh_)
        refresh_->setEnabled(!state_.positionsLoading() && !state_.walletLoading());
    if (!walletStateOrMessage())
        return;
    const AssetsAccountSummary summary = state_.accountSummary();
    // One figure for each tile, in the order in which the constructor made them.
    const std::optional<Decimal> figures[] = {summary.balance, summary.equity, summary.available, summary.margin,
                                              summary.frozen};
    for (int i = 0; i < values_.size(); ++i)
        values_.at(i)->setValue(AssetsPositionTexts::money(figures[i]));
    // The tiles are placed again here because a refresh may come without any resize, as the first
    // one in the constructor does.
    placeTiles();
}

// Gives the texts as set, in tile order, whatever size they are drawn at.
QStringList AssetsPositionsAccountPanel::values() const
{
    QStringList texts;
    for (const AssetsFittedValue *value : values_)
        texts << value->source();
    return texts;
}

// The rectangles are relative to the scrolled area and not to the panel.
QList<QRect> AssetsPositionsAccountPanel::tileGeometries() const
{
    QList<QRect> rects;
    for (const QWidget *tile : tiles_)
        rects << tile->geometry();
    return rects;
}

AssetsPositionsPnlPanel::AssetsPositionsPnlPanel(AssetsPositionsWorkspaceState &state, QWidget *parent)
    : AssetsPositionsPanel(state, parent)
{
    setObjectName(QStringLiteral("assets-positions-pnl"));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(10);
    // The heading is built without a refresh button, so this pointer stays null and only fills the
    // parameter.
    QToolButton *none = nullptr;
    column->addWidget(assetsAccountHeading(state, QStringLiteral("当前账户"), false, &badge_, &none, content));
    profit_ = new ChromeNumber(26, Qt::AlignLeft | Qt::AlignVCenter, content);
    profit_->setWeight(QFont::Bold);
    profit_->setObjectName(QStringLiteral("assets-account-floating-pnl"));
    column->addWidget(profit_);
    auto *counters = new QHBoxLayout;
    counters->setSpacing(24);
    winners_ = new ChromeLabel(QString(), 12.5, &TradeDeskPalette::gain, content);
    winners_->setObjectName(QStringLiteral("assets-positions-winners"));
    // refresh() joins an already translated caption with a number, so the label must not look the
    // whole text up again.
    winners_->setTranslated(false);
    losers_ = new ChromeLabel(QString(), 12.5, &TradeDeskPalette::loss, content);
    losers_->setObjectName(QStringLiteral("assets-positions-losers"));
    losers_->setTranslated(false);
    counters->addWidget(winners_);
    counters->addWidget(losers_);
    counters->addStretch(1);
    column->addLayout(counters);
    column->addStretch(1);
    setContent(content);
    refresh();
}

// Missing counts show a dash, which keeps "not known" apart from a count of 0. The pair holds the
// winners first and the losers second.
void AssetsPositionsPnlPanel::refresh()
{
    badge_->setSource(state_.accountLabel());
    if (!walletStateOrMessage())
        return;
    const std::optional<Decimal> profit = state_.accountProfit();
    profit_->setValue(AssetsPositionTexts::signedMoney(profit), pnlColor(profit, this), QStringLiteral("account"));
    const std::optional<std::pair<int, int>> counts = state_.profitCounts();
    winners_->setSource(fullDesktopText(QStringLiteral("盈利持仓")) + QStringLiteral("  ")
                        + (counts ? QString::number(counts->first) : dash));
    losers_->setSource(fullDesktopText(QStringLiteral("亏损持仓")) + QStringLiteral("  ")
                       + (counts ? QString::number(counts->second) : dash));
}

QString AssetsPositionsPnlPanel::winners() const { return winners_->source(); }

QString AssetsPositionsPnlPanel::losers() const { return losers_->source(); }

AssetsPositionsMarketPanel::AssetsPositionsMarketPanel(AssetsPositionsWorkspaceState &state, QWidget *parent)
    : AssetsPositionsPanel(state, parent)
{
    setObjectName(QStringLiteral("assets-positions-markets"));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(6, 8, 6, 6);
    column->setSpacing(6);
    caption_ = new ChromeLabel(QString(), 12, &TradeDeskPalette::muted, content);
    caption_->setTranslated(false);
    caption_->setContentsMargins(8, 0, 0, 0);
    column->addWidget(caption_);
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *listHost = new QWidget;
    list_ = new QVBoxLayout(listHost);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(2);
    // The stretch at the end keeps the options at the top of a tall panel; refresh() inserts each
    // new option before it.
    list_->addStretch(1);
    scroll->setWidget(listHost);
    // As in the account panel, this has to follow setWidget(), which turns the filling on.
    listHost->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    setContent(content);
    refresh();
}

// Asks only for a connection and not for a wallet, since the options show nothing but markets and
// counts. The list of options is rebuilt only if the markets or their order changed; otherwise the
// present buttons are kept and updated.
void AssetsPositionsMarketPanel::refresh()
{
    if (!connectedOrMessage())
        return;
    showContent();
    caption_->setSource(state_.accountLabel());
    // The empty entry comes first, so the option for all markets is at the top and is there even
    // when the state names no market.
    QList<std::optional<qint64>> wanted{std::nullopt};
    for (const qint64 market : state_.markets())
        wanted << market;
    bool same = wanted.size() == options_.size();
    // The cast holds because nothing but a MarketOption is ever put into options_. The loop stops
    // at the first difference, and a different length skips it altogether.
    for (int i = 0; same && i < wanted.size(); ++i)
        same = static_cast<MarketOption *>(options_.at(i))->market() == wanted.at(i);
    if (!same) {
        // Deleting a button also takes it out of the layout, which leaves just the stretch. The
        // list must be cleared at once, as its pointers are dangling from here on.
        qDeleteAll(options_);
        options_.clear();
        for (const std::optional<qint64> &market : wanted) {
            auto *option = new MarketOption(market, list_->parentWidget());
            connect(option, &QAbstractButton::clicked, this, [this, market] { state_.setMarketFilter(market); });
            // The last item is the stretch, so count() - 1 places the option after the earlier
            // options and before the stretch.
            list_->insertWidget(list_->count() - 1, option);
            options_ << option;
        }
    }
    for (QAbstractButton *button : std::as_const(options_)) {
        auto *option = static_cast<MarketOption *>(button);
        // Runs for kept and new buttons alike, so the mark and the count follow the state in both
        // cases. A count that is not known shows a dash.
        option->setChecked(option->market() == state_.marketFilter());
        option->setCount(countText(state_.marketCount(option->market())));
    }
}

// Holds two stacks, one inside the other. The outer one of the base class hides everything when no
// account is connected; the inner one swaps only the table for a spinner or message, so the
// search, the refresh button and the footer stay usable during a load or an error.
AssetsPositionsListPanel::AssetsPositionsListPanel(AssetsPositionsWorkspaceState &state, QWidget *parent)
    : AssetsPositionsPanel(state, parent)
{
    setObjectName(QStringLiteral("assets-positions-list"));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *head = new QWidget(content);
    head->setFixedHeight(44);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    market_ = new ChromeLabel(QString(), 13, &TradeDeskPalette::text, head);
    market_->setObjectName(QStringLiteral("assets-positions-market-label"));
    row->addWidget(market_, 1);
    search_ = new AssetsSearchField(head);
    search_->setObjectName(QStringLiteral("assets-positions-search"));
    search_->setFixedHeight(28);
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索代码或名称")));
    // The text goes only to the state; the table takes the search from there at the next
    // refresh().
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) { state_.setSearchText(text); });
    row->addWidget(search_);
    refresh_ = assetsPositionsRefreshButton(state, head);
    row->addWidget(refresh_);
    column->addWidget(head);
    auto *bodyHost = new QWidget(content);
    bodyPages_ = new QStackedLayout(bodyHost);
    body_ = new AssetsStatusView(bodyHost);
    body_->setObjectName(QStringLiteral("assets-positions-body"));
    bodyPages_->addWidget(body_);
    table_ = new AssetsPositionsTable(bodyHost);
    bodyPages_->addWidget(table_);
    connect(table_, &AssetsPositionsTable::actionRequested, this, &AssetsPositionsListPanel::actionRequested);
    column->addWidget(bodyHost, 1);
    footer_ = new ChromeLabel(QString(), 12, &TradeDeskPalette::muted, content);
    footer_->setObjectName(QStringLiteral("assets-positions-footer"));
    footer_->setTranslated(false);
    footer_->setContentsMargins(12, 6, 12, 6);
    column->addWidget(footer_);
    setContent(content);
    // Both calls need the widgets above to exist. restyle() gives the search field its icon and
    // colours, which are set nowhere else.
    restyle();
    refresh();
}

// Colours and translated texts are fixed values once set on a widget, so they are set again here
// after a change of style or language. The style sheet goes on the field and not on the panel, so
// that setting it does not send the panel another StyleChange.
void AssetsPositionsListPanel::restyle()
{
    search_->setIcon(sharpBoxIcon(Icon::assetsSearch, TradeDeskPalette::muted(this), 14));
    // The window's ground, which the field's corners show.
    search_->setGround(TradeDeskPalette::panel(this));
    refresh_->setIcon(sharpBoxIcon(Icon::assetsRefresh, TradeDeskPalette::accent(this), 16));
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索代码或名称")));
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 4px; color: %3;"
                                         " font-size: 12px; padding: 0 4px; }")
                               .arg(FullDesktopPalette::raised(this).name(),
                                    TradeDeskPalette::line(this).name(), TradeDeskPalette::text(this).name()));
}

void AssetsPositionsListPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) {
        restyle();
        // The rows' texts are in the language of when they were built.
        rowsBuiltAt_.reset();
        refresh();
    }
    AssetsPositionsPanel::changeEvent(event);
}

void AssetsPositionsListPanel::resizeEvent(QResizeEvent *event)
{
    AssetsPositionsPanel::resizeEvent(event);
    // The field takes 45% of the panel up to 180 pixels: 135 at a width of 300, and 180 from a
    // width of 400 on.
    search_->setFixedWidth(std::min(180, int(width() * 0.45)));
}

// Both stacks have to agree: the table may be the inner stack's current page while the outer one
// shows the message for a missing connection.
bool AssetsPositionsListPanel::showsTable() const { return showsContent() && bodyPages_->currentWidget() == table_; }

QString AssetsPositionsListPanel::footer() const { return footer_->source(); }

QString AssetsPositionsListPanel::marketLabel() const { return market_->source(); }

// Works from the outside in: connection, heading, rows, footer, and last the page of the inner
// stack. Loading takes precedence over an error, and an error over an empty list. While either
// holds, the table keeps its old rows unseen.
void AssetsPositionsListPanel::refresh()
{
    refresh_->setEnabled(!state_.positionsLoading() && !state_.walletLoading());
    if (!connectedOrMessage())
        return;
    showContent();
    market_->setSource(AssetsPositionTexts::marketLabel(state_.marketFilter()));
    const bool counting = !state_.positionsLoading() && !state_.positionsError();
    if (counting) {
        // The table holds a row for every position, built when what the
        // rows show changes; the filter and the search only choose which
        // show, and what shows is what the footer counts.
        if (rowsBuiltAt_ != state_.rowsRevision()) {
            const QList<OrderItemDTO> &all = state_.positions();
            std::vector<AssetsPositionRow> rows;
            rows.reserve(std::size_t(all.size()));
            for (qsizetype at = 0; at < all.size(); ++at)
                rows.push_back(AssetsPositionRow::of(state_, all.at(at), keyOf(all.at(at), at)));
            rowsBuiltAt_ = state_.rowsRevision();
            table_->setRows(std::move(rows));
        }
        // Set at each refresh, even with unchanged rows, because the market and the search may
        // have changed. The folded search text is captured once, which saves folding it again for
        // every row.
        table_->setFilter([this, search = state_.foldedSearch()](const AssetsPositionRow &row) {
            return state_.passes(*row.position, search, row.foldedTicker, row.foldedName);
        });
    }
    // Read after setFilter(), so that it counts the rows that pass and not all that are held.
    const int shown = counting ? table_->rows().rowCount() : 0;
    footer_->setSource(fullDesktopText(QStringLiteral("持仓笔数")) + QStringLiteral(": ")
                       + (counting ? QString::number(shown) : dash) + QStringLiteral("  ·  ")
                       + (state_.connected() ? state_.accountLabel() : dash));
    if (state_.positionsLoading()) {
        body_->showSpinner();
        bodyPages_->setCurrentWidget(body_);
        return;
    }
    if (state_.positionsError()) {
        body_->showMessage(*state_.positionsError(), [this] { state_.startReload(); });
        bodyPages_->setCurrentWidget(body_);
        return;
    }
    if (shown == 0) {
        // A search of nothing but spaces counts as no search, so the message then speaks of the
        // market and not of a missing match.
        body_->showMessage(state_.searchText().trimmed().isEmpty() ? QStringLiteral("该市场暂无持仓")
                                                                   : QStringLiteral("没有匹配的持仓"));
        bodyPages_->setCurrentWidget(body_);
        return;
    }
    bodyPages_->setCurrentWidget(table_);
}

// Replaces the one row that a new profit concerns, without building the other rows or touching the
// footer. An id with no row is ignored.
void AssetsPositionsListPanel::refreshProfit(const QString &orderId)
{
    // Hidden rows follow too: a search that brings one back shows it as it is.
    const AssetsPositionRow *held = table_->allRows().find(orderId);
    if (!held)
        return;
    table_->updateRow(held->withProfit(state_));
}

} // namespace tavrin
