/*
 * Builds the market page once in the constructor and then refills it through rebuild(), which runs
 * at the start, when the menu or the maker changes, and on a change of language or palette.
 * rebuild() brings the tabs and their pages in line with the menu and ends in refreshHeader(). A
 * tab change goes through tabChanged(), which switches the page, stores what the header needs and
 * refreshes it too. The code relies on keys_, the tabs and the stacked pages having the same
 * order, since one index is used for all three.
 */
#include "app/modules/market/views/market_page.h"

#include "app/dataSdk/enums/market_type.h"
#include "app/modules/market/controllers/market_logic.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/view_models/market_home_header.h"
#include "app/services/page/page_service.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Returns the tab text for a menu key. "etf" has a fixed text that is not looked up, and a key
// outside the table gives an empty text, not an error.
QString tabLabel(const QString &key)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("stock"), QStringLiteral("Stock")},   {QStringLiteral("forex"), QStringLiteral("Forex")},
        {QStringLiteral("spot"), QStringLiteral("Spot")},     {QStringLiteral("crypto"), QStringLiteral("Crypto")},
        {QStringLiteral("indices"), QStringLiteral("Indices")}, {QStringLiteral("fund"), QStringLiteral("Fund")}};
    if (key == u"etf")
        return QStringLiteral("ETF");
    const auto found = keys.constFind(key);
    return found == keys.cend() ? QString() : keyText(*found);
}

} // namespace

// The page service is optional: without one there is nothing to subscribe to, the menu counts as
// empty and the page shows only its header and the spinner.
MarketPage::MarketPage(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), pageService_(DependencyContainer::instance().tryFind<PageService>())
{
    setObjectName(QStringLiteral("marketPage"));
    // Registered before rebuild() at the end of the constructor creates the first tab pages, so it
    // is already in the container when they are built.
    DependencyContainer::instance().put(std::make_shared<MarketLogic>());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 0);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *logoBox = new QWidget(this);
    logoBox->setFixedSize(36, 36);
    // The image and the letter label fill the same 36 x 36 box, and refreshHeader() shows one of
    // the two. The radius of 18 is half the side, which makes the box a circle.
    logo_ = new RoundNetworkImage(18, NetworkImageLoader::shared(), logoBox);
    logo_->setGeometry(0, 0, 36, 36);
    logoText_ = new QLabel(logoBox);
    logoText_->setGeometry(0, 0, 36, 36);
    logoText_->setAlignment(Qt::AlignCenter);
    header->addWidget(logoBox);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("marketPageTitle"));
    // Names come from the service, so plain text keeps any markup in them from being interpreted
    // by the label.
    title_->setTextFormat(Qt::PlainText);
    subtitle_ = new QLabel(this);
    subtitle_->setObjectName(QStringLiteral("marketPageSubtitle"));
    subtitle_->setTextFormat(Qt::PlainText);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    header->addLayout(texts, 1);
    focusButton_ = new QToolButton(this);
    focusButton_->setObjectName(QStringLiteral("marketPageFocus"));
    searchButton_ = new QToolButton(this);
    searchButton_->setObjectName(QStringLiteral("marketPageSearch"));
    for (QToolButton *button : {focusButton_, searchButton_}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(22, 22));
        header->addWidget(button);
    }
    focusButton_->setVisible(bool(options_.openFocusList));
    searchButton_->setVisible(bool(options_.openSearch));
    connect(focusButton_, &QToolButton::clicked, this, [this] {
        // After the current frame, while the page is still there.
        QPointer<MarketPage> page(this);
        focusOpen_ = Clock::current().atNextFrame([page] {
            if (page && page->options_.openFocusList)
                page->options_.openFocusList(page);
        });
    });
    connect(searchButton_, &QToolButton::clicked, this, [this] {
        if (options_.openSearch)
            options_.openSearch(this);
    });
    column->addLayout(header);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("marketPageTabs"));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(false);
    column->addWidget(tabs_);
    stack_ = new QStackedWidget(this);
    column->addWidget(stack_, 1);
    // The spinner and the stack have the same stretch and take the same room; rebuild() shows one
    // and hides the other.
    spinner_ = centredProgressRing({}, this);
    column->addWidget(spinner_, 1);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { tabChanged(index); });

    if (pageService_) {
        // The callbacks capture this, so the subscriptions are held in a member and go with the
        // page. The new value is ignored because rebuild() reads the current one itself.
        watches_.push_back(pageService_->marketMenu().subscribe([this](const QStringList &) { rebuild(); }));
        watches_.push_back(pageService_->makerInfo().subscribe([this](const PageService::MakerInfo &) { rebuild(); }));
    }
    // Fills the page with what the service already holds, without relying on a subscription to
    // report at once.
    rebuild();
}

MarketPage::~MarketPage() = default;

QString MarketPage::title() const { return title_->text(); }
QString MarketPage::subtitle() const { return subtitle_->text(); }

void MarketPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new language needs new tab and header texts, a new palette new icons and style sheets. The
    // menu is normally unchanged here, so the pages stay as they are.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        rebuild();
}

// Can be called at any time and repeatedly: colours, icons and visibility are set on each call,
// while tabs and pages are replaced only when the menu differs from keys_.
void MarketPage::rebuild()
{
    const QStringList menu = pageService_ ? pageService_->marketMenu()() : QStringList();
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    QColor unselected = onSurface;
    unselected.setAlphaF(0.76f);
    // HexArgb writes the alpha into the colour text; the plain name() would drop it and make the
    // dimmed text and the selected tab's ground opaque.
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab{padding:6px 14px;margin-right:4px;border-radius:14px;color:%1;"
                                        "background:transparent;font-weight:600;}"
                                        "QTabBar::tab:selected{color:%2;background:%3;}")
                             .arg(unselected.name(QColor::HexArgb), primary.name(QColor::HexArgb),
                                  QColor(primary.red(), primary.green(), primary.blue(), 30).name(QColor::HexArgb)));
    focusButton_->setIcon(singleScaleBoxIcon(Icon::marketPageStar, onSurface, 44));
    searchButton_->setIcon(singleScaleBoxIcon(Icon::marketPageSearch, onSurface, 44));
    const bool empty = menu.isEmpty();
    tabs_->setVisible(!empty);
    stack_->setVisible(!empty);
    spinner_->setVisible(empty);
    if (menu != keys_) {
        // A new set of tabs starts at the first one; pages of keys that stay
        // keep their state.
        QHash<QString, QWidget *> kept;
        // Relies on keys_ still being the old menu, whose positions match the pages in the stack.
        // With forex and spot replaced by spot and crypto, the spot page is reused, crypto is
        // built and forex is deleted below.
        for (int i = 0; i < keys_.size(); ++i)
            kept.insert(keys_.at(i), stack_->widget(i));
        // removeWidget() only takes the page out of the stack and does not delete it, so a kept
        // page can be added again.
        while (stack_->count() > 0)
            stack_->removeWidget(stack_->widget(0));
        // Removing and adding tabs changes the current index while keys_ still holds the old menu;
        // without the blocker tabChanged() would look up keys by positions that no longer match.
        const QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0)
            tabs_->removeTab(0);
        for (const QString &key : menu) {
            QWidget *page = kept.take(key);
            stack_->addWidget(page ? page : pageFor(key));
            tabs_->addTab(tabLabel(key));
        }
        // Reused pages were taken out of the hash above, so what is left belongs to keys that the
        // new menu lacks.
        qDeleteAll(kept);
        keys_ = menu;
        if (!menu.isEmpty()) {
            tabs_->setCurrentIndex(0);
            stack_->setCurrentIndex(0);
        }
    } else {
        // With the same menu only the labels are set again, which leaves the selected tab and its
        // page alone.
        for (int i = 0; i < keys_.size(); ++i)
            tabs_->setTabText(i, tabLabel(keys_.at(i)));
    }
    refreshHeader();
}

// Returns a widget for any key, if need be an empty one. Skipping a key would shift the later
// pages against their tabs.
QWidget *MarketPage::pageFor(const QString &key)
{
    static const QHash<QString, MarketType> lists{
        {QStringLiteral("forex"), MarketType::forex},     {QStringLiteral("spot"), MarketType::spot},
        {QStringLiteral("crypto"), MarketType::crypto},   {QStringLiteral("indices"), MarketType::indices},
        {QStringLiteral("fund"), MarketType::fund},       {QStringLiteral("etf"), MarketType::etf}};
    QWidget *page = nullptr;
    // The stock page comes from the caller's builder, which may be unset or return null; both end
    // in the empty box.
    if (key == u"stock")
        page = options_.stockPage ? options_.stockPage(stack_) : nullptr;
    else if (const auto found = lists.constFind(key); found != lists.cend())
        page = new MarketListPage(*found, stack_);
    if (!page)
        page = new QWidget(stack_);
    page->setObjectName(QStringLiteral("market-") + key);
    return page;
}

void MarketPage::tabChanged(int index)
{
    // QTabBar reports -1 when its last tab goes, and -1 must not reach keys_.at().
    if (index < 0 || index >= keys_.size())
        return;
    stack_->setCurrentIndex(index);
    const QString key = keys_.at(index);
    // Both members are set before refreshHeader(), which reads them; they also serve later
    // refreshes that come without a tab change.
    stockTab_ = key == u"stock";
    dataSourceName_ = MarketHomeHeader::dataSourceFor(stockTab_);
    refreshHeader();
}

void MarketPage::refreshHeader()
{
    const PageService::MakerInfo maker = pageService_ ? pageService_->makerInfo()() : nullptr;
    // The conditional yields a temporary optional, empty when there is no maker, and binding it to
    // a const reference keeps it alive until the function ends.
    const auto &merchant = maker ? maker->makerInfo : std::nullopt;
    // A missing name or logo is passed as an empty string; for the logo that means the letter is
    // shown and not an image.
    const MarketHomeHeader header = MarketHomeHeader::of(
        pageService_ && pageService_->hasMarketMaker(), stockTab_,
        merchant && merchant->shortName ? *merchant->shortName : QString(),
        merchant && merchant->logo ? *merchant->logo : QString(), dataSourceName_);
    title_->setText(header.title);
    subtitle_->setText(header.subtitle);
    // Starting from the page's own font keeps its family and changes only size and weight.
    QFont titleFont = font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::Bold);
    title_->setFont(titleFont);
    QFont smallFont = font();
    smallFont.setPixelSize(12);
    subtitle_->setFont(smallFont);
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor ground(primary.red(), primary.green(), primary.blue(), 36);
    // A maker logo that does not load leaves the logo box's own ground.
    RoundNetworkImage::Look look;
    look.fill = ground;
    logo_->setLook(look);
    // The address is emptied when no maker logo is wanted, so a former maker's address does not
    // stay on the hidden image.
    logo_->setAddress(header.logo == MarketHomeHeader::Logo::maker ? header.makerLogo : QString());
    logo_->setVisible(header.logo == MarketHomeHeader::Logo::maker);
    logoText_->setVisible(header.logo != MarketHomeHeader::Logo::maker);
    logoText_->setText(header.logo == MarketHomeHeader::Logo::stockSource ? QStringLiteral("L") : QStringLiteral("M"));
    logoText_->setStyleSheet(QStringLiteral("QLabel{border-radius:18px;font-weight:800;color:%1;background:%2;}")
                                 .arg(primary.name(), ground.name(QColor::HexArgb)));
}

} // namespace tavrin
