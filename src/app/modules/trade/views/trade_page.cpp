/*
 * Shows the trade page or the wallet page: a bar on top, and below it either the account tip or
 * the main page with its figures card and list. Wallet and page service pushes drive it: coin
 * changes rebuild the bar, and account changes let bodyKind() choose the body again. MainPage
 * works in two steps. rebuildCard() makes the widgets and names them after their figures, then
 * refreshFigures() finds them by name and fills them, so one refresh serves every card layout.
 * TradePage replaces the whole MainPage when the window crosses the desktop width.
 */
#include "app/modules/trade/views/trade_page.h"

#include "app/modules/trade/views/trade_text.h"

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/trade/holding/views/holding_list_page.h"
#include "app/modules/trade/routes/trade_routes.h"
#include "app/modules/trade/view_models/trade_figures.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/alerts/open_account_info_widget.h"
#include "app/widgets/containers/refresh_when_shown.h"
#include "app/widgets/numbers/animated_counter.h"
#include "app/widgets/numbers/up_down_num_widget.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Plain int values, as bodyKind() returns an int that rebuildBody() compares with the kind last
// shown.
enum BodyKind { accountTip = 0, mainPage = 1 };

// A label that tests and screenshots find by its figure's name.
QLabel *figureLabel(const QString &value, const TextStyle &style, QWidget *parent, const QString &name = {})
{
    // A label without a name keeps the text it was built with; only a named one can be found by
    // figure() and refilled.
    return tradeLabel(value, style, parent, name.isEmpty() ? QString() : QStringLiteral("figure_") + name);
}

// Reads the sign of the full value: a gain takes the rise colour, a loss the fall colour, and
// exactly zero the muted one.
QColor signColour(const Decimal &value, const QWidget *context)
{
    if (value.sign() > 0)
        return QColor::fromRgba(UpDownNumWidget::riseColor);
    if (value.sign() < 0)
        return QColor::fromRgba(UpDownNumWidget::fallColor);
    return ColorSchemeExtension::onSurfaceVariantColor(context);
}



// A rounded card painted in the surface colour with a light border.
class Card : public QWidget {
public:
    explicit Card(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
        painter.setBrush(ColorSchemeExtension::surfaceColor(this));
        // The one-pixel pen is centred on the path, so the half-pixel inset keeps the border
        // inside the widget: on a card 200 wide the path ends at 199.5 and the stroke covers 199
        // to 200. Without it the outer half of the border would be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

} // namespace

// The wallet service is looked up once, when the logic is made. It may be missing, so the page
// checks for null before each use.
TradeLogic::TradeLogic() : wallet_(DependencyContainer::instance().tryFind<WalletService>()) {}

TradePage::TradePage(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), pages_(DependencyContainer::instance().tryFind<PageService>()),
      bar_(new QWidget(this)), column_(new QVBoxLayout(this))
{
    setObjectName(options_.isTrade ? QStringLiteral("tradePage") : QStringLiteral("walletPage"));
    DependencyContainer &container = DependencyContainer::instance();
    // The first page built puts the logic into the container and later pages find it there, so
    // trade and wallet pages work over the same one.
    logic_ = container.tryFind<TradeLogic>();
    if (!logic_)
        logic_ = container.put(std::make_shared<TradeLogic>());
    column_->setContentsMargins(12, 10, 12, 0);
    column_->setSpacing(10);
    column_->addWidget(bar_);
    // A page without a parent is its own window here and has no real size yet; resizeEvent()
    // corrects the choice once it gets one.
    desktop_ = DesktopLayoutContext::isDesktopFrame(window()->width());
    if (const auto &wallet = logic_->wallet()) {
        // The generic parameter lets one lambda serve streams of different value types. The pushed
        // value is ignored: rebuildBody() reads the wallet itself and returns early when nothing
        // it shows has changed.
        const auto again = [this](const auto &) { rebuildBody(); };
        // A new coin touches only the bar here; MainPage has its own subscription for the figures.
        watches_.push_back(wallet->coinType().subscribe([this](CoinType) { rebuildBar(); }));
        watches_.push_back(wallet->accountOpenStatus().subscribe(again));
        watches_.push_back(wallet->kycOpenStatus().subscribe(again));
        watches_.push_back(wallet->bindBank().subscribe(again));
        watches_.push_back(wallet->userStatus().subscribe(again));
        watches_.push_back(wallet->accountStage().subscribe(again));
        watches_.push_back(wallet->kycStage().subscribe(again));
    }
    if (pages_)
        watches_.push_back(pages_->coinSupportFlags().subscribe([this](const auto &) { rebuildBar(); }));
    rebuildBar();
    rebuildBody();
}

TradePage::~TradePage() = default;

// Builds the page for a navigation route. Only the options set here give their buttons: back on
// both pages, and the focus list on the trade page alone.
std::unique_ptr<QWidget> TradePage::pushedPage(bool isTrade)
{
    Options options;
    options.isTrade = isTrade;
    if (isTrade)
        options.openFocusList = [] { TradeRoutes::push(TradeRoutes::focusList()); };
    // Navigation is looked up at the click, so the callback holds nothing that could outlive its
    // owner.
    options.back = [] {
        if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
            navigation->back();
    };
    return std::make_unique<TradePage>(std::move(options));
}

// Chooses the body from the account's opening state. An account that has no bank card bound yet
// already gets the main page, where rebuildCard() shows the binding prompt. No wallet, or no
// answer from it, falls back to the account tip.
int TradePage::bodyKind() const
{
    const auto &wallet = logic_->wallet();
    if (!wallet)
        return accountTip;
    return wallet->getWayByOpenAccountStatus<int>({{GetWayOpenAccountStatus::opened, mainPage},
                                                    {GetWayOpenAccountStatus::notBindBank, mainPage},
                                                    {GetWayOpenAccountStatus::def, accountTip}})
        .value_or(accountTip);
}

// Builds the whole bar again from the present options, coin and language instead of patching it,
// so every widget pointer into the old bar, coin_ included, is replaced here.
void TradePage::rebuildBar()
{
    // The old contents go first, because Qt refuses a second layout on a widget that still has
    // one.
    discardContents(bar_);
    auto *row = new QHBoxLayout(bar_);
    row->setContentsMargins(0, 0, 0, 0);
    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    title.fontWeight = 800;
    if (options_.back) {
        auto *back = new QToolButton(bar_);
        back->setObjectName(QStringLiteral("tradeBack"));
        back->setText(QStringLiteral("←"));
        connect(back, &QToolButton::clicked, this, [back = options_.back] { back(); });
        row->addWidget(back);
    }
    row->addWidget(figureLabel(options_.isTrade ? QStringLiteral("⇄") : QStringLiteral("▣"), title, bar_));
    QLabel *heading = figureLabel(tradeKey(options_.isTrade ? "Trade" : "Wallet"), title, bar_);
    heading->setObjectName(QStringLiteral("tradeTitle"));
    row->addWidget(heading);
    coin_ = new QToolButton(bar_);
    coin_->setObjectName(QStringLiteral("tradeCoinChip"));
    // The chip has no click action of its own, so a press opens the menu at once.
    coin_->setPopupMode(QToolButton::InstantPopup);
    const auto &wallet = logic_->wallet();
    // The first call gives the observable, the second its present value. Without a wallet the chip
    // still needs a text and shows usdt.
    const CoinType current = wallet ? wallet->coinType()() : CoinType::usdt;
    coin_->setText(tradeCoinName(current) + QStringLiteral("  ▾"));
    auto *menu = new QMenu(coin_);
    const auto offer = [&](CoinType coin) {
        // The coin is captured by value, as the parameter is gone when the action fires. The
        // action does not touch the chip's text: the coinType() subscription rebuilds the bar when
        // the wallet's coin moves.
        menu->addAction(tradeCoinName(coin), this, [this, coin] {
            if (const auto &held = logic_->wallet())
                held->onChangeCoin(coin);
        });
    };
    // Only coins the page service supports are offered; without that service the menu stays empty.
    if (pages_ && pages_->supportUSDT())
        offer(CoinType::usdt);
    if (pages_ && pages_->supportUSD())
        offer(CoinType::usd);
    coin_->setMenu(menu);
    row->addWidget(coin_);
    row->addStretch(1);
    if (options_.isTrade) {
        // Adds a button only for an opener that is set, so an action the host does not provide
        // leaves no dead button. The slot keeps its own copy of the opener.
        const auto action = [&](const QString &glyph, const QString &name, const std::function<void()> &open) {
            if (!open)
                return;
            auto *button = new QToolButton(bar_);
            button->setObjectName(name);
            button->setText(glyph);
            connect(button, &QToolButton::clicked, this, [open] { open(); });
            row->addWidget(button);
        };
        action(QStringLiteral("✈"), QStringLiteral("tradePilot"), options_.openPilot);
        action(QStringLiteral("♡"), QStringLiteral("tradeFocus"), options_.openFocusList);
        action(QStringLiteral("⌕"), QStringLiteral("tradeSearch"), options_.openSearch);
    }
}

// Puts the right body under the bar. It is called for each account push and for a resize across
// the desktop width, and replaces the body only when its kind or the frame differs from what is
// shown.
void TradePage::rebuildBody()
{
    const int kind = bodyKind();
    const bool desktop = DesktopLayoutContext::isDesktopFrame(window()->width());
    // Leaving the body alone matters: replacing it would throw away the list page and its state on
    // pushes that change nothing here. The check on body_ lets the first call through.
    if (kind == shownKind_ && desktop == desktop_ && body_)
        return;
    shownKind_ = kind;
    desktop_ = desktop;
    discardWidget(body_);
    if (kind == mainPage) {
        // Only the trade page gets the rail; the wallet page keeps the narrow layout in a wide
        // window too.
        body_ = new MainPage(options_, desktop_ && options_.isTrade, this);
    } else {
        // The account-opening and review pages belong to the personal
        // centre; until they come the account tip leads to its next step.
        auto *tip = new OpenAccountInfoWidget(tradeKey("openAccount_audit_title"), tradeKey("openAccount_bind"),
                                              [wallet = std::weak_ptr<WalletService>(logic_->wallet())] {
                                                  // The tip holds the wallet weakly, so it does not
                                                  // keep the service alive. Without a wallet the weak
                                                  // pointer is empty, the lock fails and the button
                                                  // does nothing.
                                                  if (const auto held = wallet.lock())
                                                      held->onCheckAccountStatus({});
                                              },
                                              this);
        tip->setObjectName(QStringLiteral("tradeAccountTip"));
        auto *holder = new QWidget(this);
        auto *column = new QVBoxLayout(holder);
        column->addWidget(tip);
        // The holder takes all the height left, and the stretch keeps the tip at its top.
        column->addStretch(1);
        body_ = holder;
    }
    // The stretch of 1 gives the body all the height below the bar, which stays first in the
    // column.
    column_->addWidget(body_, 1);
}

void TradePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's width decides, not the page's own, and the body is rebuilt only when the answer
    // flips, not on each step of a resize.
    if (DesktopLayoutContext::isDesktopFrame(window()->width()) != desktop_)
        rebuildBody();
}

void TradePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuildBar();
    QWidget::changeEvent(event);
}

// Lays out the card and the list once, for a frame that stays fixed as long as this widget lives.
// The card's contents come later from rebuildCard(), which may run many times over the same card_.
MainPage::MainPage(const TradePage::Options &options, bool desktop, QWidget *parent)
    : QWidget(parent), options_(options), desktop_(desktop),
      wallet_(DependencyContainer::instance().tryFind<WalletService>()),
      pages_(DependencyContainer::instance().tryFind<PageService>()), card_(new QWidget(this))
{
    setObjectName(QStringLiteral("tradeMainPage"));
    if (wallet_)
        wallet_->onChangeWalletType();
    // The conditional needs one common type: with one side cast to QBoxLayout, the other converts
    // to it.
    QBoxLayout *layout = desktop_ ? static_cast<QBoxLayout *>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (desktop_) {
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        // The card follows the rail's width, so it never needs the horizontal bar that is switched
        // off below.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes card_ over as its child. Lookups start from card_ itself, so they
        // work the same with and without the rail.
        scroll->setWidget(card_);
        rail_ = scroll;
        layout->addWidget(scroll);
    } else {
        layout->addWidget(card_);
    }
    // The wallet page shows transfer records when the host gives a factory for them, otherwise the
    // holding list. The order of the test keeps an empty factory from being called.
    QWidget *below = options_.isTrade || !options_.transferRecords ? static_cast<QWidget *>(new HoldingListPage(this))
                                                                     : options_.transferRecords(this);
    layout->addWidget(below, 1);
    // The figures follow every push of the wallet; a page out of sight (the
    // trade pages of another face) counts nothing until it is shown again.
    cardRefresh_ = new RefreshWhenShown(*this, [this] { rebuildCard(); });
    if (wallet_) {
        // These subscriptions are made after cardRefresh_ exists, because the lambda uses it.
        const auto again = [this](const auto &) { cardRefresh_->request(); };
        watches_.push_back(wallet_->walletDetail().subscribe(again));
        watches_.push_back(wallet_->walletFloat().subscribe(again));
        watches_.push_back(wallet_->coinType().subscribe(again));
        watches_.push_back(wallet_->bindBank().subscribe(again));
        watches_.push_back(wallet_->walletType().subscribe(again));
    }
    // The monitor's market count comes from the page service, so its menu asks for a refresh too.
    if (pages_)
        watches_.push_back(pages_->marketMenu().subscribe([this](const auto &) { cardRefresh_->request(); }));
    // The first build is called directly and not requested: the page is not on screen yet, and its
    // widgets should exist when the constructor returns.
    rebuildCard();
}

// Zero tells that this layout has no rail.
int MainPage::railWidth() const { return rail_ ? rail_->width() : 0; }

void MainPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The rail follows this widget's width, not the window's: at 1480 it is 368 wide, at 1479 it
    // is 336. The list beside it takes the rest through its stretch.
    if (rail_)
        rail_->setFixedWidth(TradeFigures::railWidth(width()));
}

void MainPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    rewriteOnLanguageChange(this, event, [this] {
        // Labels get their translated texts only while the card is built, so the flag is cleared
        // to get past the shortcut in rebuildCard().
        built_ = false;
        rebuildCard();
    });
}

// Searches the whole tree under card_ and gives null for a figure the present layout does not
// have; callers rely on that to skip it.
QLabel *MainPage::figure(const QString &name) const
{
    return card_->findChild<QLabel *>(QStringLiteral("figure_") + name);
}

// The prefix differs from that of figure(), so "total" can be a label on the rail and a counter on
// the narrow card without the two being mixed up.
AnimatedCounter *MainPage::counter(const QString &name) const
{
    return card_->findChild<AnimatedCounter *>(QStringLiteral("counter_") + name);
}

// Makes the card's widgets for one of three states: no bank card bound, desktop rail or narrow
// card. When the state is unchanged it only refreshes the figures, so the widgets and running
// counters survive ordinary wallet pushes.
void MainPage::rebuildCard()
{
    // Without a wallet the account counts as unbound and gets the binding prompt.
    const bool bound = wallet_ && wallet_->bindBank()();
    // Binding is the only thing that can change the layout here, as desktop_ stays fixed for this
    // widget.
    if (built_ && bound == shownBound_) {
        refreshFigures();
        return;
    }
    built_ = true;
    shownBound_ = bound;
    // The old widgets must be out of card_ before new ones are made: it takes just one layout, and
    // a lookup by name could otherwise meet an old figure first.
    discardContents(card_);
    auto *column = new QVBoxLayout(card_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *panel = new Card(card_);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(16, 14, 16, 14);
    inner->setSpacing(8);
    column->addWidget(panel);
    TextStyle strong = TextSchemeExtension::titleMediumTextStyle(this);
    strong.fontWeight = 700;
    // Makes a counter, while the member of the same name, hidden here, finds one. It starts at the
    // default Decimal and gets its real value from refreshFigures() at the end of the build.
    const auto counter = [&](const QString &name, std::chrono::milliseconds duration, const TextStyle &style) {
        auto *count = new AnimatedCounter(Decimal(), duration, style, panel);
        count->setObjectName(QStringLiteral("counter_") + name);
        return count;
    };
    if (!bound) {
        inner->addWidget(figureLabel(tradeKey("openAccount_bind"), strong, panel));
        inner->addWidget(figureLabel(QStringLiteral("*") + tradeKey("openAccount_bindTip"), tradeMutedStyle(this), panel));
        auto *bind = new OpenAccountBtn(
            [] {
                // The opener is looked up at the click, so one registered after the card was built
                // still works.
                if (const auto opener = DependencyContainer::instance().tryFind<AccountGateOpener>())
                    opener->openBindingCard();
            },
            tradeKey("openAccount_bind"), std::nullopt, panel);
        bind->setObjectName(QStringLiteral("tradeBindCard"));
        inner->addWidget(bind);
    } else if (desktop_) {
        auto *head = new QHBoxLayout;
        auto *titles = new QVBoxLayout;
        titles->addWidget(figureLabel(fullDesktopText(QStringLiteral("交易")), strong, panel));
        // Labels made with an empty text and a name are filled by refreshFigures().
        titles->addWidget(figureLabel(QString(), tradeMutedStyle(this), panel, QStringLiteral("railSubtitle")));
        head->addLayout(titles, 1);
        TextStyle ready = TextSchemeExtension::labelSmallTextStyle(this);
        ready.color = UpDownNumWidget::riseColor;
        ready.fontWeight = 700;
        // A status chip, in capitals where the language has them.
        QLabel *status = figureLabel(fullDesktopText(QStringLiteral("就绪")), ready, panel);
        // The capitals are a font setting: only the drawing changes, and text() keeps the
        // translated string.
        QFont capitals = status->font();
        capitals.setCapitalization(QFont::AllUppercase);
        status->setFont(capitals);
        head->addWidget(status);
        inner->addLayout(head);
        inner->addWidget(figureLabel(fullDesktopText(QStringLiteral("投资组合净值")), tradeMutedStyle(this), panel));
        TextStyle huge = TextSchemeExtension::headlineMediumTextStyle(this);
        huge.fontWeight = 900;
        inner->addWidget(counter(QStringLiteral("net"), std::chrono::milliseconds(900), huge));
        auto *metrics = new QHBoxLayout;
        for (const auto &[label, name] : {std::pair{QStringLiteral("浮动盈亏"), QStringLiteral("float")},
                                          std::pair{QStringLiteral("浮动盈亏率"), QStringLiteral("rate")}}) {
            auto *box = new QVBoxLayout;
            box->addWidget(figureLabel(fullDesktopText(label), tradeMutedStyle(this), panel));
            box->addWidget(figureLabel(QString(), TextSchemeExtension::titleSmallTextStyle(this), panel, name));
            metrics->addLayout(box, 1);
        }
        inner->addLayout(metrics);
        // Adds one row of equally wide tiles, each a fixed caption above a named, still empty
        // figure.
        const auto tiles = [&](std::initializer_list<std::pair<QString, QString>> entries) {
            auto *row = new QHBoxLayout;
            for (const auto &[label, name] : entries) {
                auto *box = new QVBoxLayout;
                box->addWidget(figureLabel(label, tradeMutedStyle(this), panel));
                box->addWidget(figureLabel(QString(), TextSchemeExtension::titleSmallTextStyle(this), panel, name));
                row->addLayout(box, 1);
            }
            inner->addLayout(row);
        };
        tiles({{tradeKey("tradeOrder_balance"), QStringLiteral("usable")}, {fullDesktopText(QStringLiteral("占用保证金")), QStringLiteral("usedMargin")}});
        tiles({{fullDesktopText(QStringLiteral("冻结金额")), QStringLiteral("frozen")}, {tradeKey("deleteAccount_balance"), QStringLiteral("total")}});
    } else {
        auto *top = new QHBoxLayout;
        top->addWidget(figureLabel(QString(), TextSchemeExtension::bodyMediumTextStyle(this), panel, QStringLiteral("walletType")), 1);
        top->addWidget(figureLabel(QString(), TextSchemeExtension::titleSmallTextStyle(this), panel, QStringLiteral("float")));
        inner->addLayout(top);
        auto *net = new QHBoxLayout;
        TextStyle underline = TextSchemeExtension::bodyMediumTextStyle(this);
        underline.color = ColorSchemeExtension::primaryColor(this).rgba();
        QLabel *netLabel = figureLabel(tradeKey("tradeOrder_netWorth"), underline, panel);
        // The underline is a border, so its thickness is set apart from the font. The colour is
        // written with its alpha, as #AARRGGBB.
        netLabel->setStyleSheet(QStringLiteral("QLabel{border-bottom:2px solid %1;}")
                                    .arg(ColorSchemeExtension::primaryColor(this).name(QColor::HexArgb)));
        net->addWidget(netLabel);
        TextStyle big = TextSchemeExtension::headlineSmallTextStyle(this);
        big.fontWeight = 800;
        net->addWidget(counter(QStringLiteral("net"), std::chrono::seconds(1), big));
        net->addWidget(figureLabel(QString(), TextSchemeExtension::labelMediumTextStyle(this), panel, QStringLiteral("rate")));
        // The stretch takes the spare width, so the counter and the rate stay beside their
        // caption.
        net->addStretch(1);
        inner->addLayout(net);
        auto *bottom = new QHBoxLayout;
        // The literals decay to plain char pointers, which gives both pairs one type although
        // their lengths differ; the name is turned into a QString below.
        for (const auto &[label, name] : {std::pair{"deleteAccount_balance", "total"}, std::pair{"tradeOrder_balance", "usable"}}) {
            auto *box = new QVBoxLayout;
            box->addWidget(figureLabel(tradeKey(label), tradeMutedStyle(this), panel));
            box->addWidget(counter(QString::fromLatin1(name), std::chrono::seconds(1), TextSchemeExtension::titleSmallTextStyle(this)));
            bottom->addLayout(box, 1);
        }
        inner->addLayout(bottom);
    }
    // The monitor stands outside the branches above, so the rail shows it for an unbound account
    // too.
    if (desktop_) {
        auto *monitor = new Card(card_);
        auto *rows = new QVBoxLayout(monitor);
        rows->setContentsMargins(16, 14, 16, 14);
        rows->addWidget(figureLabel(fullDesktopText(QStringLiteral("账户监控")), strong, monitor));
        for (const auto &[label, name] : {std::pair{QStringLiteral("保证金率"), QStringLiteral("marginRatio")},
                                          std::pair{QStringLiteral("账户"), QStringLiteral("account")},
                                          std::pair{QStringLiteral("已开通市场"), QStringLiteral("markets")},
                                          std::pair{QStringLiteral("结算币种"), QStringLiteral("settlement")}}) {
            auto *row = new QHBoxLayout;
            row->addWidget(figureLabel(fullDesktopText(label), tradeMutedStyle(this), monitor), 1);
            row->addWidget(figureLabel(QString(), TextSchemeExtension::bodyMediumTextStyle(this), monitor, name));
            rows->addLayout(row);
        }
        column->addWidget(monitor);
        column->addStretch(1);
    }
    // Without this call the new figures would stay empty until the wallet's next push.
    refreshFigures();
}

// Writes the wallet's present values into whatever figures the card holds. Names missing from the
// layout are skipped, so the list below covers all layouts at once. Without a wallet the figures
// keep their built state.
void MainPage::refreshFigures()
{
    if (!wallet_)
        return;
    // One balance is taken for the whole pass, so all amounts on the card come from the same
    // reading.
    const WalletBalance balance = wallet_->balance();
    const CoinType coin = wallet_->coinType()();
    // A given colour replaces the label's whole style sheet; without one the sheet stays as it is.
    const auto set = [this](const QString &name, const QString &value, std::optional<QColor> colour = std::nullopt) {
        if (QLabel *label = figure(name)) {
            label->setText(value);
            if (colour)
                label->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(colour->name(QColor::HexArgb)));
        }
    };
    const auto count = [this](const QString &name, const Decimal &value) {
        // The explicit this is needed, as the pointer declared here already hides the method's
        // name.
        if (AnimatedCounter *counter = this->counter(name))
            counter->setValue(value);
    };
    const Decimal floating = balance.profitFloatAmount().amount();
    const Decimal rate = balance.profitFloatRate();
    set(QStringLiteral("float"), TradeFigures::signedAmount(floating), signColour(floating, this));
    set(QStringLiteral("rate"), TradeFigures::rateText(rate), rate.isZero() ? std::optional<QColor>() : QColor(Qt::white));
    // This must follow the set() call for the rate, whose plain colour sheet would otherwise
    // replace the chip. A rate of 2.5 reads "+2.50%" in white on the rise colour.
    if (QLabel *chip = figure(QStringLiteral("rate")); chip && !rate.isZero())
        chip->setStyleSheet(QStringLiteral("QLabel{color:#ffffffff;background:%1;border-radius:6px;padding:2px 6px;}")
                                .arg(signColour(rate, this).name(QColor::HexArgb)));
    count(QStringLiteral("net"), balance.netAmount().amount());
    // The total and the usable amount are sent both as counters and, below, as texts: the narrow
    // card has counters for them, the rail has labels, and each call finds only its own kind.
    count(QStringLiteral("total"), balance.amount().amount());
    count(QStringLiteral("usable"), balance.feeMarginAmount().amount());
    set(QStringLiteral("usable"), formatAmount(balance.feeMarginAmount().amount()));
    set(QStringLiteral("usedMargin"), formatAmount(balance.usedMarginAmount().amount()));
    set(QStringLiteral("frozen"), formatAmount(balance.freezeAmount().amount()));
    set(QStringLiteral("total"), formatAmount(balance.amount().amount()));
    set(QStringLiteral("marginRatio"), TradeFigures::marginRateText(balance.marginRate()));
    set(QStringLiteral("account"), wallet_->accountNumber());
    set(QStringLiteral("markets"), QString::number(pages_ ? pages_->marketMenuLen() : 0));
    set(QStringLiteral("settlement"), tradeCoinName(coin));
    set(QStringLiteral("walletType"), keyText(QStringLiteral("walletType_") + name(wallet_->walletType()()).toString()));
    set(QStringLiteral("railSubtitle"), keyText(QStringLiteral("walletType_") + name(wallet_->walletType()()).toString())
                                            + QStringLiteral(" · ") + tradeCoinName(coin));
    // The net value's colour follows the risk level (not on the rail).
    if (!desktop_) {
        if (AnimatedCounter *net = counter(QStringLiteral("net"))) {
            // Level 2 takes the fall colour and level 1 the logo colour. Any other level gives an
            // empty sheet, which clears an earlier warning and brings back the counter's own
            // colour.
            const int level = balance.netAmountWarring();
            const QString colour = level == 2   ? QColor::fromRgba(UpDownNumWidget::fallColor).name(QColor::HexArgb)
                                   : level == 1 ? ColorSchemeExtension::onLogoColor(this).name(QColor::HexArgb)
                                                : QString();
            net->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("QLabel{color:%1;}").arg(colour));
        }
    }
}

} // namespace tavrin
