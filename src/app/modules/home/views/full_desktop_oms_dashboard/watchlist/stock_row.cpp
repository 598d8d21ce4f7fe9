#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/stock_row.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chart/full_desktop_instrument_icon.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/watchlist_columns.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/market_flash_settings.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/layout/row_text_space.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tavrin {

namespace {

constexpr int kRiseMs = 120;
constexpr int kFallMs = 600;
constexpr double kPeak = 0.08;

// The flash's opacity over its 720 ms: up to the peak in 120 ms, back in 600.
double flashOpacityAt(double elapsedMs)
{
    if (elapsedMs <= kRiseMs)
        return kPeak * elapsedMs / kRiseMs;
    return kPeak * std::max(0.0, 1 - (elapsedMs - kRiseMs) / kFallMs);
}

} // namespace

QColor tintedGround(const QColor &ground, const QColor &tint, int alpha)
{
    const auto mix = [alpha](int over, int under) { return (over * alpha + under * (255 - alpha) + 127) / 255; };
    return QColor(mix(tint.red(), ground.red()), mix(tint.green(), ground.green()), mix(tint.blue(), ground.blue()));
}

StockRow::StockRow(const StockQuote &quote, Flags flags, Actions actions, QWidget *parent)
    : QuoteRowBase(QSize(14, 16), parent), quote_(quote), flags_(flags), actions_(std::move(actions)),
      lastPrice_(quote.price), flash_(std::chrono::milliseconds(kRiseMs + kFallMs)),
      icon_(new FullDesktopInstrumentIcon(quote.logo, 15, this)), tickerCell_(new QWidget(this)),
      nameCell_(new QWidget(this)), tickerSpace_(new RowTextSpace), nameSpace_(new RowTextSpace),
      priceSpace_(new RowTextSpace(0)), percentSpace_(new RowTextSpace(0)),
      price_(quote.formattedPrice(), {.translate = false}, quote.ticker),
      percent_(quote.formattedPercent(), {.translate = false}, quote.ticker)
{
    setObjectName(QStringLiteral("stockRow-") + quote.quoteKey());
    // The row fills all of itself: what lies under it is not painted again
    // on each frame of its flash.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(0);
    // The texts give way to the numbers, which the panel keeps whole; the
    // star sits at the end of the ticker's cell.
    auto *tickerLine = new QHBoxLayout(tickerCell_);
    tickerLine->setContentsMargins(0, 0, 3, 0);
    tickerLine->setSpacing(2);
    tickerLine->addItem(tickerSpace_);
    tickerLine->addWidget(starButton(), 1);
    auto *nameLine = new QHBoxLayout(nameCell_);
    nameLine->setContentsMargins(0, 0, 3, 0);
    nameLine->setSpacing(4);
    nameLine->addWidget(icon_, 0);
    nameLine->addItem(nameSpace_);
    nameLine->setStretch(1, 1);
    // The row paints the ticker and the star, the logo and the name: their
    // cells, the star's button and the logo take no paint of their own on
    // the row's frames. A logo whose look changed (its image arrived) is
    // repainted in the row's paint.
    tickerCell_->setUpdatesEnabled(false);
    nameCell_->setUpdatesEnabled(false);
    icon_->onRepaint([this] { update(logoBox()); });
    // Nor does a cell, the star or the logo that moves, grows or comes and
    // goes (new columns) repaint where it was and is: the row repaints
    // itself.
    for (QWidget *painted : {tickerCell_, nameCell_, static_cast<QWidget *>(starButton()), static_cast<QWidget *>(icon_)})
        painted->installEventFilter(this);
    row->addWidget(tickerCell_, 4);
    row->addWidget(nameCell_, 4);
    row->addItem(priceSpace_);
    row->addItem(percentSpace_);
    row->setStretch(2, 3);
    row->setStretch(3, 3);
    // A roll's frame repaints the digits it turned, inside the row's own
    // paint.
    for (const auto &[roll, box] : {std::pair{&price_, &StockRow::priceBox}, std::pair{&percent_, &StockRow::percentBox}}) {
        roll->onTurn([this, roll, box](const QString &before, const QString &after) {
            update(roll->changedArea((this->*box)(), textLine(), numberAlignment(), before, after));
        });
        roll->onRepaint([this, box] { update((this->*box)()); });
    }
    // The tint moves, and leaves, on the frames of a fade only, with the
    // other rows': with prices moving twice a second some row is always
    // flashing, and its frames would keep the window painting.
    flash_.setPace(FramePace::fade);
    flash_.onStep([this](double) { stepFlash(); });
    flash_.onFinished([this] { endFlash(); });
    applyQuote();
}

StockRow::~StockRow() = default;

const TabularText &StockRow::textLine() const
{
    // The font of the trade panels' table cells, as their numbers use it.
    if (!textLine_)
        textLine_.emplace(chromeNumberStyle(10.5, QFont::Normal, {}).toFont());
    return *textLine_;
}

int StockRow::lineHeight() const
{
    // Asked for each box at every paint and roll frame: measured once a font.
    if (!lineHeight_)
        lineHeight_ = int(std::ceil(QFontMetricsF(textLine().font()).height()));
    return *lineHeight_;
}

QRect StockRow::textBox(QPoint origin, const RowTextSpace *space) const
{
    // A line of the text's height in the middle of its space, where a
    // one-line cell of its own would lie.
    const QRect room = space->geometry().translated(origin);
    return QRect(room.left(), room.top() + (room.height() - lineHeight()) / 2, room.width(), lineHeight());
}

QRect StockRow::tickerBox() const { return textBox(tickerCell_->pos(), tickerSpace_); }

QRect StockRow::nameBox() const { return nameCell_->isHidden() ? QRect() : textBox(nameCell_->pos(), nameSpace_); }

QRect StockRow::logoBox() const
{
    return nameCell_->isHidden() ? QRect() : QRect(nameCell_->pos() + icon_->pos(), icon_->size());
}

QRect StockRow::priceBox() const { return textBox({}, priceSpace_); }

QRect StockRow::percentBox() const { return textBox({}, percentSpace_); }

Qt::Alignment StockRow::numberAlignment() const
{
    return QStyle::visualAlignment(layoutDirection(), Qt::AlignTrailing | Qt::AlignVCenter);
}

NumberRollLook StockRow::numberLook(const QColor &ink) const
{
    return {.line = textLine(),
            .alignment = numberAlignment(),
            .overflow = TextOverflow::ellipsis,
            .ink = ink,
            .pixelRatio = devicePixelRatioF()};
}

QColor StockRow::percentInk() const
{
    return quote_.positive() ? TradeDeskPalette::gain(this) : TradeDeskPalette::loss(this);
}

int StockRow::tickerNeed() const
{
    const QMargins margins = tickerCell_->layout()->contentsMargins();
    return tickerSpace_->sizeHint().width() + tickerCell_->layout()->spacing() + starButton()->width() + margins.left() +
           margins.right();
}

int StockRow::priceNeed() const { return priceSpace_->need().width(); }

int StockRow::percentNeed() const { return percentSpace_->need().width(); }

void StockRow::setColumns(const WatchlistColumns &columns)
{
    columns.applyTo(*static_cast<QBoxLayout *>(layout()));
}

void StockRow::setQuote(const StockQuote &quote, Flags flags, Actions actions)
{
    // The row's own paint shows the selection and the star; its cells
    // repaint themselves, and a new flash shows from its first step.
    const bool ownLook = flags.selected != flags_.selected || flags.isFavorite != flags_.isFavorite;
    quote_ = quote;
    flags_ = flags;
    actions_ = std::move(actions);
    if (quote_.price != lastPrice_) {
        flashColor_ = quote_.price > lastPrice_ ? TradeDeskPalette::gain(this) : TradeDeskPalette::loss(this);
        lastPrice_ = quote_.price;
        // The strength is read as the flash starts, not at each of its
        // frames and paints.
        flashScale_ = MarketFlashSettings::flashScale();
        flash_.start(0.0, double(kRiseMs + kFallMs));
        shownAlpha_ = flashAlpha();
    }
    applyQuote();
    if (ownLook)
        update();
}

void StockRow::applyQuote()
{
    // The spaces are as wide as their texts, as a one-line cell of each
    // would be; a new width lays the row out again.
    const QString price = quote_.formattedPrice();
    const QString percent = quote_.formattedPercent();
    // A text is measured only when it is not the one measured last: the
    // ticker and the name stay, and a tick moves few numbers.
    using Need = std::tuple<RowTextSpace *, const QString *, std::optional<QString> *>;
    bool resized = false;
    for (const auto &[space, text, measured] :
         {Need{tickerSpace_, &quote_.ticker, &measuredTexts_[0]}, Need{nameSpace_, &quote_.name, &measuredTexts_[1]},
          Need{priceSpace_, &price, &measuredTexts_[2]}, Need{percentSpace_, &percent, &measuredTexts_[3]}}) {
        if (*measured == *text)
            continue;
        *measured = *text;
        const QSize need(int(std::ceil(textLine().width(*text))), lineHeight());
        if (space->need() != need) {
            space->setNeed(need);
            resized = true;
        }
    }
    if (resized) {
        tickerCell_->layout()->invalidate();
        nameCell_->layout()->invalidate();
        layout()->invalidate();
        update();
    }
    if (const QString name = quote_.ticker + u' ' + quote_.name; name != accessibleName())
        setAccessibleName(name);
    showFavorite(flags_.isFavorite);
    icon_->setIcon(quote_.logo);
    price_.setValue(price, quote_.ticker);
    percent_.setValue(percent, quote_.ticker);
    // The percent's colour is the sign's, read at each paint.
    if (const QColor ink = percentInk(); ink != percentInk_) {
        percentInk_ = ink;
        update(percentBox());
    }
}

void StockRow::watchNumbers()
{
    // A hidden row's numbers are not watched: their changes show at once.
    price_.setWatched(isVisible());
    percent_.setWatched(isVisible());
}

void StockRow::showEvent(QShowEvent *event)
{
    QuoteRowBase::showEvent(event);
    watchNumbers();
}

void StockRow::hideEvent(QHideEvent *event)
{
    QuoteRowBase::hideEvent(event);
    watchNumbers();
}

int StockRow::flashAlpha() const
{
    if (!flashColor_)
        return 0;
    const double opacity = flashOpacityAt(flash_.value());
    return int(std::lround(255 * std::clamp(opacity * 2.1 * flashScale_, 0.0, 1.0)));
}

void StockRow::stepFlash()
{
    shownAlpha_ = flashAlpha();
    // What the docked panel's outline hides is left out: the outline is
    // not painted again over the row's ends on each step.
    if (shownAlpha_ != paintedAlpha_)
        update(QRegion(rect()).subtracted(DockPanelFrame::outlineCover(this)));
}

void StockRow::endFlash()
{
    flashColor_.reset();
    stepFlash();
}

void StockRow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // A paint between steps (a rolling number's cell) shows the tint of
    // the last step, as the rest of the row does.
    paintedAlpha_ = shownAlpha_;
    const QColor ground = flags_.selected ? TradeDeskPalette::selectedTab(this) : TradeDeskPalette::panel(this);
    // The tint is mixed into the ground here: one opaque fill a frame
    // instead of a blended one over it.
    painter.fillRect(rect(), flashColor_ && paintedAlpha_ > 0 ? tintedGround(ground, *flashColor_, paintedAlpha_)
                                                              : ground);
    const qreal ratio = devicePixelRatioF();
    // A roll's frame repaints its digits only: what lies wholly outside is
    // left alone.
    if (const QRect box = tickerBox(); box.intersects(dirty))
        paintText(painter, box, quote_.ticker, ratio, tickerText_);
    if (const QRect box = nameBox(); box.intersects(dirty))
        paintText(painter, box, quote_.name, ratio, nameText_);
    if (const QRect box = logoBox(); box.intersects(dirty)) {
        painter.translate(box.topLeft());
        icon_->paintLogo(painter);
        painter.resetTransform();
    }
    // Both numbers may roll in one frame: each draws only its own part of
    // what is repainted, not the span between the two.
    const QRegion &dirtyParts = event->region();
    if (const QRect box = priceBox(), part = (dirtyParts & box).boundingRect(); !part.isEmpty())
        price_.paint(painter, box, numberLook(TradeDeskPalette::text(this)), QRectF(part));
    if (const QRect box = percentBox(), part = (dirtyParts & box).boundingRect(); !part.isEmpty())
        percent_.paint(painter, box, numberLook(percentInk_), QRectF(part));
    // The star button is transparent; the row draws its star, from a
    // picture, as the row repaints on every frame of its flash.
    const QPoint origin = starButton()->mapTo(this, QPoint(0, 0));
    if (!QRect(origin, starButton()->size()).intersects(dirty))
        return;
    const QColor starColor = flags_.isFavorite ? TradeDeskPalette::accent(this) : TradeDeskPalette::muted(this);
    painter.translate(origin);
    starPicture_.paint(painter, starButton()->size(), ratio, qHashMulti(0, flags_.isFavorite, starColor.rgba()),
                       [&](QPainter &onPicture) {
                           const QPointF centre = QRectF(starButton()->rect()).center();
                           paintBoxIcon(onPicture, QRectF(centre - QPointF(5.4, 5.4), QSizeF(10.8, 10.8)),
                                        flags_.isFavorite ? Icon::favoriteStarFilled : Icon::favoriteStar, starColor);
                       });
}

void StockRow::paintText(QPainter &painter, const QRect &box, const QString &text, qreal ratio,
                         PaintedText &painted)
{
    if (box.isEmpty())
        return;
    const TabularText &line = textLine();
    if (painted.text != text || painted.width != box.width()) {
        painted.text = text;
        painted.width = box.width();
        painted.shown = line.fitted(text, box.width(), TextOverflow::ellipsis);
    }
    const QColor ink = TradeDeskPalette::text(this);
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter);
    const QTransform placed = painter.transform();
    painter.translate(box.topLeft());
    painted.picture.paint(painter, box.size(), ratio, qHashMulti(0, painted.shown, ink.rgba(), int(alignment)),
                          [&](QPainter &onPicture) {
                              onPicture.setPen(ink);
                              line.draw(onPicture, QRectF(QPointF(0, 0), QSizeF(box.size())), alignment,
                                        painted.shown);
                          });
    painter.setTransform(placed);
}

void StockRow::handleTap()
{
    tapTimer_ = Clock::current().singleShot(tapDelay, [this] {
        if (actions_.onTap)
            actions_.onTap();
    });
}

void StockRow::handleDoubleTap()
{
    tapTimer_.cancel();
    if (actions_.onAddChart)
        actions_.onAddChart();
}

void StockRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        handleDoubleTap();
}

QList<StockRow::MenuEntry> StockRow::menuEntries() const
{
    QString chart = QStringLiteral("最多同时显示 4 个行情");
    if (flags_.inChart)
        chart = QStringLiteral("已在行情图中");
    else if (flags_.canAddChart)
        chart = QStringLiteral("添加到行情图");
    const bool canChart = !flags_.inChart && flags_.canAddChart;
    const QColor accent = TradeDeskPalette::accent(this);
    return {{QStringLiteral("trade"), QStringLiteral("交易"), true, Icon::klineVerticalSwap, accent},
            {QStringLiteral("add-chart"), chart, canChart,
             flags_.inChart ? Icon::klineCheckCircle : Icon::klineLineChart,
             canChart ? TradeDeskPalette::text(this) : TradeDeskPalette::muted(this)},
            {QStringLiteral("toggle-favorite"), flags_.isFavorite ? QStringLiteral("取消收藏") : QStringLiteral("收藏"),
             true, flags_.isFavorite ? Icon::quoteMenuStarFilled : Icon::quoteMenuStar,
             flags_.isFavorite ? accent : TradeDeskPalette::text(this)}};
}

void StockRow::choose(const QString &value)
{
    runRowMenuAction(value, {{u"trade", &actions_.onTrade},
                             {u"add-chart", &actions_.onAddChart},
                             {u"toggle-favorite", &actions_.onToggleFavorite}});
}

void StockRow::toggleFavorite()
{
    if (actions_.onToggleFavorite)
        actions_.onToggleFavorite();
}

void StockRow::openMenu(const QPoint &global)
{
    buildRowMenu(this, menuEntries(), [this](const QString &value) { choose(value); })->popup(global);
}

bool StockRow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        update();
        break;
    default:
        break;
    }
    return QuoteRowBase::eventFilter(watched, event);
}

void StockRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange ||
        event->type() == QEvent::FontChange) {
        // A new font fits the texts anew.
        textLine_.reset();
        lineHeight_.reset();
        measuredTexts_.fill(std::nullopt);
        tickerText_.width = nameText_.width = -1;
        applyQuote();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
