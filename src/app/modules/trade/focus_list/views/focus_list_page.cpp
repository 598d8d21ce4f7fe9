/*
 * Builds the favourites page from a header, chrome_, and a stack, pages_, that holds one page per
 * name of the broker's menu. markets_, the tabs and the stack share the same order, so selected_
 * is an index into all three. rebuild() follows the menu and replaces the list pages when it
 * differs. rebuildChrome() redraws only the header after a change of selection, frame or language,
 * which leaves the list pages and their state alone.
 */
#include "app/modules/trade/focus_list/views/focus_list_page.h"

#include "app/modules/trade/views/trade_text.h"

#include "app/dataSdk/enums/market_type.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The name must match exactly. An unknown name gives nullopt, for which rebuild() puts in a blank
// page.
std::optional<MarketType> marketOf(const QString &menuName)
{
    for (const MarketType market : {MarketType::stock, MarketType::forex, MarketType::spot, MarketType::crypto,
                                    MarketType::indices, MarketType::fund, MarketType::etf}) {
        if (value(market) == menuName)
            return market;
    }
    return std::nullopt;
}

} // namespace

QString FocusListPage::labelOf(const QString &menuName)
{
    if (menuName == u"etf")
        return QStringLiteral("ETF");
    // The table is built once and holds text keys, not translations. keyText() runs on each call,
    // so a rebuilt header picks up the current language.
    static const QHash<QString, QString> keys{{QStringLiteral("stock"), QStringLiteral("Stock")},
                                              {QStringLiteral("forex"), QStringLiteral("Forex")},
                                              {QStringLiteral("spot"), QStringLiteral("Spot")},
                                              {QStringLiteral("crypto"), QStringLiteral("Crypto")},
                                              {QStringLiteral("indices"), QStringLiteral("Indices")},
                                              {QStringLiteral("fund"), QStringLiteral("Fund")}};
    const auto found = keys.find(menuName);
    // A name outside the table gets an empty label, and its tab is still created.
    return found == keys.end() ? QString() : keyText(*found);
}

FocusListPage::FocusListPage(QWidget *parent)
    : QWidget(parent), chrome_(new QWidget(this)), pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("focusListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->addWidget(chrome_);
    // The stretch of 1 gives the stack all the height the header does not need.
    column->addWidget(pages_, 1);
    if (const auto pages = DependencyContainer::instance().tryFind<PageService>())
        menuWatch_ = pages->marketMenu().subscribe([this](const QStringList &) { rebuild(); });
    // Set before rebuild(), because the header is laid out by this flag. The window may not have
    // its final width yet; resizeEvent() corrects the choice later.
    desktop_ = DesktopLayoutContext::isDesktopFrame(window()->width());
    rebuild();
}

void FocusListPage::rebuild()
{
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    const QStringList menu = pages ? pages->marketMenu()() : QStringList();
    // An unchanged menu keeps its pages, so the lists are not loaded again, and only the header is
    // redrawn. This also covers the first call with an empty menu, where both sides are empty.
    if (menu == markets_ && pages_->count() == menu.size()) {
        rebuildChrome();
        return;
    }
    markets_ = menu;
    while (pages_->count() > 0) {
        QWidget *page = pages_->widget(0);
        // removeWidget() takes the page out of the stack but does not delete it, so it needs the
        // deleteLater() below. Deferring the deletion lets a page finish a handler that is still
        // running.
        pages_->removeWidget(page);
        page->deleteLater();
    }
    for (const QString &name : markets_) {
        // A name without a market still gets a widget. Skipping it would shift the later pages
        // against their tabs.
        const std::optional<MarketType> market = marketOf(name);
        QWidget *page = market ? static_cast<QWidget *>(new MarketListPage(
                                     *market, {.focusList = true, .showInlineCloseNotice = false}, pages_))
                               : new QWidget(pages_);
        pages_->addWidget(page);
    }
    // A shrunken menu keeps the selection inside it.
    selected_ = std::clamp(selected_, 0, std::max<int>(0, int(markets_.size()) - 1));
    // With index 4 selected and a menu cut to three names, the clamp gives 2. An empty menu gives
    // 0, which the stack ignores because it has no page. The position is kept, not the name, so a
    // reordered menu can show another market.
    pages_->setCurrentIndex(selected_);
    rebuildChrome();
}

void FocusListPage::selectMarket(int index)
{
    // Besides bad indexes this drops a click on the current tab, which would only redraw the same
    // header.
    if (index == selected_ || index < 0 || index >= markets_.size())
        return;
    selected_ = index;
    pages_->setCurrentIndex(index);
    rebuildChrome();
}

void FocusListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The width is that of the whole window, not of this page. The header is rebuilt only when the
    // window crosses between the two frames, not on each step of a resize.
    const bool desktop = DesktopLayoutContext::isDesktopFrame(window()->width());
    if (desktop != desktop_) {
        desktop_ = desktop;
        rebuildChrome();
    }
}

void FocusListPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The labels hold finished text, so a new language means creating them again.
    rewriteOnLanguageChange(this, event, [this] { rebuildChrome(); });
}

void FocusListPage::rebuildChrome()
{
    // Has to come first: Qt does not install a new layout on a widget that still has one.
    discardContents(chrome_);
    auto *column = new QVBoxLayout(chrome_);
    column->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    {
        auto *back = new QPushButton(QStringLiteral("←"), chrome_);
        back->setObjectName(QStringLiteral("focusBack"));
        back->setFixedSize(40, 40);
        back->setStyleSheet(QStringLiteral("QPushButton{padding:0;font-size:18px;font-weight:700;}"));
        // Navigation is looked up at the click, so it may be registered after the page was built.
        // Without it the button does nothing.
        connect(back, &QPushButton::clicked, this, [] {
            if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
                navigation->back();
        });
        head->addWidget(back);
    }
    auto *titles = new QVBoxLayout;
    // The lines above and below the title, and the current market at the right, appear in the
    // desktop frame only.
    if (desktop_) {
        TextStyle eyebrow = TextSchemeExtension::labelSmallTextStyle(this);
        eyebrow.color = ColorSchemeExtension::primaryColor(this).rgba();
        titles->addWidget(tradeLabel(fullDesktopText(QStringLiteral("自选")), eyebrow, chrome_));
    }
    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    title.fontWeight = 800;
    titles->addWidget(tradeLabel(QStringLiteral("♡  ") + keyText(QStringLiteral("Focus")), title, chrome_));
    if (desktop_) {
        TextStyle muted = TextSchemeExtension::bodySmallTextStyle(this);
        muted.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
        titles->addWidget(tradeLabel(fullDesktopText(QStringLiteral("按市场管理与跟踪自选产品")), muted, chrome_));
    }
    head->addLayout(titles, 1);
    column->addLayout(head);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    for (int i = 0; i < markets_.size(); ++i) {
        auto *tab = new QPushButton(labelOf(markets_.at(i)), chrome_);
        // The object name uses the menu name, not the label, so it stays the same in every
        // language.
        tab->setObjectName(QStringLiteral("focusMarket_") + markets_.at(i));
        const bool selected = i == selected_;
        // Both colours go into one arg() call, which fills %1 and %2 together. HexArgb writes the
        // alpha too, so a translucent theme colour keeps it.
        tab->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:14px;padding:6px 14px;color:%1;background:%2;"
                                          "font-weight:600;}")
                               .arg(selected ? ColorSchemeExtension::onPrimaryColor(this).name(QColor::HexArgb)
                                             : ColorSchemeExtension::onSurfaceColor(this).name(QColor::HexArgb),
                                    selected ? primary.name(QColor::HexArgb) : QStringLiteral("transparent")));
        // The index is captured by value. It stays right because rebuild() makes new tabs whenever
        // the menu changes.
        connect(tab, &QPushButton::clicked, this, [this, i] { selectMarket(i); });
        tabs->addWidget(tab);
    }
    // The stretch keeps the tabs at the left and pushes the current market to the right edge.
    tabs->addStretch(1);
    if (desktop_) {
        TextStyle muted = TextSchemeExtension::bodySmallTextStyle(this);
        muted.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
        tabs->addWidget(tradeLabel(fullDesktopText(QStringLiteral("当前市场")), muted, chrome_));
        // The empty case is tested first because selected_ is 0 even without markets, and at(0)
        // needs an element.
        currentMarket_ = tradeLabel(markets_.isEmpty() ? QString() : labelOf(markets_.at(selected_)),
                                    TextSchemeExtension::titleSmallTextStyle(this), chrome_);
        currentMarket_->setObjectName(QStringLiteral("focusCurrentMarket"));
        tabs->addWidget(currentMarket_);
    }
    column->addLayout(tabs);
}

} // namespace tavrin
