/*
 * Shows the closed trades held by HistoryLogic and turns clicks and scrolling into calls on it.
 * Control runs in a circle: a button changes the controller, the controller's observables notify
 * the page, and the page draws again from what they hold. Drawing is split in two: the chrome
 * (header, filters, totals), remade when its look changes, and the records, in a scroll area that
 * outlives each chrome. The look is compared first, so a mere change of count only rewrites a few
 * texts. The search sheet edits its own copy of the criteria and hands it back through a
 * coroutine.
 */
#include "app/modules/trade/history/views/history_page.h"

#include "app/modules/trade/history/views/history_record_list.h"

#include "app/modules/trade/views/trade_text.h"

#include "app/dataSdk/enums/coin_type.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/containers/bottom_sheet.h"
#include "app/widgets/containers/list_empty_widget.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/numbers/up_down_num_widget.h"
#include "app/widgets/other/coin_type_switch_widget.h"
#include "app/widgets/select_field/date_picker_range_input.h"
#include "app/widgets/select_field/select_field.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Prefers the active window, then takes the first visible top-level one, since no window is active
// while the application lacks focus. Null means there is nothing to open a sheet over.
QWidget *sheetContext()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            return top;
    return nullptr;
}

// The controller's search sheet: the bottom sheet over the active window.
QCoro::Task<std::optional<HistorySearchDto>> showSearchSheet(std::optional<HistorySearchDto> current)
{
    QWidget *context = sheetContext();
    // Without a window the result is the same as for a dismissed sheet, so the controller needs no
    // separate case.
    if (!context)
        co_return std::nullopt;
    // Both are shared because the confirm callback lives in the page while this coroutine is
    // suspended. The callback needs the sheet, which can only be made after its page, so holder
    // starts empty and is filled below; its QPointer turns null if the sheet is destroyed first.
    auto chosen = std::make_shared<std::optional<HistorySearchDto>>();
    auto holder = std::make_shared<QPointer<BottomSheet>>();
    auto *page = new HistorySearchPage(current, [chosen, holder](HistorySearchDto criteria) {
        *chosen = std::move(criteria);
        if (*holder)
            (*holder)->dismiss();
    });
    auto *sheet = new BottomSheet(page);
    *holder = sheet;
    // The criteria are stored before the sheet is dismissed, so they are in place when the wait
    // ends. Closing without the button leaves chosen empty.
    co_await BottomSheet::open(context, sheet);
    co_return *chosen;
}

} // namespace

// Works on the ISO text: "yyyy-MM-ddTHH:mm:ss.zzz+02:00" is cut at the dot, which drops the
// milliseconds and any zone suffix together, then the T becomes a space. An invalid time gives an
// empty text, which passes through both steps unchanged.
QString historyHeaderDate(const QDateTime &time)
{
    QString text = time.toString(Qt::ISODateWithMs);
    text = text.left(text.indexOf(u'.') < 0 ? text.size() : text.indexOf(u'.'));
    const qsizetype t = text.indexOf(u'T');
    if (t >= 0)
        text[t] = u' ';
    return text;
}

QRgb historyAvatarColour(const QString &ticker)
{
    static constexpr QRgb colours[] = {0xFF005C64, 0xFF5A4300, 0xFF004D76, 0xFF4E3A68, 0xFF3E5A0A};
    // The divisor must equal the number of colours. "BTC" starts with code unit 66, and 66 % 5 is
    // 1, so it gets the second colour; an empty ticker gets the first.
    return colours[ticker.isEmpty() ? 0 : ticker.at(0).unicode() % 5];
}

QRgb historyResultColour(const Decimal &result)
{
    // Zero takes the rise colour, in line with HistorySummaryData::isProfitPositive.
    return result.sign() >= 0 ? UpDownNumWidget::riseColor : UpDownNumWidget::fallColor;
}

QString historyAvatarText(const QString &ticker) { return ticker.isEmpty() ? QStringLiteral("--") : ticker.left(4); }

HistoryPage::HistoryPage(QWidget *parent)
    : QWidget(parent), chrome_(new QWidget(this)), scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("historyPage"));
    DependencyContainer &container = DependencyContainer::instance();
    // An earlier page's controller may still be registered, so it is removed before this page puts
    // its own in the container. The destructor counts on this replacement being possible.
    container.remove<HistoryLogic>({}, true);
    logic_ = container.put(std::make_shared<HistoryLogic>(HistoryLogic::Options{.showSearchSheet = showSearchSheet}));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar *bar = scroll_->verticalScrollBar();
        // Passes the distance left below the view. With a maximum of 1000 and a value of 800 this
        // is 200, under loadMoreDistance, so the next page is due.
        logic_->onScroll(double(bar->maximum() - value));
    });
    // Only a first guess, as the page may not have its final size yet; resizeEvent corrects it,
    // and sets compact_ for the first time.
    desktop_ = DesktopLayoutContext::isDesktopFrame(window()->width());
    // For changes that can arrive several at a time: the chrome is checked at once, but the list
    // waits for the next frame and is then rebuilt once.
    const auto again = [this](const auto &) {
        refreshChrome();
        scheduleRecords();
    };
    // New records and a load's start or end show at once: the list takes
    // a next page in place, cheaper than waiting a display frame for it.
    const auto records = [this](const auto &) {
        refreshChrome();
        rebuildRecords();
    };
    watches_.push_back(logic_->records().subscribe(records));
    watches_.push_back(logic_->loading().subscribe(records));
    watches_.push_back(logic_->summary().subscribe(again));
    watches_.push_back(logic_->search().subscribe(again));
    watches_.push_back(logic_->selectedMarket().subscribe(again));
    // An expanded card changes nothing in the chrome, so only the records are scheduled.
    watches_.push_back(logic_->expandedKey().subscribe([this](const auto &) { scheduleRecords(); }));
    // The first build does not wait for a notification, so the page has its chrome and either rows
    // or the empty notice from the start.
    rebuildChrome();
    rebuildRecords();
}

HistoryPage::~HistoryPage()
{
    // The watches hold lambdas that use this page, so they end before the controller is removed
    // and can no longer call into a page being destroyed.
    watches_.clear();
    // If a newer page has already registered its own controller, the pointers differ and that one
    // must stay.
    if (DependencyContainer::instance().tryFind<HistoryLogic>() == logic_)
        DependencyContainer::instance().remove<HistoryLogic>({}, true);
}

qsizetype HistoryPage::shownRecords() const { return list_ ? list_->count() : 0; }

// Everything the chrome is built from must be listed here, save the texts showChromeCounts writes;
// a value left out would stay stale on screen. The coin has no watch of its own and is read anew
// at each comparison.
HistoryPage::ChromeLook HistoryPage::chromeLook() const
{
    return {desktop_, compact_, logic_->search()(), logic_->selectedMarket()(), logic_->marketFilters(),
            tradeCoinName(logic_->coin()), logic_->summaryData()};
}

void HistoryPage::refreshChrome()
{
    // A next page or a load's start changes only the counts and the
    // refresh button's text: the chrome is made again only for a new look.
    if (chromeLook() != shownLook_) {
        rebuildChrome();
        return;
    }
    showChromeCounts();
}

QString HistoryPage::refreshText() const
{
    return fullDesktopText(logic_->loading()() ? QStringLiteral("… Refresh") : QStringLiteral("↻ Refresh"));
}

// The count is that of the rows loaded so far, not of all matches: after one full page it reads
// 100. The null checks cover the narrow layout, which has none of these three widgets.
void HistoryPage::showChromeCounts()
{
    const QString records = QString::number(logic_->records()().size());
    if (closedCount_)
        closedCount_->setText(records);
    if (count_)
        count_->setText(fullDesktopText(records + QStringLiteral(" records")));
    if (refresh_)
        refresh_->setText(refreshText());
}

void HistoryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool desktop = DesktopLayoutContext::isDesktopFrame(window()->width());
    // Either side can make the page compact: 1300 by 700 is compact because of its height. This
    // measures the page itself, whereas the desktop test measures the whole window.
    const bool compact = width() < 1280 || height() < 760;
    // Only crossing a threshold rebuilds, so dragging the window's edge does not remake every
    // widget at each step.
    if (desktop != desktop_ || compact != compact_) {
        desktop_ = desktop;
        compact_ = compact;
        rebuildChrome();
        scheduleRecords();
    }
}

void HistoryPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Texts are fixed when the labels are made, and the look does not record the language, so the
    // chrome is rebuilt without comparing.
    rewriteOnLanguageChange(this, event, [this] { rebuildChrome(); });
}

void HistoryPage::rebuildChrome()
{
    // Recorded before building, so later notifications are compared with the state this chrome is
    // made from.
    shownLook_ = chromeLook();
    // The list survives; the chrome around it is made again.
    scroll_->setParent(this);
    discardWidget(panel_);
    panel_ = nullptr;
    // A widget holds one layout at a time, so the old one must go before a new one is installed.
    // Deleting a layout leaves its widgets alive, which keeps chrome_ and scroll_.
    delete layout();
    discardContents(chrome_);
    QBoxLayout *outer = desktop_ ? static_cast<QBoxLayout *>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->setSpacing(12);
    auto *column = new QVBoxLayout(chrome_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // setFixedWidth sets both the minimum and the maximum, so the narrow branch has to lift both;
    // otherwise a page that leaves the desktop frame would keep its 332 or 368 pixel column.
    if (desktop_)
        chrome_->setFixedWidth(compact_ ? 332 : 368);
    else
        chrome_->setMinimumWidth(0), chrome_->setMaximumWidth(QWIDGETSIZE_MAX);
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    title.fontWeight = 800;
    auto *head = new QHBoxLayout;
    {
        auto *back = new QPushButton(QStringLiteral("←"), chrome_);
        back->setObjectName(QStringLiteral("historyBack"));
        back->setStyleSheet(QStringLiteral("QPushButton{padding:0;font-size:18px;font-weight:700;}"));
        back->setFixedSize(compact_ ? 42 : 46, compact_ ? 42 : 46);
        connect(back, &QPushButton::clicked, this, [] {
            // Looked up at the click rather than held by the page; without a registered navigation
            // the button does nothing.
            if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
                navigation->back();
        });
        head->addWidget(back);
    }
    auto *titles = new QVBoxLayout;
    titles->addWidget(tradeLabel(tradeKey("myPage_transHistory"), title, chrome_));
    if (desktop_)
        titles->addWidget(tradeLabel(fullDesktopText(QStringLiteral("查看已平仓交易与平仓明细")), tradeMutedStyle(this), chrome_));
    head->addLayout(titles, 1);
    const bool searching = logic_->search()().has_value();
    // Made in chrome_ in both layouts. The narrow one keeps it in the header, the desktop one
    // moves it to the panel's bar further down.
    search_ = new QPushButton(desktop_ ? fullDesktopText(searching ? QStringLiteral("Filters On") : QStringLiteral("Filter"))
                                       : QStringLiteral("⌕"),
                              chrome_);
    search_->setObjectName(QStringLiteral("historySearch"));
    search_->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-weight:700;padding:6px 12px;}")
                               .arg((searching ? primary : ColorSchemeExtension::onSurfaceVariantColor(this)).name(QColor::HexArgb)));
    connect(search_, &QPushButton::clicked, this, [this] {
        // The click handler returns at once, while the task goes on as long as the sheet is open.
        startDetached(logic_->onShowSearchSheet(), QStringLiteral("the trade history's search"));
    });
    if (!desktop_)
        head->addWidget(search_);
    column->addLayout(head);
    if (desktop_) {
        column->addWidget(tradeLabel(fullDesktopText(QStringLiteral("市场")), TextSchemeExtension::titleSmallTextStyle(this), chrome_));
        column->addWidget(tradeLabel(fullDesktopText(QStringLiteral("按市场筛选已平仓交易")), tradeMutedStyle(this), chrome_));
    }
    // The chips wrap to new rows, so that every market's name shows whole
    // in every language.
    auto *chipBox = new QWidget(chrome_);
    auto *chips = new WrapLayout(6, 6, chipBox);
    chips->setContentsMargins(0, 0, 0, 0);
    for (const std::optional<MarketTypeEnum> &market : logic_->marketFilters()) {
        auto *chip = new QPushButton(logic_->labelForMarket(market), chipBox);
        chip->setObjectName(QStringLiteral("historyMarket_") + (market ? name(*market).toString() : QStringLiteral("all")));
        // The "all" chip carries an empty optional, which equals the empty selection, so it is the
        // one highlighted when no market is chosen.
        const bool selected = market == logic_->selectedMarket()();
        chip->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:13px;padding:5px 12px;color:%1;background:%2;font-weight:600;}")
                                .arg((selected ? ColorSchemeExtension::onPrimaryColor(this) : ColorSchemeExtension::onSurfaceVariantColor(this)).name(QColor::HexArgb),
                                     selected ? primary.name(QColor::HexArgb) : ColorSchemeExtension::surfaceVariantColor(this).name(QColor::HexArgb)));
        // The market is captured by value, as the loop's reference ends with the loop. The chip
        // does not restyle itself: the new selection comes back through selectedMarket and remakes
        // the chips.
        connect(chip, &QPushButton::clicked, this, [this, market] { logic_->onSelectMarket(market); });
        chips->addWidget(chip);
    }
    column->addWidget(chipBox);
    if (desktop_) {
        column->addWidget(tradeLabel(fullDesktopText(QStringLiteral("绩效")), TextSchemeExtension::titleSmallTextStyle(this), chrome_));
        column->addWidget(tradeLabel(fullDesktopText(QStringLiteral("当前筛选结果汇总")), tradeMutedStyle(this), chrome_));
    }
    auto *coins = new CoinTypeSwitchWidget(
        {.coinType = logic_->coin(), .onChanged = [this](CoinType coin) { logic_->onChangeCoin(coin); },
         .coinName = [](CoinTypeEnum coin) { return tradeCoinName(coin == CoinTypeEnum::usd ? CoinType::usd : CoinType::usdt); }}, chrome_);
    column->addWidget(coins);
    const HistorySummaryData summary = logic_->summaryData();
    TextStyle totalStyle = TextSchemeExtension::headlineSmallTextStyle(this);
    totalStyle.fontWeight = 800;
    totalStyle.color = historyResultColour(summary.totalProfitLoss);
    // Text and colour are set once here. A new total is part of the look, so it brings a new label
    // rather than an update.
    total_ = tradeLabel(formatTransferCurrency(summary.totalProfitLoss), totalStyle, chrome_);
    total_->setObjectName(QStringLiteral("historyTotal"));
    column->addWidget(total_);
    column->addWidget(tradeLabel(tradeKey("trade_history_total_profit"), tradeMutedStyle(this), chrome_));
    // The old labels belonged to the discarded widgets. Clearing the pointers keeps
    // showChromeCounts off them, and in the narrow layout they stay null.
    count_ = nullptr;
    closedCount_ = nullptr;
    if (desktop_) {
        auto *metrics = new QHBoxLayout;
        for (const auto &[label, value] : {std::pair{QStringLiteral("Closed Orders"), QString::number(logic_->records()().size())},
                                           std::pair{QStringLiteral("Currency"), tradeCoinName(logic_->coin())}}) {
            auto *box = new QVBoxLayout;
            box->addWidget(tradeLabel(fullDesktopText(label), tradeMutedStyle(this), chrome_));
            QLabel *shown = tradeLabel(value, TextSchemeExtension::titleMediumTextStyle(this), chrome_);
            box->addWidget(shown);
            metrics->addLayout(box, 1);
            // Keeps the value label of the first pair only, the closed orders, so that pair must
            // stay first.
            if (!closedCount_)
                closedCount_ = shown;
        }
        column->addLayout(metrics);
        column->addStretch(1);
    }
    outer->addWidget(chrome_, desktop_ ? 0 : 0);
    if (desktop_) {
        auto *panel = new QWidget(this);
        panel_ = panel;
        auto *right = new QVBoxLayout(panel);
        right->setContentsMargins(0, 0, 0, 0);
        auto *bar = new QHBoxLayout;
        auto *headings = new QVBoxLayout;
        TextStyle eyebrow = TextSchemeExtension::titleSmallTextStyle(this);
        eyebrow.color = primary.rgba();
        headings->addWidget(tradeLabel(fullDesktopText(QStringLiteral("已平仓交易")), eyebrow, panel));
        headings->addWidget(tradeLabel(fullDesktopText(compact_ ? QStringLiteral("Track filled positions and realised P/L.")
                                                                : QStringLiteral("Review realised trades, inspect close metrics "
                                                                                 "and expand any row for deeper execution detail.")),
                                  tradeMutedStyle(this), panel, {}, true));
        auto *meta = new QHBoxLayout;
        const auto chip = [&](const QString &text) {
            QLabel *label = tradeLabel(text, TextSchemeExtension::labelSmallTextStyle(this), panel);
            label->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:9px;padding:3px 8px;}")
                                     .arg(ColorSchemeExtension::surfaceVariantColor(this).name(QColor::HexArgb)));
            meta->addWidget(label);
            return label;
        };
        chip(logic_->labelForMarket(logic_->selectedMarket()()));
        // Of the three chips only this one is kept, since its text can change without a new look;
        // market and coin are part of the look.
        count_ = chip(fullDesktopText(QString::number(logic_->records()().size()) + QStringLiteral(" records")));
        count_->setObjectName(QStringLiteral("historyCount"));
        chip(tradeCoinName(logic_->coin()));
        meta->addStretch(1);
        headings->addLayout(meta);
        bar->addLayout(headings, 1);
        refresh_ = new QPushButton(refreshText(), panel);
        refresh_->setObjectName(QStringLiteral("historyRefresh"));
        connect(refresh_, &QPushButton::clicked, this, [this] { startDetached(logic_->onRefresh(), QStringLiteral("the trade history")); });
        bar->addWidget(refresh_);
        // From here on the button belongs to the panel and is discarded with it at the next
        // rebuild.
        search_->setParent(panel);
        bar->addWidget(search_);
        right->addLayout(bar);
        scroll_->setParent(panel);
        right->addWidget(scroll_, 1);
        outer->addWidget(panel, 1);
    } else {
        // The button went with the old panel, and the narrow layout has none.
        refresh_ = nullptr;
        scroll_->setParent(this);
        outer->addWidget(scroll_, 1);
    }
}

void HistoryPage::scheduleRecords()
{
    // One pending rebuild is enough, because it reads the controller's state when it runs, not
    // when it was scheduled. Choosing a market and collapsing a card within one frame costs a
    // single rebuild.
    if (nextFrame_.isActive())
        return;
    nextFrame_ = Clock::current().atNextFrame([this] { rebuildRecords(); });
}

void HistoryPage::rebuildRecords()
{
    const QList<TradeHistoryItem> &records = logic_->records()();
    const bool loading = logic_->loading()();
    if (records.isEmpty()) {
        // No rows can mean a load under way or no matches; the loading flag tells the notice which
        // to show.
        showEmptyRecords(loading);
        return;
    }
    // A next page, an expanded card or a load's ring change the list in
    // place, so it keeps its scroll position and the rows above.
    if (list_) {
        list_->setRecords(records, logic_->expandedKey()(), loading, desktop_);
        return;
    }
    // Filled before it goes in, so the scroll range is right at once.
    auto *list = new HistoryRecordList([logic = logic_.get()](const QString &key) { logic->toggleExpanded(key); });
    list->setRecords(records, logic_->expandedKey()(), loading, desktop_);
    // The notice lives inside the widget taken out next, so the pointer is cleared. takeWidget
    // hands that widget over for discardWidget; setWidget alone would delete it on the spot.
    empty_ = nullptr;
    discardWidget(scroll_->takeWidget());
    scroll_->setWidget(list);
    list_ = list;
}

void HistoryPage::showEmptyRecords(bool loading)
{
    // A notice already in the right state is left alone, so repeated notifications do not remake
    // it.
    if (empty_ && empty_->loading() == loading)
        return;
    // The list is about to leave the scroll area. With the pointer null, the next rows make a new
    // list instead of updating the old one.
    list_ = nullptr;
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    empty_ = new ListEmptyWidget(loading, holder);
    empty_->setObjectName(QStringLiteral("historyEmpty"));
    empty_->setMinimumHeight(300);
    column->addWidget(empty_);
    column->addStretch(1);
    discardWidget(scroll_->takeWidget());
    scroll_->setWidget(holder);
}

// Works on its own copy of the criteria, with both fields unset when none are given. The inputs
// write to that copy alone, so dismissing the sheet changes nothing in the controller.
HistorySearchPage::HistorySearchPage(std::optional<HistorySearchDto> criteria, std::function<void(HistorySearchDto)> confirm,
                                     QWidget *parent)
    : QWidget(parent), criteria_(criteria.value_or(HistorySearchDto{}))
{
    setObjectName(QStringLiteral("historySearchSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
    title.fontWeight = 700;
    column->addWidget(tradeLabel(tradeKey("Search"), title, this));
    column->addWidget(tradeLabel(tradeKey("tradeOrder_historySearch_dateRange"), tradeMutedStyle(this), this));
    column->addWidget(new DatePickerRangeInput(criteria_.dateRange, [this](const std::optional<DateRange> &range) { setRange(range); }, this));
    column->addWidget(new SelectField<TradeBuySellType>(
        {.title = tradeKey("tradeOrder_historySearch_isBuy"),
         .options = {{TradeBuySellType::buy, tradeKey("buy")}, {TradeBuySellType::sell, tradeKey("sell")}},
         .onChange = [this](const std::optional<TradeBuySellType> &side) { setSide(side); },
         .value = criteria_.side},
        this));
    column->addStretch(1);
    // Reads criteria_ at the click, not now, so the callback receives the latest choices. The
    // button is a child of this page, which keeps the captured this valid.
    button_ = new OpenAccountBtn([this, confirm = std::move(confirm)] { confirm(criteria_); }, tradeKey("Search"), std::nullopt, this);
    button_->setObjectName(QStringLiteral("historySearchConfirm"));
    column->addWidget(button_);
}

} // namespace tavrin
