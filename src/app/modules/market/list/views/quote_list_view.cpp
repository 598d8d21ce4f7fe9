#include "app/modules/market/list/views/quote_list_view.h"

#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/view_models/market_list_layout.h"
#include "app/modules/market/list/views/clip_rects.h"
#include "app/modules/market/list/views/market_item_delegates.h"
#include "app/modules/market/list/views/quote_card_frames.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

#include <cmath>

namespace tavrin {

namespace {

// A market without a row style shows empty rows: none in the compact face,
// empty cells in the grid.
class EmptyRowDelegate : public QStyledItemDelegate {
public:
    explicit EmptyRowDelegate(QuoteListView &view) : QStyledItemDelegate(&view), view_(view) {}
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return view_.showsCards() ? view_.gridSize() : QSize(0, 0);
    }

private:
    QuoteListView &view_;
};

QStyledItemDelegate *delegateFor(std::optional<QuoteRowStyle> style, QuoteListView &view)
{
    if (!style)
        return new EmptyRowDelegate(view);
    switch (*style) {
    case QuoteRowStyle::v1: return new MarketV1ItemWidget(view);
    case QuoteRowStyle::v2: return new MarketV2ItemWidget(view);
    case QuoteRowStyle::v3: return new MarketV3ItemWidget(view);
    }
    return new EmptyRowDelegate(view);
}

// The room at each side of the grid, inside which the cells (each holding
// half the spacing around its card) are laid out.
int gridSide()
{
    return int(MarketListLayout::gridSideInset - MarketListLayout::gridSpacing / 2);
}

} // namespace

QuoteListView::QuoteListView(MarketListLogic &logic, std::optional<QuoteRowStyle> style, OpenRow open,
                             QWidget *parent)
    : QListView(parent), logic_(logic), style_(style), open_(std::move(open))
{
    gridBar_ = new QScrollBar(Qt::Vertical, this);
    gridBar_->setObjectName(QStringLiteral("quoteGridScrollBar"));
    gridBar_->hide();
    QScrollBar *scrolling = verticalScrollBar();
    connect(scrolling, &QScrollBar::rangeChanged, gridBar_, [this] { placeGridBar(); });
    connect(scrolling, &QScrollBar::valueChanged, gridBar_, &QScrollBar::setValue);
    // What the user does on the grid's bar (a drag, a click, a wheel, keys)
    // scrolls the list; the bar only follows the list's value otherwise.
    connect(gridBar_, &QScrollBar::actionTriggered, scrolling,
            [this, scrolling] { scrolling->setValue(gridBar_->sliderPosition()); });
    setObjectName(QStringLiteral("quoteListView"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFocusPolicy(Qt::NoFocus);
    takeGround();
    setItemDelegate(delegateFor(style_, *this));
    setModel(&logic_.rows());
    syncPositions();

    MarketListModel &rows = logic_.rows();
    connect(&rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last) { observe(first.row(), last.row()); });
    const auto positions = [this] { syncPositions(); };
    connect(&rows, &QAbstractItemModel::rowsInserted, this, positions);
    connect(&rows, &QAbstractItemModel::rowsRemoved, this, positions);
    connect(&rows, &QAbstractItemModel::modelReset, this, positions);
    preparing_ = logic_.prepareRowsWith([this](QList<MarketListItem> rows) { return prepareCards(rows); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (open_ && style_ && index.isValid() && index.row() < int(logic_.rows().rows().size()))
            open_(itemAt(index.row()));
    });
}

QuoteListView::~QuoteListView()
{
    // The list's own bar outlives this part of the view; the grid's bar
    // goes first, and with it everything the list's bar would call here.
    delete gridBar_;
}

void QuoteListView::setEmbedded(bool embedded)
{
    embedded_ = embedded;
    applyScrolling();
    updateGeometry();
}

const QuoteRowFlash *QuoteListView::flashAt(int row) const
{
    return row >= 0 && std::size_t(row) < flashes_.size() ? &flashes_[std::size_t(row)] : nullptr;
}

const MarketListItem &QuoteListView::itemAt(int row) const
{
    return logic_.rows().rowAt(row);
}

bool QuoteListView::isFlashing() const
{
    const qint64 now = Clock::current().nowMs();
    for (const QuoteRowFlash &flash : flashes_) {
        if (flash.isFlashing(now))
            return true;
    }
    return false;
}

QImage QuoteListView::logoImage(const QString &address) const
{
    if (address.isEmpty())
        return {};
    // Every card's paint asks: a logo settled once (loaded, failed or not
    // loadable) is answered without reading its address again.
    if (const auto settled = settledLogos_.constFind(address); settled != settledLogos_.cend())
        return settled.value();
    const QUrl url(address);
    if (!NetworkImageLoader::isLoadable(url)) {
        settleLogo(address, QImage());
        return {};
    }
    QImage image = NetworkImageLoader::shared().cached(url);
    if (!image.isNull()) {
        settleLogo(address, image);
    } else if (!loadingLogos_.contains(address)) {
        loadingLogos_.insert(address);
        startDetached(const_cast<QuoteListView *>(this)->loadLogo(url, address), QStringLiteral("a quote row's logo"));
    }
    return image;
}

void QuoteListView::settleLogo(const QString &address, const QImage &image) const
{
    if (settledLogos_.size() >= settledLogosAtMost)
        settledLogos_.clear();
    settledLogos_.insert(address, image);
}

QCoro::Task<void> QuoteListView::loadLogo(QUrl url, QString address)
{
    const QPointer<QuoteListView> view(this);
    const QImage image = co_await NetworkImageLoader::shared().load(std::move(url));
    if (!view)
        co_return;
    // A failed load is not tried again, as before; a loaded one shows.
    view->settleLogo(address, image);
    view->repaintRowsShowing(address);
}

void QuoteListView::repaintRowsShowing(const QString &logo)
{
    // A page's logos come one by one, often while the next page lands:
    // each repaints only the rows on screen that show it, with the next
    // display frame, instead of every card on screen.
    const std::vector<MarketListItem> &rows = logic_.rows().rows();
    const QRect shown = viewport()->rect();
    const QModelIndex top = indexAt(shown.topLeft());
    for (int row = top.isValid() ? top.row() : 0; row < model()->rowCount() && std::size_t(row) < rows.size();
         ++row) {
        const QRect rect = visualRect(model()->index(row, 0));
        if (rect.top() > shown.bottom())
            break;
        if (rows[std::size_t(row)].logo == logo && rect.intersects(shown))
            dirty_ += rect & shown;
    }
    if (!dirty_.isEmpty() && isVisible())
        scheduleFrame();
}

QuoteRowScene QuoteListView::rowScene() const
{
    return {style_.value_or(QuoteRowStyle::v1), QuoteCardLook::of(this), ground_};
}

QCoro::Task<void> QuoteListView::prepareCards(const QList<MarketListItem> &rows)
{
    const QSize grid = gridSize();
    const int shown = int(logic_.rows().rows().size());
    // Where the page's new rows land follows from the first row's cell;
    // a list shown without cards, hidden or still empty draws nothing ahead.
    if (!cards_ || !style_ || !ground_ || !isVisible() || shown == 0 || !grid.isValid())
        return pictures_.prepare({});
    const QRect first = visualRect(model()->index(0, 0));
    const int columns = std::max(1, viewport()->width() / std::max(1, grid.width()));
    QuoteCardPictures::Order order;
    order.cell = grid;
    order.ratio = viewport()->devicePixelRatioF();
    order.scene = rowScene();
    QSet<QString> coming;
    int row = shown;
    for (const MarketListItem &item : rows) {
        if (logic_.rows().rowOf(item.ticker) >= 0 || coming.contains(item.ticker))
            continue;
        coming.insert(item.ticker);
        const QRect cell(first.topLeft() + QPoint(row % columns * grid.width(), row / columns * grid.height()), grid);
        ++row;
        if (!cell.intersects(viewport()->rect()))
            continue;
        order.rows.append(item);
        order.logos.append(logoImage(item.logo));
    }
    return pictures_.prepare(std::move(order));
}

void QuoteListView::drawCardsBelowAhead()
{
    const QSize grid = gridSize();
    const int count = model()->rowCount();
    const std::vector<MarketListItem> &rows = logic_.rows().rows();
    if (!cards_ || !style_ || !ground_ || !isVisible() || count == 0 || !grid.isValid())
        return;
    // The rows within a screen below the one shown, from the grid's lines.
    const QRect screen = viewport()->rect();
    const QRect first = visualRect(model()->index(0, 0));
    const int columns = std::max(1, viewport()->width() / std::max(1, grid.width()));
    const int lineBelow = std::max(0, (screen.bottom() + 1 - first.top()) / grid.height());
    const int lineAfter = std::max(0, (screen.bottom() + screen.height() - first.top()) / grid.height() + 1);
    QuoteCardPictures::Order order;
    order.cell = grid;
    order.ratio = viewport()->devicePixelRatioF();
    order.scene = rowScene();
    for (int row = lineBelow * columns; row < std::min(count, lineAfter * columns) && std::size_t(row) < rows.size();
         ++row) {
        const MarketListItem &item = rows[std::size_t(row)];
        if (pictures_.keeps(item.ticker))
            continue;
        order.rows.append(item);
        order.logos.append(logoImage(item.logo));
    }
    if (!order.rows.isEmpty())
        startDetached(pictures_.prepare(std::move(order)), QStringLiteral("the cards below the list's screen"));
}

QSize QuoteListView::sizeHint() const
{
    if (!embedded_)
        return QListView::sizeHint();
    const int count = int(logic_.rows().rows().size());
    int height = 0;
    if (cards_) {
        const int columns = std::max(1, viewport()->width() / std::max(1, gridSize().width()));
        height = int(std::ceil(double(count) / columns)) * gridSize().height() + int(MarketListLayout::gridBottomInset);
    } else if (style_) {
        height = count * MarketItemDelegate::compactRowHeight;
    }
    return QSize(QListView::sizeHint().width(), height);
}

void QuoteListView::takeGround()
{
    // The ground beneath, when it is one known colour: the nearest ancestor
    // that fills itself with its palette (or the window). One that a style
    // sheet paints, or a see-through window, leaves it unknown.
    std::optional<QColor> ground;
    for (const QWidget *below = parentWidget(); below; below = below->parentWidget()) {
        if (below->testAttribute(Qt::WA_StyledBackground) || below->testAttribute(Qt::WA_TranslucentBackground))
            break;
        if (below->autoFillBackground() || below->isWindow()) {
            const QColor colour = below->palette().color(below->backgroundRole());
            if (colour.alpha() == 255)
                ground = colour;
            break;
        }
    }
    // Over a known ground the viewport fills itself and is opaque: a scroll
    // moves its pixels and paints only the strip it uncovers, and a row's
    // repaint leaves everything beneath alone. Else it stays see-through.
    ground_ = ground;
    viewport()->setAutoFillBackground(ground.has_value());
    fillGroundAroundCards();
    if (ground && viewport()->palette().color(viewport()->backgroundRole()) != *ground) {
        QPalette palette = viewport()->palette();
        palette.setColor(viewport()->backgroundRole(), *ground);
        viewport()->setPalette(palette);
    }
    styledBackground_.follow(ground_);
}

bool QuoteListView::event(QEvent *event)
{
    // Beneath the frame, as the style's own background would be.
    if (event->type() == QEvent::Paint)
        styledBackground_.handle(*event);
    const bool handled = QListView::event(event);
    if (event->type() != QEvent::Paint)
        styledBackground_.handle(*event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::Show:
        takeGround();
        break;
    case QEvent::StyleChange:
        // The bar's room follows the style.
        takeGround();
        applyScrolling();
        relayout();
        break;
    default:
        break;
    }
    return handled;
}

void QuoteListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
    placeGridBar();
}

void QuoteListView::paintEvent(QPaintEvent *event)
{
    // Inserted rows make the list forget where every row is until its
    // layout runs, and it paints without laying out: a paint in between
    // (the strip a scroll uncovers in the turn a page lands) would show
    // empty cells that the layout of an append never repaints.
    executeDelayedItemsLayout();
    if (viewport()->testAttribute(Qt::WA_OpaquePaintEvent))
        fillGroundOutsideCards(event->region());
    QListView::paintEvent(event);
}

void QuoteListView::fillGroundAroundCards()
{
    // Over a known ground a card's frame is an opaque picture of its whole
    // cell: the grid fills the ground itself, only where no card will be
    // painted, instead of under every card and then again inside each
    // card's picture. Compact rows keep the viewport's own fill.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, ground_ && cards_ && style_);
    styledBackground_.follow(ground_);
}

void QuoteListView::fillGroundOutsideCards(const QRegion &region)
{
    QPainter painter(viewport());
    const QTransform transform = painter.deviceTransform();
    const double ratio = viewport()->devicePixelRatioF();
    QRegion bare = region;
    const QRect shown = region.boundingRect();
    const QModelIndex top = indexAt(shown.topLeft());
    for (int row = top.isValid() ? top.row() : 0; row < model()->rowCount(); ++row) {
        const QRect cell = visualRect(model()->index(row, 0));
        if (cell.top() > shown.bottom())
            break;
        if (flashAt(row) && cardCoversItsCell(transform, ratio, cell, ground_))
            bare -= cell;
    }
    for (const QRect &rect : bare)
        paintWithinEachClipRect(painter, rect, [&] { painter.fillRect(rect, *ground_); });
}

void QuoteListView::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    relayout();
    // Flashes that started while hidden run on from where their time puts
    // them.
    if (isFlashing())
        scheduleFrame();
}

int QuoteListView::gridBarRoom() const
{
    return embedded_ ? 0 : gridBar_->sizeHint().width();
}

int QuoteListView::gridWidth() const
{
    // The width the view lays its cells out in: the area inside the side
    // insets and the scroll bar's room (the viewport's width); the list
    // wraps a cell that reaches its last pixel column.
    return width() - 2 * frameWidth() - 2 * gridSide() - gridBarRoom() - 1;
}

void QuoteListView::applyScrolling()
{
    // The grid scrolls with its own bar in its kept room; the compact rows
    // with the list's bar, as needed.
    setVerticalScrollBarPolicy(embedded_ || cards_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (cards_)
        setViewportMargins(gridSide(), 0, gridSide() + gridBarRoom(), 0);
    else
        setViewportMargins(0, 0, 0, 0);
    placeGridBar();
}

void QuoteListView::placeGridBar()
{
    const QScrollBar *scrolling = verticalScrollBar();
    gridBar_->setRange(scrolling->minimum(), scrolling->maximum());
    gridBar_->setPageStep(scrolling->pageStep());
    gridBar_->setSingleStep(scrolling->singleStep());
    gridBar_->setValue(scrolling->value());
    const bool shows = cards_ && !embedded_ && scrolling->maximum() > scrolling->minimum();
    if (shows) {
        const int room = gridBarRoom();
        gridBar_->setGeometry(width() - frameWidth() - room, frameWidth(), room, height() - 2 * frameWidth());
        gridBar_->raise();
    }
    gridBar_->setVisible(shows);
}

void QuoteListView::relayout()
{
    const QWidget *frame = window();
    const bool cards = DesktopLayoutContext::isDesktopFrame(frame ? frame->width() : width());
    QSize grid;
    if (cards) {
        // Cells share the viewport's width exactly (each holds a card and
        // the spacing around it), as many as keep a card within its widest.
        const double available = std::max(1, gridWidth());
        const double cell = MarketListLayout::maxCardWidth(width()) + MarketListLayout::gridSpacing;
        const int columns = std::max(1, int(std::ceil(available / cell)));
        grid = QSize(int(std::floor(available / columns)),
                     int(MarketListLayout::cardHeight(logic_.market()) + MarketListLayout::gridSpacing));
    }
    if (cards == cards_ && grid == gridSize())
        return;
    wholeLayoutDue_ = true;
    cards_ = cards;
    fillGroundAroundCards();
    applyScrolling();
    if (cards) {
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setMovement(QListView::Static);
        setResizeMode(QListView::Adjust);
        setGridSize(grid);
    } else {
        setViewMode(QListView::ListMode);
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setGridSize(QSize());
    }
    scheduleDelayedItemsLayout();
    updateGeometry();
}

void QuoteListView::syncPositions()
{
    const std::vector<MarketListItem> &rows = logic_.rows().rows();
    // A position keeps its memory whatever item comes into it; new
    // positions start from their first item.
    if (flashes_.size() > rows.size())
        flashes_.resize(rows.size(), QuoteRowFlash(MarketListItem{}));
    for (std::size_t i = flashes_.size(); i < rows.size(); ++i)
        flashes_.emplace_back(rows[i]);
    if (embedded_)
        updateGeometry();
}

void QuoteListView::observe(int first, int last)
{
    if (!style_)
        return;
    syncPositions();
    const qint64 now = Clock::current().nowMs();
    const std::vector<MarketListItem> &rows = logic_.rows().rows();
    for (int row = std::max(0, first); row <= last && std::size_t(row) < rows.size(); ++row)
        flashes_[std::size_t(row)].observe(rows[std::size_t(row)], *style_, now);
    // A hidden list only remembers: its rows are looked at when it shows.
    if (isVisible())
        scheduleFrame();
}

void QuoteListView::dataChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles)
{
    if (!style_ || !isVisible()) {
        QListView::dataChanged(first, last, roles);
        return;
    }
    // A change shows with the next display frame's flashes, so that a list
    // under a feed repaints once a frame however its announcements fall.
    dirty_ += shownRowsBetween(first.row(), last.row());
    scheduleFrame();
}

QRegion QuoteListView::shownRowsBetween(int first, int last) const
{
    // Only the rows on screen: a change that spans the list (new rows'
    // first quotes) repaints none of the rows out of sight, and none of
    // those on screen outside the span.
    const QRect shown = viewport()->rect();
    const QModelIndex top = indexAt(shown.topLeft());
    QRegion rows;
    for (int row = std::max(first, top.isValid() ? top.row() : 0); row <= last && row < model()->rowCount(); ++row) {
        const QRect rect = visualRect(model()->index(row, 0));
        if (rect.top() > shown.bottom())
            break;
        rows += rect & shown;
    }
    return rows;
}

QuoteListView::Appended QuoteListView::appendedAt(int firstRow) const
{
    return Appended{firstRow, gridSize(), viewport()->size(), verticalScrollBar()->value(), cards_};
}

bool QuoteListView::stillAsWhen(const Appended &appended) const
{
    return appended.grid == gridSize() && appended.viewport == viewport()->size() &&
           appended.scroll == verticalScrollBar()->value() && appended.cards == cards_ && !embedded_ &&
           appended.firstRow <= model()->rowCount();
}

void QuoteListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // A page of rows comes one row at a time; the first of them decides.
    const bool atEnd = end == model()->rowCount(parent) - 1;
    if (!atEnd)
        wholeLayoutDue_ = true;
    else if (!appended_ && !wholeLayoutDue_)
        appended_ = appendedAt(start);
    // Rows coming in below the screen, where the trader scrolls next, are
    // drawn ahead once they are in, outside the turn they land in.
    if (cards_ && !belowFrame_.isActive())
        belowFrame_ = Clock::current().atNextFrame([this] { drawCardsBelowAhead(); });
    QListView::rowsInserted(parent, start, end);
}

void QuoteListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    wholeLayoutDue_ = true;
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

void QuoteListView::reset()
{
    wholeLayoutDue_ = true;
    pictures_.clear();
    QListView::reset();
}

void QuoteListView::doItemsLayout()
{
    const std::optional<Appended> appended = std::exchange(appended_, std::nullopt);
    const bool whole = std::exchange(wholeLayoutDue_, false) || !appended || !stillAsWhen(*appended) || !isVisible();
    if (whole) {
        QListView::doItemsLayout();
        return;
    }
    // Rows added after the last keep every row already laid out in its
    // place, so only the new rows that show are painted: a page landing
    // below the view costs no repaint of the cards on screen (the list
    // itself would repaint its whole viewport after any layout).
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
    QListView::doItemsLayout();
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (verticalScrollBar()->value() != appended->scroll) {
        viewport()->update();
        return;
    }
    const QRect shown = viewport()->rect();
    QRegion added;
    for (int row = appended->firstRow; row < model()->rowCount(); ++row) {
        const QRect rect = visualRect(model()->index(row, 0));
        if (rect.top() > shown.bottom())
            break;
        added += rect & shown;
    }
    if (!added.isEmpty())
        viewport()->update(added);
}

void QuoteListView::scheduleFrame()
{
    if (frame_.isActive())
        return;
    frame_ = Clock::current().atNextFrame([this] { frame(); });
}

void QuoteListView::frame()
{
    if (!isVisible())
        return;
    ++steppedFrames_;
    const qint64 now = Clock::current().nowMs();
    const QRect shown = viewport()->rect();
    bool flashing = false;
    // Only the rows on screen are looked at; the rest flash unseen.
    const QModelIndex top = indexAt(shown.topLeft());
    const int from = top.isValid() ? top.row() : 0;
    for (int row = from; std::size_t(row) < flashes_.size(); ++row) {
        const QRect rect = visualRect(model()->index(row, 0));
        if (rect.top() > shown.bottom())
            break;
        if (!rect.intersects(shown))
            continue;
        // One more repaint after the end brings the row back to rest.
        if (flashes_[std::size_t(row)].isFlashing(now) || flashes_[std::size_t(row)].isFlashing(now - 40)) {
            dirty_ += rect;
            flashing = flashing || flashes_[std::size_t(row)].isFlashing(now);
        }
    }
    viewport()->update(dirty_);
    dirty_ = QRegion();
    if (flashing)
        scheduleFrame();
}

} // namespace tavrin
