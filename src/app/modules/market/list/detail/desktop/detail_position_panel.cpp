#include "app/modules/market/list/detail/desktop/detail_position_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/desktop/detail_value_texts.h"
#include "app/services/page/page_service.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace tavrin {

namespace {

constexpr double positionTitleHeight = 30;
constexpr double hairlineGap = 10;

struct Column {
    const char *title;
    double width;
};
constexpr Column columns[] = {{"Symbol", 160}, {"Size", 90},  {"Entry Price", 120}, {"Mark Price", 120},
                              {"Margin", 110}, {"PNL", 120},  {"TP / SL", 130},     {"Actions", 190}};

void paintButton(QPainter &painter, const QWidget *context, const QRectF &box, const QString &text, bool filled,
                 bool enabled)
{
    painter.save();
    painter.setOpacity(enabled ? 1 : 0.45);
    if (filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(detail_colors::bookDown));
    } else {
        painter.setPen(QPen(detailTextColor(context, 0.35), 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    drawDetailLine(painter, box, text, detailFont(context, 12, 700), filled ? Qt::white : detailTextColor(context),
                   Qt::AlignHCenter);
    painter.restore();
}

} // namespace

DetailPositionTable::DetailPositionTable(HoldingPositionsFeed &holdings, QWidget *parent)
    : QWidget(parent), holdings_(holdings)
{
    setObjectName(QStringLiteral("detail-position-table"));
}

void DetailPositionTable::setRows(QList<Row> rows)
{
    rows_ = std::move(rows);
    updateGeometry();
    update();
}

QSize DetailPositionTable::sizeHint() const
{
    return QSize(minimumTableWidth, int(headerHeight + rowHeight * rows_.size()));
}

void DetailPositionTable::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && areas_.tapAt(event->position()))
        return;
    QWidget::mouseReleaseEvent(event);
}

void DetailPositionTable::paintEvent(QPaintEvent *)
{
    areas_.clear();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF band(0, 0, width(), headerHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(detailTintColor(this));
    painter.drawRoundedRect(band, 10, 10);
    double x = 12;
    const QFont headerFont = detailFont(this, 11, 800);
    for (const Column &column : columns) {
        const bool right = QLatin1String(column.title) == QLatin1String("Actions");
        drawDetailLine(painter, QRectF(x, 0, column.width - 12, headerHeight), QString::fromLatin1(column.title),
                       headerFont, detailMutedColor(this), right ? Qt::AlignRight : Qt::AlignLeft);
        x += column.width;
    }
    for (qsizetype i = 0; i < rows_.size(); ++i)
        paintRow(painter, QRectF(0, headerHeight + i * rowHeight, width(), rowHeight), rows_[i], i);
}

void DetailPositionTable::paintRow(QPainter &painter, const QRectF &box, const Row &row, qsizetype index)
{
    const DetailPositionCells &cells = row.cells;
    const QColor side = QColor::fromRgba(cells.isBuy ? detail_colors::bookUp : detail_colors::bookDown);
    const QColor value = detailTextColor(this, 0.82);
    const QFont valueFont = detailFont(this, 13, 500);
    double x = 12;
    const auto cell = [&](const Column &column) { return QRectF(x, box.top(), column.width - 12, box.height()); };

    painter.setPen(Qt::NoPen);
    painter.setBrush(side);
    painter.drawRoundedRect(QRectF(x, box.center().y() - 19, 3, 38), 1.5, 1.5);
    drawDetailLine(painter, QRectF(x + 12, box.center().y() - 20, columns[0].width - 24, 20), cells.ticker,
                   detailFont(this, 13, 700), detailTextColor(this));
    drawDetailLine(painter, QRectF(x + 12, box.center().y(), columns[0].width - 24, 20), cells.side,
                   detailFont(this, 11, 600), side);
    x += columns[0].width;
    const QString plain[] = {cells.size, cells.entryPrice, cells.markPrice, cells.margin};
    for (int c = 1; c <= 4; ++c) {
        drawDetailLine(painter, cell(columns[c]), plain[c - 1], valueFont, value);
        x += columns[c].width;
    }
    drawDetailLine(painter, cell(columns[5]), cells.pnl, detailFont(this, 13, 800),
                   QColor::fromRgba(cells.pnlAtLeastZero ? detail_colors::bookUp : detail_colors::bookDown));
    x += columns[5].width;
    drawDetailLine(painter, QRectF(x, box.center().y() - 20, columns[6].width - 12, 20),
                   fullDesktopText(QStringLiteral("TP ") + cells.takeProfit), detailFont(this, 12, 600),
                   QColor::fromRgba(detail_colors::bookUp));
    drawDetailLine(painter, QRectF(x, box.center().y(), columns[6].width - 12, 20),
                   fullDesktopText(QStringLiteral("SL ") + cells.stopLoss), detailFont(this, 12, 600),
                   QColor::fromRgba(detail_colors::bookDown));
    x += columns[6].width;

    const double actionsRight = x + columns[7].width - 12;
    const QRectF close(actionsRight - 92, box.center().y() - 18, 92, 36);
    const QRectF edit(close.left() - 8 - 76, close.top(), 76, 36);
    paintButton(painter, this, edit, keyText(QStringLiteral("Edit")), false, row.actionsEnabled);
    paintButton(painter, this, close, keyText(QStringLiteral("tradeOrder_holdingList_close")), true,
                row.actionsEnabled);
    const HoldingItemWithFrame order = row.order;
    areas_.mark(QStringLiteral("edit-%1").arg(index), edit, [this, order] { holdings_.onShowModifyLimitOrder(order); },
                row.actionsEnabled);
    areas_.mark(QStringLiteral("close-%1").arg(index), close, [this, order] { holdings_.onShowCloseQuantify(order); },
                row.actionsEnabled);
    painter.fillRect(QRectF(0, box.bottom() - 1, width(), 1), detailHairlineColor(this));
}

DetailPositionPanel::DetailPositionPanel(MarketDetailLogic &logic, std::shared_ptr<HoldingPositionsFeed> holdings,
                                         std::shared_ptr<PageService> pageService, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic), holdings_(std::move(holdings)),
      pageService_(std::move(pageService)), tabKey_(desktopHoldingMarketKey(logic.market())),
      scroll_(new QScrollArea(this)), table_(new DetailPositionTable(*holdings_))
{
    setObjectName(QStringLiteral("detail-position-panel"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(table_);
    scroll_->viewport()->setAutoFillBackground(false);
    table_->setAutoFillBackground(false);
    scroll_->hide();
    keep(holdings_->getOrderList(tabKey_).subscribe([this](const auto &) { requestRefresh(); }));
    keep(holdings_->isLoading().subscribe([this](bool) { requestRefresh(); }));
    keep(holdings_->closePending().subscribe([this](bool) { requestRefresh(); }));
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.sellPrice().subscribe([this](const auto &) { requestRefresh(); }));
    if (pageService_)
        keep(pageService_->marketStatus().subscribe([this](const auto &) { requestRefresh(); }));
}

QString DetailPositionPanel::titleText() const
{
    return fullDesktopText(QStringLiteral("Positions (%1)").arg(table_->rows().size()));
}

QString DetailPositionPanel::emptyText() const
{
    return loading_ ? QStringLiteral("Loading positions...")
                    : QStringLiteral("No open position for ") + logic_.listItem().ticker + QStringLiteral(".");
}

void DetailPositionPanel::rebuild()
{
    loading_ = holdings_->isLoading().value();
    const bool closing = holdings_->closePending().value();
    const Decimal nowPrice = logic_.nowPrice();
    QList<DetailPositionTable::Row> rows;
    for (const HoldingItemWithFrame &order :
         detailPositionRows(holdings_->getOrderList(tabKey_).value(), logic_.listItem().ticker)) {
        const bool open = pageService_ && pageService_->checkMarketIsOpenStr(order.item.market);
        rows.append({order, DetailPositionCells::of(order, nowPrice), open && !closing});
    }
    table_->setRows(std::move(rows));
    scroll_->setVisible(!table_->rows().isEmpty());
}

double DetailPositionPanel::contentHeight(double) const
{
    const double head = positionTitleHeight + hairlineGap + 1 + hairlineGap;
    if (table_->rows().isEmpty())
        return head + emptyHeight;
    const double bar = scroll_->horizontalScrollBar()->isVisible() ? scroll_->horizontalScrollBar()->sizeHint().height() : 0;
    return head + table_->sizeHint().height() + bar;
}

void DetailPositionPanel::placeChildren(const QRectF &inner)
{
    const double top = inner.top() + positionTitleHeight + hairlineGap + 1 + hairlineGap;
    scroll_->setGeometry(QRectF(inner.left(), top, inner.width(), inner.bottom() - top).toRect());
}

void DetailPositionPanel::paintContent(QPainter &painter, const QRectF &inner)
{
    const QString title = titleText();
    const QFont titleFont = detailFont(this, 15, 800);
    const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(title) + 4;
    drawDetailLine(painter, QRectF(inner.left(), inner.top(), titleWidth, positionTitleHeight), title, titleFont,
                   detailTextColor(this));
    drawDetailBadge(painter, this, QPointF(inner.left() + titleWidth + 8, inner.top() + 3), logic_.listItem().ticker,
                    ColorSchemeExtension::primaryColor(this), false);

    const QRectF refresh(inner.right() - 30, inner.top(), 30, 30);
    paintBoxIcon(painter, refresh, loading_ ? Icon::detailRefreshing : Icon::detailRefresh,
                 detailTextColor(this, loading_ ? 0.5 : 0.8));
    markArea(QStringLiteral("refresh"), refresh, [this] { holdings_->getHolding(); }, !loading_);
    setToolTip(fullDesktopText(QStringLiteral("刷新")));

    const double line = inner.top() + positionTitleHeight + hairlineGap;
    painter.fillRect(QRectF(inner.left(), line, inner.width(), 1), detailHairlineColor(this));
    if (table_->rows().isEmpty())
        drawDetailEmptyState(painter, this, QRectF(inner.left(), line + 1 + hairlineGap, inner.width(), emptyHeight),
                             emptyText());
}

} // namespace tavrin
