/*
 * Shows the orders of the chosen market and status as a scrolling list of cards and keeps their
 * live prices and profits moving at little cost. A pushed order map takes the shortest path that
 * fits: showRepriced() for named rows, showLiveValues() when the same orders stand in the same
 * places, else rebuildBody() in the next frame. Cards form new texts at once but only announce
 * them; the page collects the announcements and lets cards in sight show theirs. A card paints its
 * names itself, places its price and profit by hand, and builds its details when first opened.
 */
#include "app/modules/trade/holding/views/holding_list_page.h"

#include "app/modules/trade/holding/views/holding_live_text.h"

#include "app/modules/trade/views/trade_text.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_state.h"
#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/date/date_format.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/market_close_alert_widget.h"
#include "app/widgets/containers/list_empty_widget.h"
#include "app/widgets/numbers/up_down_num_widget.h"
#include "app/widgets/order_item/order_item_container_widget.h"
#include "app/widgets/order_item/order_item_row_widget.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/visibility/visibility_watcher.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// The same colours as the rise and fall numbers elsewhere, used here for an order's side, its
// profit chip and the action buttons.
constexpr QRgb gain = UpDownNumWidget::riseColor;
// A card's margins around its header and details.
constexpr int cardMarginX = 12;
constexpr int cardMarginY = 10;
constexpr QRgb loss = UpDownNumWidget::fallColor;

QString colourName(QRgb colour) { return QColor::fromRgba(colour).name(QColor::HexArgb); }

// Without a precision the price is written as it stands, with no padding or cutting.
QString precisionText(const Decimal &price, const std::optional<qint64> &precision)
{
    return precision ? decimalFixedText(price, int(*precision)) : price.toString();
}

// The sign is taken from the cut value, so a profit of 0.004 reads "0.00" and not "+0.00".
QString profitChipText(const Decimal &profit)
{
    const Decimal cut = decimalTruncated(profit, 2);
    const QString text = decimalFixedText(cut, 2);
    return cut.sign() > 0 ? u'+' + text : text;
}

OrderItem pair(QString value, QString label, std::optional<QRgb> colour = std::nullopt)
{
    return OrderItem{std::move(value), std::move(label), colour, {}};
}

// A filled card button: red for closing and cancelling, green otherwise;
// greyed while the market is closed.
QPushButton *cardButton(const QString &text, QRgb fill, bool enabled, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setEnabled(enabled);
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(parent);
    QColor muted = ColorSchemeExtension::onSurfaceVariantColor(parent);
    muted.setAlphaF(0.5);
    // The style sheet sets the colours outright, so the disabled look needs its own rule to differ
    // from the enabled one.
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;padding:8px 12px;font-weight:600;}"
                       "QPushButton:disabled{background:%3;color:%4;}")
            .arg(colourName(fill), onSurface.name(QColor::HexArgb),
                 ColorSchemeExtension::surfaceVariantColor(parent).name(QColor::HexArgb), muted.name(QColor::HexArgb)));
    return button;
}

} // namespace

// No badge gives an empty text, which the header tests before it adds the spacing: 0 gives
// nothing, 99 gives "99" and 100 gives "99+".
QString HoldingListPage::badgeText(int count)
{
    if (count <= 0)
        return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

// The subscriptions are made first, then the first header and body are built directly, so the page
// does not wait a frame for its first list. desktop_ must be known before rebuildHeader(), which
// chooses its form by it.
HoldingListPage::HoldingListPage(QWidget *parent)
    : QWidget(parent),
      logic_(HoldingListLogic::obtain(DependencyContainer::instance())),
      header_(new QWidget(this)),
      scroll_(new QScrollArea(this)),
      cardTexts_([this] { showDueTexts(); })
{
    setObjectName(QStringLiteral("holdingListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(header_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll_, 1);
    // Cards scrolled into sight take their waiting texts before they paint.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showDueTexts(); });
    // The watcher holds the controller weakly: it neither keeps it alive nor calls it once it is
    // gone. Any visible part of the list counts as visible.
    visibility_ = new VisibilityWatcher(scroll_, [logic = std::weak_ptr<HoldingListLogic>(logic_)](double fraction) {
        if (const auto held = logic.lock())
            held->handleVisibilityChanged(fraction > 0);
    });
    // One handler serves streams of different value types because it ignores the value and reads
    // the controller's state afresh. The header changes at once, while the heavier body waits for
    // the next frame.
    const auto header = [this](const auto &) {
        // A new tab order may put another market under the same index.
        watchCurrentMap();
        rebuildHeader();
        scheduleBody();
    };
    watches_.push_back(logic_->tradeOrderBy().subscribe(header));
    watches_.push_back(logic_->currentTab().subscribe([this](int) {
        watchCurrentMap();
        rebuildHeader();
        scheduleBody();
    }));
    watches_.push_back(logic_->orderStatus().subscribe(header));
    watches_.push_back(logic_->orderBadgeCounts().subscribe(header));
    // Matters for an empty list, whose placeholder is built with the loading state; a list that
    // still matches its cards is left standing.
    watches_.push_back(logic_->isLoading().subscribe([this](bool) { scheduleBody(); }));
    if (const auto pages = DependencyContainer::instance().tryFind<PageService>())
        watches_.push_back(pages->marketOpenFlags().subscribe([this](const auto &) { scheduleBody(); }));
    desktop_ = DesktopLayoutContext::isDesktopFrame(window()->width());
    watchCurrentMap();
    rebuildHeader();
    rebuildBody();
}

HoldingListPage::~HoldingListPage() = default;

QList<HoldingOrderCard *> HoldingListPage::cards() const { return cards_; }

// Subscribes to the order map of the selected market, and leaves a live subscription to the same
// market alone. It is called on each tab or header change, so the early return spares a needless
// new subscription.
void HoldingListPage::watchCurrentMap()
{
    const QString key = logic_->selectedMarketKey();
    if (key == watchedKey_ && mapWatch_.isActive())
        return;
    watchedKey_ = key;
    // Live prices and profits reach the shown cards' state with each push
    // (the cards fold their repaints into display frames); only a change
    // of the list's shape waits for the next frame's rebuild.
    mapWatch_ = logic_->getOrderList(key).subscribe([this](const HoldingOrderMap &orders) {
        // The controller may name the rows that a price push moved; then only those cards are
        // touched. When the shown list does not match the names, the full comparison below takes
        // over.
        if (const RepricedRows *moved = logic_->repricedRows(); moved && showRepriced(orders, *moved))
            return;
        if (!showLiveValues(orders))
            scheduleBody();
    });
}

// The quickest path: takes new live values for the named rows only. It answers false, having
// changed nothing, when the tab, the status, the number of cards or the id of a named row does not
// match what is shown.
bool HoldingListPage::showRepriced(const HoldingOrderMap &orders, const RepricedRows &moved)
{
    if (moved.tabKey != shownKey_ || logic_->selectedMarketKey() != shownKey_ || logic_->orderStatus()() != shownStatus_
        || !list_ || qsizetype(cards_.size()) != orders.size())
        return false;
    const QList<HoldingOrderMap::Entry> &entries = orders.entries();
    // All named rows are checked before the first card is written, so a mismatch in the last one
    // cannot leave the list half updated.
    for (const qsizetype at : moved.rows)
        if (at >= entries.size() || cards_.at(at)->row().item.id != entries.at(at).first)
            return false;
    // Only the live values are handed over here; the rest of the order stays as the card has it.
    for (const qsizetype at : moved.rows)
        cards_.at(at)->setLiveValues(entries.at(at).second);
    return true;
}

// Updates the cards in place when the map holds the same orders in the same sequence, and answers
// false when the list has to be rebuilt. An empty map is refused too, so that its placeholder is
// made anew with the current loading state.
bool HoldingListPage::showLiveValues(const HoldingOrderMap &orders)
{
    if (logic_->selectedMarketKey() != shownKey_ || logic_->orderStatus()() != shownStatus_ || !list_ || orders.isEmpty()
        || qsizetype(cards_.size()) != orders.size())
        return false;
    qsizetype i = 0;
    // The ids are compared in order: the same orders sorted differently also fail, because the
    // cards' places in the layout would be wrong.
    for (const HoldingItemWithFrame &row : orders)
        if (cards_.at(i++)->row().item.id != row.item.id)
            return false;
    // A frame moves the cards of one ticker: the others keep their state.
    i = 0;
    for (const HoldingItemWithFrame &row : orders) {
        HoldingOrderCard *card = cards_.at(i++);
        // setRow() is used rather than setLiveValues(), as the order itself may have changed, for
        // example its quantity.
        if (!(card->row() == row))
            card->setRow(row);
    }
    return true;
}

void HoldingListPage::changeEvent(QEvent *event)
{
    // Rebuilt after the event: a style sheet change still walks the
    // widgets it would delete.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) && !headerPending_) {
        // Several change events can come in a row; the flag folds them into one rebuild. It is
        // cleared before the work starts, so a change that comes during the rebuild is queued
        // again.
        headerPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                headerPending_ = false;
                rebuildHeader();
                scheduleBody();
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

// Throws the header's contents away and builds them from the controller's state. The button lists
// and label pointers are emptied with them, as they would point at discarded widgets; countLine_
// stays null in the narrow form, and rebuildBody() checks for that.
void HoldingListPage::rebuildHeader()
{
    discardContents(header_);
    tabButtons_.clear();
    statusButtons_.clear();
    title_ = nullptr;
    countLine_ = nullptr;
    auto *column = new QVBoxLayout(header_);
    column->setContentsMargins(8, 8, 8, 4);
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    const QColor outline = ColorSchemeExtension::outlineColor(this);
    const QStringList keys = logic_->marketMapKeys();
    // The desktop form shows a title and a count line and has no market tabs; the status buttons
    // further down are common to both forms.
    if (desktop_) {
        auto *row = new QHBoxLayout;
        auto *titles = new QVBoxLayout;
        TextStyle big = TextSchemeExtension::titleLargeTextStyle(this);
        big.fontWeight = 800;
        title_ = tradeLabel(fullDesktopText(QStringLiteral("交易执行")), big, header_);
        TextStyle small = TextSchemeExtension::bodySmallTextStyle(this);
        small.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
        countLine_ = tradeLabel(countLineText(), small, header_);
        countLine_->setObjectName(QStringLiteral("holdingCountLine"));
        titles->addWidget(title_);
        titles->addWidget(countLine_);
        row->addLayout(titles, 1);
        column->addLayout(row);
    } else {
        // The market tabs scroll sideways in a narrow window.
        auto *strip = new QWidget;
        auto *tabs = new QHBoxLayout(strip);
        tabs->setContentsMargins(0, 0, 0, 0);
        tabs->setSpacing(4);
        for (int i = 0; i < keys.size(); ++i) {
            const QString badge = badgeText(logic_->marketBadgeCount(keys.at(i)));
            auto *tab = new QPushButton(keyText(keys.at(i)) + (badge.isEmpty() ? QString() : QStringLiteral("  ") + badge),
                                        header_);
            tab->setObjectName(QStringLiteral("holdingTab_") + keys.at(i));
            const bool selected = logic_->selectedMarketKey() == keys.at(i);
            const QColor badgeColour = logic_->isLimitOnlyMarketBadge(keys.at(i)) ? outline : primary;
            tab->setProperty("badgeColour", badgeColour);
            tab->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:10px;padding:6px 12px;color:%1;"
                                              "background:%2;font-weight:%3;}")
                                   .arg((selected ? primary : onSurface).name(QColor::HexArgb),
                                        selected ? QStringLiteral("rgba(%1,%2,%3,36)").arg(primary.red()).arg(primary.green()).arg(primary.blue())
                                                 : QStringLiteral("transparent"),
                                        selected ? QStringLiteral("700") : QStringLiteral("500")));
            // The index refers to the market order at the time of building. A new order rebuilds
            // the header through its subscription, which renews these indices.
            connect(tab, &QPushButton::clicked, this, [this, i] { logic_->changeTab(i); });
            tabs->addWidget(tab);
            tabButtons_ << tab;
        }
        tabs->addStretch(1);
        auto *scroller = new QScrollArea(header_);
        scroller->setObjectName(QStringLiteral("holdingTabStrip"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidgetResizable(true);
        scroller->setWidget(strip);
        // With both scroll bars off the strip cannot show what does not fit in height, so the
        // scroller is fixed to the height the tabs ask for.
        scroller->setFixedHeight(strip->sizeHint().height());
        scroller->viewport()->setAutoFillBackground(false);
        strip->setAutoFillBackground(false);
        auto *row = new QHBoxLayout;
        row->addWidget(scroller, 1);
        auto *order = new QPushButton(QStringLiteral("⇅"), header_);
        order->setObjectName(QStringLiteral("holdingTabOrder"));
        order->setFlat(true);
        order->setToolTip(keyText(QStringLiteral("tradeOrder_dragTip")));
        connect(order, &QPushButton::clicked, this, [this] { openReorderDialog(); });
        row->addWidget(order);
        column->addLayout(row);
    }
    auto *statuses = new QHBoxLayout;
    statuses->setSpacing(0);
    // The entries must stand in the order of TradeOrderStatus, since the index is cast to the
    // status below and passed to changeOrderStatus() as it is.
    static const char *const statusKeys[] = {"tradeOrder_holdingList_title", "tradeOrder_limitList_title",
                                             "tradeOrder_completedList_title"};
    for (int i = 0; i < 3; ++i) {
        const auto status = TradeOrderStatus(i);
        const QString badge = badgeText(logic_->statusBadgeCount(status));
        auto *segment = new QPushButton(
            keyText(QString::fromLatin1(statusKeys[i])) + (badge.isEmpty() ? QString() : QStringLiteral("  ") + badge), header_);
        segment->setObjectName(QStringLiteral("holdingStatus_%1").arg(i));
        const bool selected = logic_->orderStatus()() == status;
        segment->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:14px;padding:7px 10px;color:%1;background:%2;font-weight:600;}")
                .arg((selected ? primary : ColorSchemeExtension::onSurfaceVariantColor(this)).name(QColor::HexArgb),
                     selected ? QStringLiteral("rgba(%1,%2,%3,36)").arg(primary.red()).arg(primary.green()).arg(primary.blue())
                              : QStringLiteral("transparent")));
        connect(segment, &QPushButton::clicked, this, [this, i] { logic_->changeOrderStatus(i); });
        statuses->addWidget(segment, 1);
        statusButtons_ << segment;
    }
    column->addLayout(statuses);
}

// Lets the user drag the markets into a new order. Each list item carries its market key as data,
// apart from the translated text it shows.
void HoldingListPage::openReorderDialog()
{
    auto *dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(keyText(QStringLiteral("tradeOrder_dragTip")));
    auto *column = new QVBoxLayout(dialog);
    column->addWidget(tradeLabel(keyText(QStringLiteral("tradeOrder_dragTip")),
                                TextSchemeExtension::titleMediumTextStyle(dialog), dialog));
    auto *list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("holdingTabOrderList"));
    list->setDragDropMode(QAbstractItemView::InternalMove);
    for (const QString &key : logic_->marketMapKeys()) {
        auto *item = new QListWidgetItem(QStringLiteral("≡  ") + keyText(key), list);
        item->setData(Qt::UserRole, key);
    }
    // Each drop stores the order at once, by the shell's drop rule.
    connect(list->model(), &QAbstractItemModel::rowsMoved, dialog,
            [this, list](const QModelIndex &, int from, int, const QModelIndex &, int to) {
                Q_UNUSED(list);
                // Qt gives the target as the row before which the item is inserted, counted before
                // the move: dragging the first of three markets to the end reports 0 and 3. The
                // rows are applied to the controller's keys, which hold the order from before this
                // drop.
                logic_->changeTradeOrderBy(reorderedMarketKeys(logic_->marketMapKeys(), from, to));
            });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(keyText(QStringLiteral("OK")));
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    column->addWidget(list);
    column->addWidget(buttons);
    dialog->open();
}

// A card's y counts from the top of the whole list, so the scroll position is taken off first. A
// card at 600 with a height of 80 and a scroll of 650 has its top at -50 and its end at 30, so it
// is in sight. A card that only touches an edge of the viewport is not.
bool HoldingListPage::inSight(const HoldingOrderCard *card) const
{
    const int top = card->y() - scroll_->verticalScrollBar()->value();
    return top + card->height() > 0 && top < scroll_->viewport()->height();
}

void HoldingListPage::showDueTexts()
{
    // A busy feed moves every card each frame: only the cards in sight
    // show their texts; the others keep theirs waiting until the list
    // scrolls or moves them into sight.
    QList<HoldingOrderCard *> due = std::exchange(textsDue_, {});
    // The cards left waiting earlier are judged again on each run, since scrolling, resizing or a
    // moved card may have brought them into sight.
    for (HoldingOrderCard *card : std::as_const(outOfSight_))
        due << card;
    outOfSight_.clear();
    for (HoldingOrderCard *card : std::as_const(due)) {
        // A card can be listed twice, once by its signal and once as waiting. Showing its texts
        // clears its flag, so the second entry is skipped here.
        if (!card->textsDue())
            continue;
        if (inSight(card))
            card->showTexts();
        else
            outOfSight_.insert(card);
    }
}

// The header is rebuilt only when the window crosses between the narrow and the desktop form, not
// on each step of a resize.
void HoldingListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool desktop = DesktopLayoutContext::isDesktopFrame(window()->width());
    if (desktop != desktop_) {
        desktop_ = desktop;
        rebuildHeader();
    }
    // A taller viewport uncovers cards whose texts were held back.
    showDueTexts();
}

void HoldingListPage::scheduleBody()
{
    // Requests within one frame fold into a single rebuild, which reads the controller's state
    // when it runs, so the dropped requests lose nothing.
    if (nextFrame_.isActive())
        return;
    nextFrame_ = Clock::current().atNextFrame([this] { rebuildBody(); });
}

// Adds up the orders of all markets, not just the selected one, and puts the title of the current
// status before the sum.
QString HoldingListPage::countLineText() const
{
    const QStringList keys = logic_->marketMapKeys();
    int total = 0;
    for (const QString &key : keys)
        total += int(logic_->getOrderList(key)().size());
    // Indexed by the status value, so the entries must follow the order of TradeOrderStatus.
    static const char *const titlesByStatus[] = {"tradeOrder_holdingList_title", "tradeOrder_limitList_title",
                                                 "tradeOrder_completedList_title"};
    const QString statusTitle = keyText(QString::fromLatin1(titlesByStatus[int(logic_->orderStatus()())]));
    // The title is translated already; the counts' sentence goes through the
    // tables on its own (a line that already holds Chinese is not looked up).
    return statusTitle + QStringLiteral(" · ")
           + fullDesktopText(QString::number(total) + QStringLiteral(" orders across ") + QString::number(keys.size())
                             + QStringLiteral(" markets"));
}

// Brings the list in line with the controller: first by updating the cards in place, and only when
// that fails by building a new list and swapping it into the scroll area.
void HoldingListPage::rebuildBody()
{
    // Done before the early return below, because the counts of other markets can change while the
    // shown cards stay.
    if (countLine_)
        countLine_->setText(countLineText());
    const QString key = logic_->selectedMarketKey();
    const TradeOrderStatus status = logic_->orderStatus()();
    const HoldingOrderMap &orders = logic_->getOrderList(key)();
    // The same orders in the same place: only their live texts change.
    if (showLiveValues(orders))
        return;
    // The in-place updates compare against these two, so they are set together with the cards they
    // describe.
    shownKey_ = key;
    shownStatus_ = status;
    // These containers hold plain pointers to the old cards. They must be empty before the old
    // list is discarded, or a later push or scroll would reach a deleted card.
    cards_.clear();
    textsDue_.clear();
    outOfSight_.clear();
    list_ = new QWidget;
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(8, 0, 8, 8);
    listColumn_->setSpacing(8);
    if (logic_->marketMapKeys().isEmpty() || orders.isEmpty()) {
        // The placeholder is told whether orders are still loading.
        auto *empty = new ListEmptyWidget(logic_->isLoading()(), list_);
        empty->setObjectName(QStringLiteral("holdingEmpty"));
        empty->setMinimumHeight(240);
        listColumn_->addWidget(empty);
    } else {
        for (const HoldingItemWithFrame &row : orders) {
            auto *card = new HoldingOrderCard(*logic_, row, status, list_);
            connect(card, &HoldingOrderCard::textsChanged, this, [this, card] {
                // Asked again by a card whose texts wait out of sight when
                // the list moves it.
                textsDue_ << card;
                cardTexts_.request();
            });
            connect(card, &HoldingOrderCard::expandRequested, this, [this](HoldingOrderCard *opened) {
                // At most one open card per tab.
                for (HoldingOrderCard *other : std::as_const(cards_))
                    other->setExpanded(other == opened && !opened->isExpanded());
            });
            listColumn_->addWidget(card);
            cards_ << card;
        }
    }
    listColumn_->addStretch(1);
    // setWidget() would delete the previous list on the spot. Taking it out first leaves its
    // disposal to discardWidget().
    discardWidget(scroll_->takeWidget());
    scroll_->setWidget(list_);
    // The callback is stored by the controller, which can outlive the page, so it holds the page
    // through a guarded pointer and does nothing once the page is gone.
    logic_->setCollapseAll(key, [page = QPointer<HoldingListPage>(this)] {
        if (!page)
            return;
        for (HoldingOrderCard *card : std::as_const(page->cards_))
            card->setExpanded(false);
    });
}

// The live texts are created before takeStyles(), which measures and places them. Only a held
// position gets a profit; for the other statuses profit_ stays null and the methods below test it.
HoldingOrderCard::HoldingOrderCard(HoldingListLogic &logic, HoldingItemWithFrame row, TradeOrderStatus status,
                                   QWidget *parent)
    : QWidget(parent), logic_(logic), row_(std::move(row)), status_(status)
{
    setObjectName(QStringLiteral("holdingCard_") + row_.item.id.text());
    TextStyle priceStyle = TextSchemeExtension::titleSmallTextStyle(this);
    priceStyle.fontWeight = 700;
    price_ = new HoldingLiveText(priceStyle, this);
    price_->setObjectName(QStringLiteral("holdingPrice"));
    if (status_ == TradeOrderStatus::holding) {
        profit_ = new HoldingLiveText(TextSchemeExtension::labelMediumTextStyle(this), this);
        profit_->setObjectName(QStringLiteral("holdingProfit"));
    }
    takeStyles();
    // The row is compared with itself here, so no details are touched and only the texts are
    // formed. The announcement finds no listener yet, so showTexts() puts the first texts up
    // directly and clears the flag; left set, it would silence later changes.
    setRow(row_);
    showTexts();
}

// Measures a line once and keeps text, font, colour and size together, so painting and the size
// hints need no new measuring. A style without a colour takes the palette's window text.
HoldingOrderCard::Line HoldingOrderCard::lineOf(QString text, const TextStyle &style) const
{
    Line line{std::move(text), style.toFont(), style.color ? QColor::fromRgba(*style.color) : palette().color(QPalette::WindowText)};
    // Rounded up to whole pixels: a line of 41.2 needs 42, or its end would be cut.
    line.width = int(std::ceil(shapedLineWidth(line.text, line.font)));
    line.height = QFontMetrics(line.font).height();
    return line;
}

// Takes all that depends on the theme, font or language and measures the fixed lines again. It
// ends with a new size hint, a new placing and a repaint, as each of them relies on these
// measures.
void HoldingOrderCard::takeStyles()
{
    const HoldingItemResponse &order = row_.item;
    // A style may answer -1 for these spacings when it has no single value; a negative gap would
    // make the parts overlap.
    across_ = std::max(0, style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this));
    down_ = std::max(0, style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this));
    arrow_.reset();
    if (status_ != TradeOrderStatus::completed) {
        TextStyle arrow = TextSchemeExtension::titleMediumTextStyle(this);
        arrow.color = order.isBuy ? gain : loss;
        arrow_ = lineOf(order.isBuy ? QStringLiteral("▲") : QStringLiteral("▼"), arrow);
    }
    TextStyle tickerStyle = TextSchemeExtension::titleSmallTextStyle(this);
    tickerStyle.fontWeight = 700;
    ticker_ = lineOf(order.ticker, tickerStyle);
    TextStyle muted = TextSchemeExtension::bodySmallTextStyle(this);
    muted.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    name_ = lineOf(order.fullName, muted);
    // Only a completed trade has the tip line, and only the other statuses have the side arrow.
    // Both are optional, and their presence steers the layout below.
    tip_.reset();
    if (status_ == TradeOrderStatus::completed)
        tip_ = lineOf(keyText(QStringLiteral("tradeOrder_completedList_tip")), muted);
    updateGeometry();
    place();
    update();
}

// The tallest of the three columns decides: arrow, names, or prices. With a ticker of 20, a gap of
// 6 and a name of 16 the names need 42, and a lower price column is then spread over those 42.
int HoldingOrderCard::headHeight() const
{
    const int names = ticker_.height + down_ + name_.height;
    const int prices = (tip_ ? tip_->height + down_ : 0) + price_->sizeHint().height()
                       + (profit_ ? down_ + profit_->sizeHint().height() : 0);
    return std::max({arrow_ ? arrow_->height : 0, names, prices});
}

int HoldingOrderCard::liveWidth() const
{
    return std::max(price_->sizeHint().width(), profit_ ? profit_->sizeHint().width() : 0);
}

// The width kept for the right-hand column; without a tip it is simply that of the live texts.
int HoldingOrderCard::pricesWidth() const
{
    if (!tip_)
        return liveWidth();
    // A completed trade's tip gives way to its names in a narrow card and
    // is cut short, rather than widening the list past the window.
    const int names = std::max(ticker_.width, name_.width);
    // With 300 to share, names of 200 and a tip of 140, the tip gets 100. The live text's own
    // width is the floor, so the price is not squeezed by long names.
    return std::max(liveWidth(), std::min(tip_->width, namesRoom(0) - names));
}

// Counts the gap above the details as well, so closed or unbuilt details add nothing at all.
// place() takes that gap off again for the details' own rectangle.
int HoldingOrderCard::detailsHeight(int width) const
{
    if (!details_ || details_->isHidden())
        return 0;
    const int inner = width - 2 * cardMarginX;
    return down_ + (details_->hasHeightForWidth() ? details_->heightForWidth(inner) : details_->sizeHint().height());
}

int HoldingOrderCard::heightAt(int width) const { return 2 * cardMarginY + headHeight() + detailsHeight(width); }

QSize HoldingOrderCard::minimumSizeHint() const
{
    const int names = std::max(ticker_.width, name_.width);
    // Uses liveWidth() rather than pricesWidth(): the latter depends on the card's present width,
    // and the tip is meant to be cut rather than to widen the card.
    int width = 2 * cardMarginX + names + across_ + liveWidth() + (arrow_ ? arrow_->width + across_ : 0);
    if (details_ && !details_->isHidden())
        width = std::max(width, 2 * cardMarginX + details_->minimumSizeHint().width());
    return {width, heightAt(width)};
}

QSize HoldingOrderCard::sizeHint() const
{
    int width = minimumSizeHint().width();
    if (details_ && !details_->isHidden())
        width = std::max(width, 2 * cardMarginX + details_->sizeHint().width());
    return {width, heightAt(width)};
}

// The height depends on the width only while open details wrap their text; otherwise the layout
// can use the plain size hint.
bool HoldingOrderCard::hasHeightForWidth() const { return details_ && !details_->isHidden() && details_->hasHeightForWidth(); }

int HoldingOrderCard::heightForWidth(int width) const { return heightAt(width); }

// What is left for the names beside a price column of the given width. A card 360 wide with an
// arrow of 16, gaps of 6 and prices of 70 leaves 360 - 24 - 22 - 70 - 6 = 238. The result can be
// negative in a very narrow card.
int HoldingOrderCard::namesRoom(int pricesWidth) const
{
    return width() - 2 * cardMarginX - (arrow_ ? arrow_->width + across_ : 0) - pricesWidth - across_;
}

// Puts the live texts and the details in place, as no layout manages them. It must run after any
// change of size, style, text width or expansion.
void HoldingOrderCard::place()
{
    // Remembered so that paintEvent() cuts the names at the same edge that was used here, and
    // event() can tell how the room has changed.
    placedPricesWidth_ = pricesWidth();
    // The header as the card's rows always stood: the side mark, the names
    // taking what is left, the price column at the right edge; each part
    // centred in the header's height, a column's spare height shared by its
    // lines.
    const int head = headHeight();
    const int right = width() - cardMarginX;
    int top = cardMarginY;
    const QSize price = price_->sizeHint();
    const QSize profit = profit_ ? profit_->sizeHint() : QSize();
    const int lines = (tip_ ? tip_->height + down_ : 0) + price.height() + (profit_ ? down_ + profit.height() : 0);
    // Not negative, because headHeight() is at least the height of these lines.
    const int spare = head - lines;
    if (tip_) {
        // The tip line takes the spare height; the price sits below it.
        top += tip_->height + spare + down_;
        price_->setGeometry(right - price.width(), top, price.width(), price.height());
    } else {
        const int cells = profit_ ? 2 : 1;
        // The spare height is halved between price and profit, and each is centred in its share.
        // With 9 to spare the shares are 4 and 5: the price moves down by 2, and the profit by 4 +
        // 2 = 6 against its unspaced place.
        const int first = spare / cells;
        price_->setGeometry(right - price.width(), top + first / 2, price.width(), price.height());
        if (profit_)
            profit_->setGeometry(right - profit.width(), top + first + price.height() + down_ + (spare - first) / 2,
                                 profit.width(), profit.height());
    }
    if (details_ && !details_->isHidden()) {
        const int inner = width() - 2 * cardMarginX;
        details_->setGeometry(cardMarginX, cardMarginY + head + down_, inner, detailsHeight(width()) - down_);
    }
}

bool HoldingOrderCard::event(QEvent *event)
{
    // A live line that outgrew its box, or details that changed: only this
    // card's parts move; the list lays the card out again only when its
    // height changed.
    if (event->type() == QEvent::LayoutRequest) {
        const int before = height();
        // Read before place() overwrites the remembered width, for the comparison below.
        const int roomBefore = namesRoom(placedPricesWidth_);
        place();
        // Asking the list for a new layout moves the other cards too, so it is done only when the
        // height this card needs differs from the one it has.
        if (heightAt(width()) != before)
            updateGeometry();
        // The moved lines repaint themselves and what they uncovered; the
        // names only when the room left to them cuts them short now or did.
        const int names = std::max(ticker_.width, name_.width);
        // With names of 200, a room of 180 before and 210 now, the names were cut and have to be
        // painted in full. If both rooms are 200 or more, nothing about them changes.
        if (std::min(roomBefore, namesRoom(placedPricesWidth_)) < names)
            update(cardMarginX, cardMarginY, width() - 2 * cardMarginX, headHeight());
        return true;
    }
    return QWidget::event(event);
}

// The measured lines hold fonts, colours and translated text, so any of these changes makes them
// stale.
void HoldingOrderCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::PaletteChange || type == QEvent::StyleChange
        || type == QEvent::LanguageChange)
        takeStyles();
}

// The price column hangs on the right edge, and the details' height may follow the width, so a new
// size needs a new placing.
void HoldingOrderCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Emits directly instead of calling askForTexts(), which stays silent while the flag is already
// set. The page then checks again whether the card is in sight.
void HoldingOrderCard::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Moved into sight while its texts wait: the page's next frame shows them.
    if (textsDue_)
        emit textsChanged();
}

// Takes a whole new row. The details are texts fixed at building time, so a changed order discards
// them; a mere change of price or profit leaves them and the user's open card alone.
void HoldingOrderCard::setRow(const HoldingItemWithFrame &row)
{
    // A reduced quantity or new stops: the details show the order anew.
    const bool orderChanged = !(row.item == row_.item);
    row_ = row;
    if (orderChanged && details_) {
        // The open state is read before the details go. A closed card is not given new details
        // here; they are built when it is next opened.
        const bool expanded = details_->isVisible();
        discardWidget(details_);
        details_ = nullptr;
        // The buttons belong to the discarded details, so their pointers go too.
        actions_.clear();
        setExpanded(expanded);
    }
    takeLiveTexts();
}

// Takes only the two live values and leaves the order untouched, so it suits a push that moved
// prices and nothing else. Each text is formed again only if its own value changed.
void HoldingOrderCard::setLiveValues(const HoldingItemWithFrame &row)
{
    // Both comparisons come before the assignments, which would make them equal.
    const bool priceMoved = row_.livePrice != row.livePrice;
    const bool profitMoved = row_.floatingProfit != row.floatingProfit;
    row_.livePrice = row.livePrice;
    row_.floatingProfit = row.floatingProfit;
    if (priceMoved)
        formPriceText();
    if (profitMoved)
        formProfitText();
    askForTexts();
}

void HoldingOrderCard::takeLiveTexts()
{
    formPriceText();
    formProfitText();
    askForTexts();
}

// A completed trade shows its own price in full. Other cards show the live price, or the order's
// price until one has come, at the order's precision.
void HoldingOrderCard::formPriceText()
{
    const HoldingItemResponse &order = row_.item;
    priceText_ = status_ == TradeOrderStatus::completed ? order.price.toString()
                                                        : precisionText(row_.livePrice.value_or(order.price.decimal()), order.pricePrecision);
}

void HoldingOrderCard::formProfitText()
{
    if (!profit_)
        return;
    // Cut to two places before the sign is taken, so colour and text agree: a loss of 0.004 reads
    // "0.00" and gets the neutral colour, not that of a loss.
    const Decimal profit = decimalTruncated(row_.floatingProfit.value_or(row_.item.profit.amount()), 2);
    profitText_ = profitChipText(profit);
    profitSign_ = profit.sign();
}

void HoldingOrderCard::askForTexts()
{
    // Once until the next display frame shows them: a busy ticker moves a
    // card many times between two frames.
    if (!std::exchange(textsDue_, true))
        emit textsChanged();
}

QString HoldingOrderCard::shownPriceText() const { return price_->text(); }

QString HoldingOrderCard::shownProfitText() const { return profit_ ? profit_->text() : QString(); }

// Moves the formed texts into the visible labels. The flag is cleared first, so a change after
// this call is announced again. Equal texts are skipped to spare a repaint.
void HoldingOrderCard::showTexts()
{
    textsDue_ = false;
    if (price_->text() != priceText_)
        price_->setText(priceText_);
    if (!profit_ || profit_->text() == profitText_)
        return;
    profit_->setText(profitText_);
    // The chip's colours depend on the sign alone, so they are set only when it changes; a profit
    // going from 1.20 to 1.30 changes just the text.
    if (profitSign_ == shownProfitSign_)
        return;
    shownProfitSign_ = profitSign_;
    const std::optional<QColor> fill = profitSign_ > 0   ? std::optional(QColor::fromRgba(gain))
                                       : profitSign_ < 0 ? std::optional(QColor::fromRgba(loss))
                                                         : std::nullopt;
    profit_->setChip(fill, profitSign_ == 0 ? ColorSchemeExtension::onSurfaceVariantColor(this) : QColor(Qt::white));
}

bool HoldingOrderCard::isExpanded() const { return details_ && details_->isVisible(); }

// Opens or closes the details. A completed trade has none, and a card that is never opened never
// pays for building them.
void HoldingOrderCard::setExpanded(bool expanded)
{
    if (status_ == TradeOrderStatus::completed)
        return;
    if (expanded && !details_)
        buildDetails();
    // isHidden() tells the widget's own state even while the whole page is off screen, which
    // isVisible() would not. Freshly built details are hidden, so a first opening passes this
    // test.
    if (!details_ || details_->isHidden() == !expanded)
        return;
    details_->setVisible(expanded);
    // The details have no layout to place them, so they get their rectangle here before the list
    // is asked for the new height.
    place();
    updateGeometry();
    update();
}

void HoldingOrderCard::mousePressEvent(QMouseEvent *event)
{
    // The card does not toggle itself: the page answers the signal, because it also has to close
    // the other cards.
    if (event->button() == Qt::LeftButton && status_ != TradeOrderStatus::completed)
        emit expandRequested(this);
    QWidget::mousePressEvent(event);
}

void HoldingOrderCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp and
    // inside the card.
    drawCachedRoundedRect(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, ColorSchemeExtension::surfaceColor(this),
                          QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    const int head = headHeight();
    const QRect header(cardMarginX, cardMarginY, width() - 2 * cardMarginX, head);
    // A repaint that touches only the details needs the background but no header text.
    if (!event->rect().intersects(header))
        return;
    const auto draw = [&painter](const Line &line, const QRect &box, Qt::Alignment alignment) {
        painter.setFont(line.font);
        painter.setPen(line.colour);
        drawShapedLine(painter, box, line.text, alignment);
    };
    int left = header.left();
    if (arrow_) {
        draw(*arrow_, QRect(left, header.top(), arrow_->width, head), Qt::AlignLeft);
        left += arrow_->width + across_;
    }
    // The names share the header's spare height and are cut short when the
    // price column leaves them too little room.
    const int namesWidth = std::max(0, header.right() + 1 - placedPricesWidth_ - across_ - left);
    const int spare = std::max(0, head - ticker_.height - down_ - name_.height);
    // The ticker takes half the spare height and the name the rest, so an odd pixel goes to the
    // name: 5 to spare is split into 2 and 3.
    const int tickerCell = ticker_.height + spare / 2;
    draw(ticker_, QRect(left, header.top(), namesWidth, tickerCell), Qt::AlignLeft);
    draw(name_, QRect(left, header.top() + tickerCell + down_, namesWidth, name_.height + spare - spare / 2), Qt::AlignLeft);
    if (tip_) {
        // The tip takes the height that the price leaves free, matching the offset that place()
        // gives the price below it.
        const int lines = tip_->height + down_ + price_->sizeHint().height();
        const QRect tipBox(header.right() + 1 - placedPricesWidth_, header.top(), placedPricesWidth_,
                           tip_->height + std::max(0, head - lines));
        draw(*tip_, tipBox, Qt::AlignRight);
    }
}

// Builds the details for the order as it is now and leaves them hidden; setExpanded() shows them.
// The texts are not updated afterwards, which is why setRow() discards the whole widget when the
// order changes.
void HoldingOrderCard::buildDetails()
{
    details_ = new QWidget(this);
    details_->setObjectName(QStringLiteral("holdingDetails"));
    auto *column = new QVBoxLayout(details_);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(4);
    const HoldingItemResponse &order = row_.item;
    const bool limit = status_ == TradeOrderStatus::limit;
    const auto key = [](const char *k) { return keyText(QString::fromLatin1(k)); };
    // Limit orders and held positions use different translation keys for the side, apart only in
    // their first letter's case.
    const QString side = limit ? key(order.isBuy ? "Buy" : "Sell") : key(order.isBuy ? "buy" : "sell");
    const QString time = order.time.isValid() ? formatDateUS(order.time) : QStringLiteral("--");
    column->addWidget(new OrderItemContainerWidget(
        pair(limit ? order.price.toString() : precisionText(order.price.decimal(), order.pricePrecision), key("tradeOrder_holdingList_price")),
        pair(order.quantity.toString(), key("tradeOrder_holdingList_qty")), details_));
    column->addWidget(new OrderItemContainerWidget(
        pair(side, key("tradeOrder_tradeDirection"), order.isBuy ? gain : loss),
        limit ? pair(order.margin.amount().toString(), key("tradeOrder_holdingList_cost"))
              : pair(formatAmount(order.fee.amount()), key("marketPage_openFee")),
        details_));
    QList<OrderItem> rows;
    if (order.hasFollow.value_or(false))
        rows << pair(order.followNickname.value_or(QString()), key("pilotCopyTrade_pilotTarget"));
    // These rows apply to a held position only; a limit order shows its margin in the block above
    // instead of the opening fee.
    if (!limit) {
        rows << pair(order.interestRatio.toString(), key("tradeOrder_holdingList_interest"))
             << pair(QString::number(order.marginRatio) + QStringLiteral(" x"), key("marketPage_marginRate"))
             << pair(order.margin.amount().toString(), key("tradeOrder_holdingList_cost"));
    }
    rows << pair(order.stopLoss.toString(), key("tradeOrder_holdingList_stopLoss"))
         << pair(order.takeProfit.toString(), key("tradeOrder_holdingList_profitTake"))
         << pair(time, key("tradeOrder_openTime")) << pair(order.id.text(), key("tradeOrder_no"));
    for (const OrderItem &item : std::as_const(rows))
        column->addWidget(new OrderItemRowWidget(item, details_));
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    // Without the page service the market counts as closed, and the notice below then has an empty
    // text.
    const bool open = pages && pages->checkMarketIsOpenStr(order.market);
    if (!open)
        column->addWidget(new MarketCloseAlertWidget(pages ? pages->getMarketIsOpenNoticeStr(order.market) : QString(), {}, details_));
    auto *buttons = new QHBoxLayout;
    // The actions take the order as the card holds it when pressed, with
    // its latest quantity and live values.
    HoldingListLogic *logic = &logic_;
    // In a closed market the cancel button of a limit order stays but is disabled, while a held
    // position gets no buttons at all.
    if (limit) {
        QPushButton *cancel = cardButton(key("tradeOrder_limitList_close"), loss, open, details_);
        connect(cancel, &QPushButton::clicked, this, [this, logic] {
            startDetached(logic->onCancelLimitOrder(row_), QStringLiteral("the limit order's cancel"));
        });
        buttons->addWidget(cancel);
        actions_ << cancel;
    } else if (open) {
        QPushButton *edit = cardButton(key("Edit"), gain, true, details_);
        QPushButton *close = cardButton(key("tradeOrder_holdingList_close"), loss, true, details_);
        connect(edit, &QPushButton::clicked, this, [this, logic] { logic->onShowModifyLimitOrder(row_); });
        connect(close, &QPushButton::clicked, this, [this, logic] { logic->onShowCloseQuantify(row_); });
        buttons->addWidget(edit);
        buttons->addWidget(close);
        actions_ << edit << close;
    }
    column->addLayout(buttons);
    details_->hide();
}

} // namespace tavrin
