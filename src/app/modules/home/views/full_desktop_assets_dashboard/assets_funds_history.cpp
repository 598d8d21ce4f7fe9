/*
 * Shows the funds records of the current coin and wallet type in a paged list under a bar with
 * their total. A filter, a date range, the refresh button or a change in the wallet service leads
 * to refresh(), which starts a new generation in the shared state and asks for the first page and
 * the total side by side. Answers that come back for an earlier generation or another coin are
 * dropped. Accepted records go into the state first, then the model announces them as rows, and
 * the delegate paints them from the state by row number. Scrolling asks for further pages, and
 * showState() brings the widgets in line with the state.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_funds_history.h"

#include "app/data/providers/api_provider.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/elided_static_text.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/strip_edge_fade.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/select_field/date_range_picker_dialog.h"

#include <QCache>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStaticText>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <iterator>
#include <memory>
#include <utility>

namespace tavrin {

namespace {

// The columns: label, weight, alignment.
struct Column {
    const char16_t *label;
    int weight;
    // Read twice: the header label takes it as it is, while prepareRow only tests for AlignRight
    // and starts every other cell at its left edge.
    Qt::Alignment alignment;
};
// The order is a contract: prepareRow lists the record's texts and paint lists the colours in this
// same order, and both draw the last column in bold. Adding or moving a column means changing
// those two arrays as well.
constexpr Column kColumns[] = {{u"类型", 3, Qt::AlignLeft},
                               {u"产品 / 来源", 3, Qt::AlignLeft},
                               {u"订单号", 3, Qt::AlignLeft},
                               {u"发生时间", 2, Qt::AlignLeft},
                               {u"金额", 2, Qt::AlignRight}};
// The sum of the weights above, 3+3+3+2+2. cellBoxes divides by it, so a changed weight has to be
// carried over here or the cells no longer fill the row exactly.
constexpr int kWeights = 13;
constexpr int kSidePadding = 14;
constexpr int kCellGap = 10;

// The x extents of the cells inside a row of that width.
QList<QRectF> cellBoxes(const QRectF &row)
{
    // Example for a row 678 wide at x 0: 650 remain inside the padding, the columns take 150, 150,
    // 150, 100 and 100, and the first cell spans 14 to 154, the second starts at 164.
    QList<QRectF> boxes;
    const double inner = row.width() - 2 * kSidePadding;
    double x = row.left() + kSidePadding;
    for (const Column &column : kColumns) {
        const double w = inner * column.weight / kWeights;
        // The gap is taken from the cell's right side, so neighbouring texts stay apart. In a row
        // too narrow for it the width stops at zero instead of going negative.
        boxes.append(QRectF(x, row.top(), std::max(0.0, w - kCellGap), row.height()));
        x += w;
    }
    // No cell follows the last one, so it gets its gap back and right-aligned amounts end at the
    // side padding: 564 to 664 in a row 678 wide.
    boxes.last().setWidth(boxes.last().width() + kCellGap);
    return boxes;
}

QToolButton *iconButton(Icon glyph, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(sharpBoxIcon(glyph, TradeDeskPalette::muted(parent), 14));
    button->setToolTip(fullDesktopText(tip));
    return button;
}

} // namespace

// Paints one record row: the dot and type, the product or source, the
// order, the time and the amount, each cut with an ellipsis; outside texts
// are drawn as plain text. Rows repaint at every scroll step, and working
// out a record's texts (its local time, its amount, five elisions and their
// layout) costs far more than drawing them, so the rows last painted keep
// their prepared texts until the width, the language or the style changes.
class FundsRecordDelegate : public QStyledItemDelegate {
public:
    // The state and the model are held by reference and read at each paint. The view is the parent
    // and also the widget the palette colours are asked for.
    FundsRecordDelegate(const FundsHistoryState &state, const FundsRecordModel &model, QWidget *view)
        : QStyledItemDelegate(view), state_(state), model_(model), view_(view)
    {
    }

    // Prepared texts are dropped when the rows are replaced or their looks change.
    void forget() { prepared_.clear(); }

    // Prepares and draws a row of that record off screen, and the digits
    // and letters records are written in: the first row drawn in the
    // process shapes with new faces, draws every glyph anew and converts
    // its first local time, which the first page would otherwise pay for.
    void drawOnce(const TransferRecordItemVO &sample, const QSizeF &size) const
    {
        // The prepared row is drawn and thrown away, never put into the cache: the cache is keyed
        // by row number and the sample has none.
        const std::unique_ptr<PreparedRow> row = prepareRow(sample, size);
        QImage scratch(size.toSize(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < kCells; ++i) {
            painter.setFont(i == kCells - 1 ? boldFont_ : font_);
            painter.drawStaticText(row->at[size_t(i)], row->cells[size_t(i)]);
        }
        // The font engine keeps a glyph apart for each quarter pixel it
        // starts at, and the rows' texts start anywhere: each quarter is
        // drawn once.
        const QString characters =
            QStringLiteral("0123456789+-$.,:/ ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        for (const QFont &font : {font_, boldFont_}) {
            painter.setFont(font);
            for (const double quarter : {0.0, 0.25, 0.5, 0.75})
                painter.drawText(QPointF(quarter, 12), characters);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(100, AssetsFundsHistory::rowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRectF row(option.rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillRect(QRectF(row.left(), row.bottom(), row.width(), 1), TradeDeskPalette::line(view_));
        // This has to come before prepare(): the loading row's number is one past the last shown
        // record, so there is no record to look up for it.
        if (model_.isLoadingRow(index.row())) {
            painter->setPen(QPen(TradeDeskPalette::accent(view_), 2));
            const QRectF ring(row.center().x() - 8, row.center().y() - 8, 16, 16);
            // Qt counts arc angles in sixteenths of a degree, and negative spans run clockwise:
            // the arc starts at twelve o'clock and covers three quarters of the ring.
            painter->drawArc(ring, 90 * 16, -270 * 16);
            painter->restore();
            return;
        }
        // The reference points into the cache and holds only until another row is inserted, so it
        // is used within this one call and not stored.
        const PreparedRow &prepared = prepare(index.row(), row.size());
        const QColor sign = TradeDeskPalette::direction(!prepared.negative, view_);
        painter->setPen(Qt::NoPen);
        painter->setBrush(sign);
        painter->drawEllipse(row.topLeft() + prepared.dot, 3.5, 3.5);
        const QColor text = TradeDeskPalette::text(view_);
        const QColor muted = TradeDeskPalette::muted(view_);
        // One colour for each column, in column order. Colours are asked for at every paint and
        // are no part of the prepared row; the amount shares its colour with the dot.
        const QColor colors[] = {text, text, muted, muted, sign};
        for (int i = 0; i < kCells; ++i) {
            painter->setFont(i == kCells - 1 ? boldFont_ : font_);
            painter->setPen(colors[i]);
            // Positions are relative to the row's corner, so a row that has scrolled elsewhere is
            // drawn from the same prepared texts with only the offset changed.
            painter->drawStaticText(row.topLeft() + prepared.at[i], prepared.cells[i]);
        }
        painter->restore();
    }

private:
    static constexpr int kCells = int(std::size(kColumns));

    // A row's texts cut to their cells and laid out, placed relative to the
    // row's top left.
    struct PreparedRow {
        // The size the texts were cut for. prepare() compares it with the row's present size, so a
        // resized view prepares its rows again without an explicit forget().
        QSizeF size;
        bool negative = false;
        QPointF dot;
        std::array<QStaticText, kCells> cells;
        std::array<QPointF, kCells> at;
    };

    // Returns the cached row if it was made for this size, otherwise prepares it from the record
    // with the same number and replaces the old entry. Since the key is only the row number, the
    // cache has to be emptied whenever other records take those numbers, which the model's reset
    // signal does.
    const PreparedRow &prepare(int index, const QSizeF &size) const
    {
        if (const PreparedRow *cached = prepared_.object(index); cached && cached->size == size)
            return *cached;
        std::unique_ptr<PreparedRow> row = prepareRow(state_.records().at(index), size);
        const PreparedRow &kept = *row;
        // The cache takes ownership and may drop older rows to make room. The new row costs 1 of
        // 256, so it is not turned away itself, and the reference taken before release() stays
        // good for the caller.
        prepared_.insert(index, row.release());
        return kept;
    }

    // Builds the texts, cuts each to its cell and works out where it starts, all for a row whose
    // top left is at 0, 0. It does not touch the cache, so drawOnce can use it for a record that
    // is in no list.
    std::unique_ptr<PreparedRow> prepareRow(const TransferRecordItemVO &record, const QSizeF &size) const
    {
        // Fonts are fetched only while the cache is empty, that is at first use and after
        // forget(). All cached rows therefore share one pair of fonts; fetching them at other
        // times could mix two looks in one list.
        if (prepared_.isEmpty()) {
            font_ = chromeFont(12);
            boldFont_ = chromeFont(12, QFont::Bold);
        }
        auto row = std::make_unique<PreparedRow>();
        row->size = size;
        const FundsRecordTexts texts = FundsRecordTexts::of(record);
        row->negative = texts.negative;
        const QList<QRectF> boxes = cellBoxes(QRectF(QPointF(0, 0), size));
        row->dot = QPointF(boxes.at(0).left() + 4, size.height() / 2);
        const QString *values[] = {&texts.type, &texts.source, &texts.orderId, &texts.time, &texts.amount};
        for (int i = 0; i < kCells; ++i) {
            const QFont &font = i == kCells - 1 ? boldFont_ : font_;
            const QFontMetricsF metrics(font);
            // The first cell gives up 14 px for the dot, whose centre lies 4 px into the cell with
            // a radius of 3.5, so it ends at 7.5 and the text starts clear of it.
            const QRectF box = boxes.at(i).adjusted(i == 0 ? 14 : 0, 0, 0, 0);
            QStaticText &cell = row->cells[size_t(i)];
            layOutElided(cell, *values[i], font, box.width());
            const double width = cell.size().width();
            // Right-aligned text starts its own width before the cell's right edge: a 60 px amount
            // in a cell from 564 to 664 starts at 604. The width is that of the text after
            // cutting.
            const double x = kColumns[i].alignment & Qt::AlignRight ? box.right() - width : box.left();
            row->at[size_t(i)] = QPointF(x, box.center().y() - metrics.height() / 2);
        }
        return row;
    }

    const FundsHistoryState &state_;
    const FundsRecordModel &model_;
    QWidget *view_;
    // A few screens of rows: enough for any viewport, bounded for years of records.
    mutable QCache<int, PreparedRow> prepared_{256};
    // Mutable, like the cache, because Qt's paint() is const and both are filled on the way
    // through it.
    mutable QFont font_;
    mutable QFont boldFont_;
};

// The wallet and page services may be missing, and the view has fallbacks for both. The provider
// is looked up anew inside each request and is dereferenced without a check, so it has to be
// registered by the time the first page is asked for.
FundsHistoryServices FundsHistoryServices::app()
{
    DependencyContainer &container = DependencyContainer::instance();
    FundsHistoryServices services;
    // A page is read into its records on a worker: the list keeps scrolling
    // while it comes.
    services.page = [](PageQuery<TransferQueryDTO> query) -> QCoro::Task<Page> {
        // This local lives in the coroutine's frame until the answer is back. The query is taken
        // by value for the same reason: the caller's argument may be gone while the coroutine is
        // suspended.
        const ApiProvider onWorkers = DependencyContainer::instance().find<ApiProvider>()->readingOnWorkers();
        auto request = onWorkers.fundGetWalletRecordList(query);
        co_return co_await std::move(request);
    };
    services.summary = [](TransferQueryDTO query) -> QCoro::Task<Summary> {
        const auto provider = DependencyContainer::instance().find<ApiProvider>();
        auto request = provider->fundGetWalletRecordStat(query);
        co_return co_await std::move(request);
    };
    services.wallet = container.tryFind<WalletService>();
    services.pages = container.tryFind<PageService>();
    return services;
}

FundsRecordModel::FundsRecordModel(const FundsHistoryState &state, QObject *parent)
    : QAbstractListModel(parent), state_(state)
{
}

int FundsRecordModel::rowCount(const QModelIndex &parent) const
{
    // Counts the announced rows, not the state's records: the state grows before the model is
    // told, and a view must not see a new count outside a begin and end pair. A valid parent has
    // no rows because the list is flat.
    return parent.isValid() ? 0 : int(shown_) + (loadingRow_ ? 1 : 0);
}

QVariant FundsRecordModel::data(const QModelIndex &index, int role) const
{
    // The loading row has no record behind it, so it answers with an empty value here.
    if (role != Qt::DisplayRole || index.row() >= shown_)
        return {};
    return state_.records().at(index.row()).id.value_or(QString());
}

bool FundsRecordModel::isLoadingRow(int row) const { return loadingRow_ && row == shown_; }

// Announces the records from first to the end of the state's list; first is the number of records
// before the page was accepted. With 20 shown and 20 more accepted, rows 20 to 39 are inserted. An
// empty page returns early, since Qt does not accept an inserted range that ends before it starts.
void FundsRecordModel::appended(qsizetype first)
{
    const qsizetype last = state_.records().size();
    if (last <= first)
        return;
    beginInsertRows({}, int(first), int(last - 1));
    shown_ = last;
    endInsertRows();
}

// Also takes the loading row away, so a request overtaken by a refresh can end without removing
// it. The reset signal makes the delegate forget its prepared texts, which belong to row numbers
// that are about to be reused.
void FundsRecordModel::cleared()
{
    beginResetModel();
    shown_ = 0;
    loadingRow_ = false;
    endResetModel();
}

// The extra row stands right after the last record. A repeated call with the same value returns
// early, because announcing the row twice would leave the views with a wrong count.
void FundsRecordModel::setLoadingMore(bool loading)
{
    if (loading == loadingRow_)
        return;
    if (loading) {
        beginInsertRows({}, int(shown_), int(shown_));
        loadingRow_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, int(shown_), int(shown_));
        loadingRow_ = false;
        endRemoveRows();
    }
}

AssetsFundsHistory::AssetsFundsHistory(FundsHistoryServices services, QWidget *parent)
    : QWidget(parent), services_(std::move(services)), model_(new FundsRecordModel(state_, this)),
      list_(new UniformRowView(rowHeight, this))
{
    setObjectName(QStringLiteral("assets-funds-history"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The summary bar.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("assets-funds-summary"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(kSidePadding, 10, 8, 10);
    barRow->setSpacing(10);
    receipt_ = new QLabel(bar);
    receipt_->setFixedSize(24, 24);
    barRow->addWidget(receipt_);
    auto *titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(2);
    titleColumn->addWidget(new ChromeLabel(QStringLiteral("资金记录汇总"), 11, &TradeDeskPalette::muted, bar));
    summary_ = new ChromeLabel(QString(), 17, &TradeDeskPalette::text, bar);
    summary_->setObjectName(QStringLiteral("assets-funds-total"));
    summary_->setTranslated(false);
    summary_->setWeight(QFont::Bold);
    titleColumn->addWidget(summary_);
    barRow->addLayout(titleColumn, 1);
    // Builds a small label over its value and hands the value label back through the reference, so
    // that showState can fill it later.
    const auto meta = [&](const QString &label, ChromeLabel *&value, const QString &name) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        auto *labelView = new ChromeLabel(label, 10.5, &TradeDeskPalette::muted, bar);
        labelView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->addWidget(labelView);
        value = new ChromeLabel(QString(), 13, &TradeDeskPalette::text, bar);
        value->setObjectName(name);
        value->setTranslated(false);
        value->setWeight(QFont::DemiBold);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->addWidget(value);
        barRow->addLayout(box);
    };
    meta(QStringLiteral("币种"), coinValue_, QStringLiteral("assets-funds-coin"));
    meta(QStringLiteral("记录数"), countValue_, QStringLiteral("assets-funds-count"));
    auto *refreshButton = iconButton(Icon::assetsRefresh, QStringLiteral("刷新"), bar);
    refreshButton->setObjectName(QStringLiteral("assets-funds-refresh"));
    connect(refreshButton, &QToolButton::clicked, this, &AssetsFundsHistory::refresh);
    barRow->addWidget(refreshButton);
    column->addWidget(bar);

    // The filter row: chips, the date button and its clear button.
    auto *filters = new QWidget(this);
    auto *filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(kSidePadding, 4, kSidePadding, 6);
    filterRow->setSpacing(8);
    auto *chipScroll = chipScroll_ = new QScrollArea(filters);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFixedHeight(30);
    chipScroll->viewport()->setAutoFillBackground(false);
    chipStrip_ = new QWidget;
    chipRow_ = new QHBoxLayout(chipStrip_);
    chipRow_->setContentsMargins(0, 0, 0, 0);
    chipRow_->setSpacing(6);
    // The scroll area takes ownership of the strip, which was created without a parent.
    chipScroll->setWidget(chipStrip_);
    // The area fills what it holds with the window's colour: the chips
    // stand on the panel's ground instead (after setWidget, which sets it).
    chipStrip_->setAutoFillBackground(false);
    new StripEdgeFade(chipScroll, [this] { return TradeDeskPalette::panel(this); });
    filterRow->addWidget(chipScroll, 1);
    rangeButton_ = new QToolButton(filters);
    rangeButton_->setObjectName(QStringLiteral("assets-funds-range"));
    rangeButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    rangeButton_->setCursor(Qt::PointingHandCursor);
    connect(rangeButton_, &QToolButton::clicked, this, &AssetsFundsHistory::selectDateRange);
    filterRow->addWidget(rangeButton_);
    clearRange_ = iconButton(Icon::assetsClose, QStringLiteral("清除日期"), filters);
    clearRange_->setObjectName(QStringLiteral("assets-funds-clear-range"));
    connect(clearRange_, &QToolButton::clicked, this, &AssetsFundsHistory::clearDateRange);
    filterRow->addWidget(clearRange_);
    column->addWidget(filters);
    // Needs the strip and its layout from above, since the chips are created as children of the
    // one and placed in the other.
    buildChips();

    // The column header.
    auto *header = header_ = new QWidget(this);
    header->setObjectName(QStringLiteral("assets-funds-header"));
    header->setFixedHeight(headerHeight);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    headerRow->setSpacing(kCellGap);
    buildHeader(headerRow);
    column->addWidget(header);

    // The body. A stacked layout holds back its parent's updates while it
    // turns a page and repaints the whole parent after: the pages get a
    // parent of their own, so the bar, the chips and the header above are
    // not painted again when the first page or a refresh turns one.
    auto *bodyHost = new QWidget(this);
    body_ = new QStackedLayout(bodyHost);
    body_->setContentsMargins(0, 0, 0, 0);
    spinnerPage_ = centredProgressRing(ProgressRing::Look{24, 3, &TradeDeskPalette::accent}, this);
    // Adding a page moves it under the body host, although it was created as a child of this view.
    // The first page added is also the current one.
    body_->addWidget(spinnerPage_);
    messagePage_ = new QWidget(this);
    auto *messageColumn = new QVBoxLayout(messagePage_);
    messageColumn->addStretch(1);
    message_ = new ChromeLabel(QString(), 12.5, &TradeDeskPalette::muted, messagePage_);
    message_->setObjectName(QStringLiteral("assets-funds-message"));
    message_->setAlignment(Qt::AlignCenter);
    messageColumn->addWidget(message_);
    auto *retry = new QPushButton(messagePage_);
    retry->setObjectName(QStringLiteral("assets-funds-retry"));
    retry->setFlat(true);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, &AssetsFundsHistory::refresh);
    retry_ = retry;
    messageColumn->addWidget(retry, 0, Qt::AlignHCenter);
    messageColumn->addStretch(1);
    body_->addWidget(messagePage_);
    list_->setObjectName(QStringLiteral("assets-funds-list"));
    list_->setModel(model_);
    delegate_ = new FundsRecordDelegate(state_, *model_, list_);
    list_->setItemDelegate(delegate_);
    // Prepared rows are keyed by row number, so without this a refreshed list would paint the old
    // records' texts in the new rows.
    connect(model_, &QAbstractItemModel::modelReset, delegate_, &FundsRecordDelegate::forget);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFrameShape(QFrame::NoFrame);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setGround([this] { return TradeDeskPalette::panel(this); });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &AssetsFundsHistory::onScroll);
    body_->addWidget(list_);
    column->addWidget(bodyHost, 1);

    // Without a wallet service nothing is followed, and coin() and walletType() answer with fixed
    // values. The callbacks capture this view, so the subscriptions are kept among its members.
    if (services_.wallet) {
        workers_.push_back(services_.wallet->coinType().subscribe([this](const CoinType &) { refresh(); }));
        workers_.push_back(services_.wallet->walletType().subscribe([this](const WalletTypeEnum &) { refresh(); }));
    }
    // These two come last because they touch the chips, the labels, the buttons and the body's
    // pages, all of which have to exist by then.
    restyle();
    refresh();
}

AssetsFundsHistory::~AssetsFundsHistory() = default;

// The stretch factors are the weights cellBoxes uses, together with the same padding and gap, so
// headings and cells have to change together.
void AssetsFundsHistory::buildHeader(QHBoxLayout *row)
{
    for (const Column &column : kColumns) {
        auto *label = new ChromeLabel(QString::fromUtf16(column.label), 11, &TradeDeskPalette::muted, row->parentWidget());
        label->setAlignment(column.alignment | Qt::AlignVCenter);
        row->addWidget(label, column.weight);
    }
}

// Also runs on a language change, because the chips hold finished texts. A click on a chip only
// restyles the row and never comes here, so a chip is not deleted while it is still sending its
// own signal.
void AssetsFundsHistory::buildChips()
{
    for (QAbstractButton *chip : chips_)
        delete chip;
    chips_.clear();
    // Takes out what the layout still holds, the trailing stretch included; otherwise each
    // language change would add one more stretch.
    while (QLayoutItem *item = chipRow_->takeAt(0))
        delete item;
    // chips_ keeps the order of chipTypes(), and restyle() matches the two by position. An empty
    // type is the chip for all records.
    for (const std::optional<WalletRecordTypeEnum> &type : FundsHistoryState::chipTypes()) {
        auto *chip = new QToolButton(chipStrip_);
        chip->setObjectName(QStringLiteral("assets-funds-chip-")
                            + (type ? QString::number(value(*type)) : QStringLiteral("all")));
        chip->setText(FundsHistoryState::typeLabel(type));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QToolButton::clicked, this, [this, type] { selectType(type); });
        chipRow_->addWidget(chip);
        chips_.append(chip);
    }
    chipRow_->addStretch(1);
}

CoinType AssetsFundsHistory::coin() const
{
    return services_.wallet ? services_.wallet->coinType()() : CoinType::usdt;
}

WalletTypeEnum AssetsFundsHistory::walletType() const
{
    return services_.wallet ? services_.wallet->walletType()() : WalletTypeEnum::spot;
}

// The new generation comes first: it marks answers still under way as outdated before the rows are
// cleared and the new requests start.
void AssetsFundsHistory::refresh()
{
    const int generation = state_.refresh();
    model_->cleared();
    showState();
    // The page and the total are asked at the same time.
    startDetached(loadPage(generation, true), QStringLiteral("funds history page"));
    startDetached(loadSummary(generation), QStringLiteral("funds history total"));
}

QCoro::Task<void> AssetsFundsHistory::loadPage(int generation, bool reset)
{
    // The state decides whether a page may be asked for now. If it refuses, nothing in the view
    // has changed yet, so callers may ask freely.
    if (!state_.beginPage(generation, reset))
        co_return;
    // Only further pages get a loading row at the end of the list; a first page is not announced
    // this way.
    if (!reset && isVisible())
        model_->setLoadingMore(true);
    // The view may be destroyed while the request is under way. After the await this pointer has
    // to be tested before any member is touched, which is why it stands first in the check below.
    const QPointer<AssetsFundsHistory> self(this);
    const CoinType coin = this->coin();
    std::optional<FundsHistoryServices::Page> answer;
    try {
        auto request = services_.page(state_.pageQuery(coin, walletType()));
        answer = co_await std::move(request);
    } catch (const std::exception &) {
        // A thrown error leaves the answer empty, so it takes the same path as an answer with a
        // code other than 0.
        answer.reset();
    }
    // Nothing needs undoing for an outdated answer: the refresh that replaced it has already
    // cleared the rows and the loading row. The coin is compared too, as the records were asked
    // for the coin read before the await.
    if (!self || generation != state_.generation() || coin != this->coin())
        co_return;
    if (!answer || answer->code != 0) {
        if (state_.failPage(generation)) {
            model_->setLoadingMore(false);
            showState();
        }
        co_return;
    }
    // Has to be read before acceptPage adds the new records, as it is the row number where they
    // begin.
    const qsizetype first = state_.records().size();
    state_.acceptPage(generation, std::move(answer->data));
    // The loading row goes first, and the new records then take its place from the same row number
    // on.
    model_->setLoadingMore(false);
    model_->appended(first);
    showState();
    // A list that still ends above the fold asks for the next page too.
    QMetaObject::invokeMethod(this, &AssetsFundsHistory::onScroll, Qt::QueuedConnection);
}

QCoro::Task<void> AssetsFundsHistory::loadSummary(int generation)
{
    const QPointer<AssetsFundsHistory> self(this);
    const CoinType coin = this->coin();
    std::optional<FundsHistoryServices::Summary> answer;
    try {
        auto request = services_.summary(state_.query(coin, walletType()));
        answer = co_await std::move(request);
    } catch (const std::exception &) {
        answer.reset();
    }
    if (!self || generation != state_.generation() || coin != this->coin())
        co_return;
    // A failure is told to the state as well, so the total does not depend on how the page request
    // ended; either way the bar is shown again.
    if (answer && answer->code == 0)
        state_.acceptSummary(generation, answer->data.totalProfile);
    else
        state_.failSummary(generation);
    showState();
}

void AssetsFundsHistory::onScroll()
{
    if (!list_->isVisible() || body_->currentWidget() != list_)
        return;
    // Rows are uniform, so the extent below follows from the rows alone,
    // also before the list has laid out the page that just came.
    const double content = double(model_->rowCount()) * rowHeight;
    // The extent still hidden under the viewport. If rows were 40 px high, 20 of them in a 500 px
    // viewport scrolled by 100 would leave 800 - 500 - 100 = 200. It is negative when the rows do
    // not fill the viewport.
    const double below = content - list_->viewport()->height() - list_->verticalScrollBar()->value();
    if (FundsHistoryState::wantsMore(below))
        loadMore();
}

// Passes the current generation on, so the page continues the present list. Many scroll steps may
// lead here; beginPage in loadPage settles which of them sends a request.
void AssetsFundsHistory::loadMore()
{
    startDetached(loadPage(state_.generation(), false), QStringLiteral("funds history page"));
}

void AssetsFundsHistory::selectType(std::optional<WalletRecordTypeEnum> type)
{
    state_.setType(type);
    // A click toggles a checkable button by itself. Setting the checks from the state again keeps
    // the chosen chip checked when it is clicked a second time.
    restyle();
    refresh();
}

void AssetsFundsHistory::applyDateRange(const QDate &start, const QDate &end)
{
    state_.setRange(start, end);
    refresh();
}

void AssetsFundsHistory::clearDateRange()
{
    state_.clearRange();
    refresh();
}

void AssetsFundsHistory::selectDateRange()
{
    std::optional<DateRange> initial;
    // The picker starts with a range only if both ends are set.
    if (state_.rangeStart() && state_.rangeEnd())
        initial = DateRange{state_.rangeStart()->date(), state_.rangeEnd()->date()};
    auto *dialog = new DateRangePickerDialog(initial, this);
    dialog->setObjectName(QStringLiteral("assets-funds-range-picker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->calendar()->setDateRange(QDate(2000, 1, 1), QDate::currentDate());
    const QPointer<AssetsFundsHistory> self(this);
    // open() returns at once, so the choice arrives through this signal. The dialog deletes itself
    // on closing, but only through the event loop, so it can still be read here. An incomplete
    // selection changes nothing.
    connect(dialog, &QDialog::accepted, this, [self, dialog] {
        const std::optional<DateRange> range = dialog->selection().range();
        if (self && range)
            self->applyDateRange(range->start, range->end);
    });
    dialog->open();
}

QString AssetsFundsHistory::summaryText() const { return summary_->text(); }

QString AssetsFundsHistory::countText() const { return countValue_->text(); }

QString AssetsFundsHistory::coinText() const { return coinValue_->text(); }

QString AssetsFundsHistory::rangeButtonText() const { return rangeButton_->text(); }

QString AssetsFundsHistory::bodyText() const
{
    // The label keeps its last message while another page is shown, so its text counts only when
    // its page is the current one.
    return body_->currentWidget() == messagePage_ ? message_->text() : QString();
}

void AssetsFundsHistory::showState()
{
    summary_->setSource(state_.summaryText());
    // While the total is loading it is not looked at, and the text keeps the normal colour rather
    // than that of a loss.
    const bool negative = !state_.summaryLoading() && state_.summaryTotal().sign() < 0;
    // A new colour restyles the label and lays the bar out again: not at every page.
    if (summaryNegative_ != negative) {
        summary_->setColorRole(negative ? &TradeDeskPalette::loss : &TradeDeskPalette::text);
        summaryNegative_ = negative;
    }
    coinValue_->setSource(services_.pages ? services_.pages->getCoinNickname(coinTypeEnum(coin()))
                                          : QStringLiteral("\u2014"));
    countValue_->setSource(QString::number(state_.total()));

    rangeButton_->setText(state_.rangeText());
    clearRange_->setVisible(state_.rangeStart().has_value());

    // The order matters: an empty list means there are no records only once loading is over and no
    // error stands, so both are tested first.
    if (state_.loading()) {
        body_->setCurrentWidget(spinnerPage_);
    } else if (state_.errorText()) {
        message_->setSource(*state_.errorText());
        retry_->show();
        body_->setCurrentWidget(messagePage_);
    } else if (state_.records().isEmpty()) {
        message_->setSource(QStringLiteral("暂无资金记录"));
        retry_->hide();
        body_->setCurrentWidget(messagePage_);
    } else {
        body_->setCurrentWidget(list_);
    }
}

void AssetsFundsHistory::restyle()
{
    const QList<std::optional<WalletRecordTypeEnum>> types = FundsHistoryState::chipTypes();
    const QColor accent = TradeDeskPalette::accent(this);
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        const bool selected = types.at(i) == state_.selectedType();
        chips_.at(i)->setChecked(selected);
        // The sheet is built from the palette's present colours, so it does not follow a style
        // change by itself; changeEvent calls this method again for that.
        chips_.at(i)->setStyleSheet(
            QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 12px; padding: 3px 10px; color: %2; "
                           "font-weight: %3; background: %4; }")
                .arg((selected ? accent : TradeDeskPalette::line(this)).name(),
                     (selected ? accent : TradeDeskPalette::muted(this)).name(), selected ? QStringLiteral("700")
                                                                                          : QStringLiteral("400"),
                     selected ? FullDesktopPalette::selected(this).name() : QStringLiteral("transparent")));
    }
    // A second pass, after every chip has its new look, since the bold weight makes the chosen one
    // wider. The margin of 24 leaves a part of the neighbouring chip in sight.
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        if (types.at(i) == state_.selectedType())
            chipScroll_->ensureWidgetVisible(chips_.at(i), 24, 0);
    }
    receipt_->setPixmap(sharpBoxIcon(Icon::assetsReceipt, accent, 22).pixmap(22, 22));
    rangeButton_->setIcon(sharpBoxIcon(Icon::assetsCalendar, TradeDeskPalette::muted(this), 14));
    rangeButton_->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 4px; padding: 3px 8px; %2 }")
                                    .arg(TradeDeskPalette::line(this).name(),
                                         TradeDeskPalette::colorRule(TradeDeskPalette::text(this))));
    // The text is set here and not at construction, so a language change reaches it through
    // restyle().
    retry_->setText(fullDesktopText(QStringLiteral("重试")));
    retry_->setStyleSheet(TradeDeskPalette::colorRule(accent));
}

void AssetsFundsHistory::paintEvent(QPaintEvent *)
{
    // The first page's rows are the list's first paint: the row fonts'
    // first glyphs and the scroll bar's first drawing cost more than any
    // later page's. Done after the view's own first paint, while the page
    // is on its way, they are not paid in the turn it lands.
    if (!std::exchange(firstPaintPrepared_, true))
        QMetaObject::invokeMethod(this, &AssetsFundsHistory::prepareFirstPaint, Qt::QueuedConnection);
    QPainter painter(this);
    painter.fillRect(rect(), TradeDeskPalette::panel(this));
    const QRect header = header_->geometry();
    // QRect::bottom() is the last pixel row inside the rectangle, so the line lies along the
    // header's lower edge. It is painted on this view, beneath the header, which is a plain widget
    // without a ground of its own.
    painter.fillRect(QRect(0, header.bottom(), width(), 1), TradeDeskPalette::line(this));
}

void AssetsFundsHistory::prepareFirstPaint()
{
    // The sample only passes through the delegate and never enters the state or the model, so it
    // cannot appear in the list. Its negative amount brings the minus sign along.
    TransferRecordItemVO sample;
    sample.type = WalletRecordTypeEnum::positionPnl;
    sample.amount = Money(Decimal::fromInt64(-123456), Coin());
    sample.tickerName = QStringLiteral("EUR/USD");
    sample.orderId = OrderId(QStringLiteral("H000000"));
    sample.gmtCreate = QDateTime::fromMSecsSinceEpoch(1735689600000, Qt::UTC);
    // The width has a floor of 320, so the cells have room for text even if the view is still very
    // narrow at this point.
    delegate_->drawOnce(sample, QSizeF(std::max(width(), 320), rowHeight));
    // The scroll bar's first drawing builds its style's pieces.
    QScrollBar *bar = list_->verticalScrollBar();
    // A hidden bar may not have been laid out yet, so it gets a size to be drawn at. A visible bar
    // keeps the one its list gave it.
    if (bar->isHidden())
        bar->resize(bar->sizeHint().width(), std::max(height(), 100));
    QImage scratch(bar->size(), QImage::Format_RGB32);
    bar->render(&scratch);
}

void AssetsFundsHistory::changeEvent(QEvent *event)
{
    // Prepared rows hold translated words and the old fonts, so they are dropped and the viewport
    // is asked to paint again. The null checks cover events that arrive while the constructor is
    // still building the view.
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange) && delegate_) {
        delegate_->forget();
        list_->viewport()->update();
    }
    if (event->type() == QEvent::LanguageChange && chipRow_) {
        // New chips come without style or check marks, so restyle() has to follow, and showState()
        // then sets the texts of the bar and the body again.
        buildChips();
        restyle();
        showState();
    } else if (event->type() == QEvent::StyleChange && chipRow_) {
        // The style sheets go on child widgets. One set on this view would raise a style change
        // here again and call this branch without end.
        restyle();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
