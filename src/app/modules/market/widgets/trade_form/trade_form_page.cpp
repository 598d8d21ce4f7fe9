#include "app/modules/market/widgets/trade_form/trade_form_page.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/trade_form/trade_form_broker_notice.h"
#include "app/modules/market/widgets/trade_form/trade_form_funding_rows.h"
#include "app/modules/market/widgets/trade_form/trade_form_header.h"
#include "app/modules/market/widgets/trade_form/trade_form_hero_card.h"
#include "app/modules/market/widgets/trade_form/trade_form_interest_row.h"
#include "app/modules/market/widgets/trade_form/trade_form_limit_price_card.h"
#include "app/modules/market/widgets/trade_form/trade_form_logo.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/trade_form_mode_card.h"
#include "app/modules/market/widgets/trade_form/trade_form_quantity_section.h"
#include "app/modules/market/widgets/trade_form/trade_form_stop_card.h"
#include "app/modules/market/widgets/trade_form/trade_form_summary_card.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/key_text.h"
#include "app/utils/notice/app_notice.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace tavrin {

namespace {

constexpr int kDialogRadius = 22;
constexpr int kDialogLeftColumn = 390;
constexpr int kPageMaxWidth = 1480;
constexpr int kPageRightColumn = 380;
constexpr std::chrono::milliseconds kNoticeDuration{3000};

QVBoxLayout *column(QWidget *owner, int spacing, const QMargins &margins = {})
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

TradeFormPage::TradeFormPage(MarketDetailLogic &logic, bool isDialog, Options options, QWidget *parent)
    : QWidget(parent), logic_(logic), isDialog_(isDialog), options_(std::move(options)),
      state_(std::make_unique<TradeFormState>(logic))
{
    setObjectName(QStringLiteral("tradeFormPage"));
    column(this, 0);
    const auto refresh = [this](const auto &) { refreshAll(); };
    follows_.push_back(state_->revision().subscribe(refresh));
    follows_.push_back(logic_.buyPrice().subscribe(refresh));
    follows_.push_back(logic_.sellPrice().subscribe(refresh));
    follows_.push_back(logic_.usdAsk().subscribe(refresh));
    follows_.push_back(logic_.usdBid().subscribe(refresh));
    follows_.push_back(logic_.detail().subscribe(refresh));
    follows_.push_back(logic_.quantity().subscribe(refresh));
    follows_.push_back(logic_.marginRatio().subscribe(refresh));
    follows_.push_back(logic_.coinType().subscribe(refresh));
    if (auto wallet = DependencyContainer::instance().tryFind<WalletService>())
        follows_.push_back(wallet->walletDetail().subscribe(refresh));
    rebuild();
}

TradeFormPage::~TradeFormPage()
{
    // The sections read the state: they go first.
    follows_.clear();
    delete content_;
    content_ = nullptr;
    sections_.clear();
}

TradeFormPage::Layout TradeFormPage::layoutFor(bool isDialog, qreal windowWidth)
{
    if (!DesktopLayoutContext::isDesktopFrame(windowWidth))
        return Layout::compactPage;
    return isDialog ? Layout::desktopDialog : Layout::desktopPage;
}

bool TradeFormPage::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        followWindow();
    // A form that is its own window follows its own width.
    if (event->type() == QEvent::Resize && isWindow() && layoutFor(isDialog_, width()) != layout_)
        queueRebuild();
    return QWidget::event(event);
}

void TradeFormPage::followWindow()
{
    QWidget *host = window();
    if (host == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = host;
    if (host != this)
        host->installEventFilter(this);
    if (layoutFor(isDialog_, host->width()) != layout_)
        queueRebuild();
}

bool TradeFormPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::Resize
        && layoutFor(isDialog_, watchedWindow_->width()) != layout_)
        queueRebuild();
    return QWidget::eventFilter(watched, event);
}

void TradeFormPage::changeEvent(QEvent *event)
{
    // Every text and colour is read when the layout is built. The same
    // change still goes on to the children after this: they are replaced
    // once it has passed.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) && !rebuilding_)
        queueRebuild();
    QWidget::changeEvent(event);
}

void TradeFormPage::queueRebuild()
{
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            rebuildQueued_ = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

void TradeFormPage::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the fields takes the keyboard away.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

void TradeFormPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.color = ColorSchemeExtension::backgroundColor(this);
    box.radius = layout_ == Layout::desktopDialog ? kDialogRadius : 0;
    box.paint(painter, QRectF(rect()));
}

void TradeFormPage::rebuild()
{
    rebuilding_ = true;
    const QWidget *host = window();
    layout_ = layoutFor(isDialog_, host == this ? width() : host->width());
    // The tabs slide only for a change made while the form was on screen.
    const bool typeChanged = content_ && builtOrderType_ != state_->orderTypeIndex() && std::exchange(slideTabs_, false);
    const int shownOrderType = builtOrderType_;
    builtOrderType_ = state_->orderTypeIndex();
    sections_.clear();
    okButtons_.clear();
    delete content_;
    switch (layout_) {
    case Layout::desktopDialog:
        content_ = buildDesktopDialog();
        break;
    case Layout::desktopPage:
        content_ = buildDesktopScaffold();
        break;
    case Layout::compactPage:
        content_ = buildCompactPage();
        break;
    }
    layout()->addWidget(content_);
    rebuilding_ = false;
    refreshAll();
    if (typeChanged)
        for (TradeFormSection *part : std::as_const(sections_))
            if (auto *modes = dynamic_cast<TradeFormModeCard *>(part))
                modes->slideTabsInFrom(shownOrderType);
    update();
}

template <typename Section, typename... Args>
Section *TradeFormPage::section(Args &&...args)
{
    auto *made = new Section(*state_, std::forward<Args>(args)...);
    sections_.append(made);
    return made;
}

QScrollArea *TradeFormPage::scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

QPushButton *TradeFormPage::okButton(int height)
{
    QPushButton *button = tradeFormOkButton(height);
    connect(button, &QPushButton::clicked, this, &TradeFormPage::confirm);
    okButtons_.append(button);
    return button;
}

QWidget *TradeFormPage::buildMarketForm(bool desktop, bool includeDesktopFunding)
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("marketForm"));
    QVBoxLayout *rows = column(form, desktop ? 12 : 14);
    if (desktop && includeDesktopFunding)
        rows->addWidget(section<TradeFormFundingRows>(TradeFormFundingRows::Frame::card));
    rows->addWidget(section<TradeFormQuantitySection>(desktop, [this] { noticeUnaffordable(); }));
    if (!state_->isLimitOrder())
        rows->addWidget(section<TradeFormStopCard>(desktop));
    rows->addWidget(new TradeFormInterestRow(logic_));
    if (desktop) {
        rows->addWidget(okButton(48));
        rows->addWidget(new TradeFormBrokerNotice(DependencyContainer::instance().tryFind<PageService>().get(),
                                                  options_.fallbackBrokerLabel));
    }
    rows->addStretch(1);
    return form;
}

QWidget *TradeFormPage::buildDesktopDialog()
{
    auto *content = new QWidget;
    QVBoxLayout *rows = column(content, 12, QMargins(20, 20, 20, 20));
    rows->addWidget(section<TradeFormHeroCard>(TradeFormHeroCard::Variant::compact));
    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    auto *left = new QWidget;
    QVBoxLayout *leftRows = column(left, 12);
    leftRows->addWidget(section<TradeFormModeCard>(true));
    if (state_->isLimitOrder())
        leftRows->addWidget(section<TradeFormLimitPriceCard>(false));
    leftRows->addWidget(section<TradeFormFundingRows>(TradeFormFundingRows::Frame::card));
    leftRows->addStretch(1);
    QScrollArea *leftArea = scrolling(left);
    leftArea->setFixedWidth(kDialogLeftColumn);
    body->addWidget(leftArea);
    body->addWidget(scrolling(buildMarketForm(true, false)), 1);
    rows->addLayout(body, 1);
    return content;
}

QWidget *TradeFormPage::buildDesktopScaffold()
{
    auto *content = new QWidget;
    auto *centring = new QHBoxLayout(content);
    centring->setContentsMargins(24, 24, 24, 28);
    auto *page = new QWidget;
    page->setMaximumWidth(kPageMaxWidth);
    // The page takes the width up to its maximum; beyond it the sides share the rest.
    centring->addStretch(1);
    centring->addWidget(page, 10000);
    centring->addStretch(1);
    QVBoxLayout *rows = column(page, 18);
    rows->addWidget(section<TradeFormHeader>([this] { emit dismissed(); }));
    auto *body = new QHBoxLayout;
    body->setSpacing(18);
    auto *left = new QWidget;
    QVBoxLayout *leftRows = column(left, 18);
    leftRows->addWidget(section<TradeFormHeroCard>(TradeFormHeroCard::Variant::full));
    leftRows->addWidget(section<TradeFormModeCard>(true));
    if (state_->isLimitOrder())
        leftRows->addWidget(section<TradeFormLimitPriceCard>(false));
    leftRows->addWidget(buildMarketForm(true, true));
    body->addWidget(scrolling(left), 1);
    auto *right = new QWidget;
    QVBoxLayout *rightRows = column(right, 18);
    rightRows->addWidget(section<TradeFormFundingRows>(TradeFormFundingRows::Frame::titledCard));
    rightRows->addWidget(section<TradeFormSummaryCard>(okButton(52)));
    rightRows->addStretch(1);
    QScrollArea *rightArea = scrolling(right);
    rightArea->setFixedWidth(kPageRightColumn);
    body->addWidget(rightArea);
    rows->addLayout(body, 1);
    return content;
}

QWidget *TradeFormPage::buildCompactPage()
{
    auto *content = new QWidget;
    QVBoxLayout *rows = column(content, 0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("tradeFormAppBar"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 12, 6);
    auto *back = new QPushButton(QStringLiteral("‹"), bar);
    back->setObjectName(QStringLiteral("tradeFormBack"));
    back->setFixedSize(36, 36);
    back->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; font-size: 22px; }")
                            .arg(tradeFormCssColor(ColorSchemeExtension::onSurfaceColor(this))));
    connect(back, &QPushButton::clicked, this, [this] { emit dismissed(); });
    barRow->addWidget(back);
    TextStyle titleStyle = TextSchemeExtension::titleMediumTextStyle(this);
    titleStyle.fontWeight = 700;
    const MarketDetailItem &detail = logic_.detail().value();
    const bool crypto = logic_.market() == MarketType::crypto;
    if (crypto) {
        auto *logo = new TradeFormLogo(24, TradeFormLogo::Tile::round, bar);
        logo->setObjectName(QStringLiteral("tradeFormLogo"));
        logo->setContent(detail.logo, logic_.ticker().left(1).toUpper(), TradeFormLook::accent(state_->isLimitOrder()));
        barRow->addWidget(logo);
        barRow->addSpacing(4);
    }
    const bool named = crypto && !detail.name.isEmpty();
    QLabel *title = tradeFormLabel(named ? detail.name : logic_.ticker(), titleStyle,
                                   ColorSchemeExtension::onSurfaceColor(this), bar);
    title->setObjectName(QStringLiteral("tradeFormTitle"));
    barRow->addWidget(title, 1);
    addTradeFormRouteActions(*barRow, bar, ColorSchemeExtension::onSurfaceColor(this));
    rows->addWidget(bar);

    auto *body = new QWidget;
    QVBoxLayout *bodyRows = column(body, 12, QMargins(14, 8, 14, 20));
    auto *first = new TradeFormCard;
    first->column()->addWidget(section<TradeFormHeroCard>(TradeFormHeroCard::Variant::pricesOnly));
    first->column()->addWidget(section<TradeFormModeCard>(false));
    bodyRows->addWidget(first);
    auto *second = new TradeFormCard;
    second->column()->addWidget(section<TradeFormFundingRows>(TradeFormFundingRows::Frame::bare));
    bodyRows->addWidget(second);
    if (state_->isLimitOrder())
        bodyRows->addWidget(section<TradeFormLimitPriceCard>(true));
    bodyRows->addWidget(buildMarketForm(false, false));
    bodyRows->addWidget(okButton(50));
    rows->addWidget(scrolling(body), 1);
    return content;
}

void TradeFormPage::refreshAll()
{
    if (rebuilding_ || !content_)
        return;
    if (state_->orderTypeIndex() != builtOrderType_) {
        // The other order type shows other sections; they are built after
        // the handler that changed it (a section's own button) has returned.
        slideTabs_ = isVisible();
        queueRebuild();
        return;
    }
    for (TradeFormSection *part : std::as_const(sections_))
        part->refresh();
    const bool active = state_->canConfirm();
    for (QPushButton *button : std::as_const(okButtons_))
        button->setEnabled(active);
}

void TradeFormPage::noticeUnaffordable()
{
    if (auto notice = DependencyContainer::instance().tryFind<AppNotice>())
        notice->showNotice(keyText(QStringLiteral("marketPage_marginNotEnough2")), kNoticeDuration);
}

void TradeFormPage::confirm()
{
    // The rule is read again at the moment of the tap.
    if (!state_->canConfirm())
        return;
    emit confirmed(state_->confirm());
}

} // namespace tavrin
