/*
 * A tool button that shows the current trading account and opens a menu to switch it.
 * Services::app ties it to the wallet and page services; each watched change brings fresh inputs
 * to showInputs, which sets the text and refreshes an open menu. A choice in the menu only calls
 * changeCoin, and the button's text follows once the wallet reports its new coin type. The button
 * paints itself, so sizeHint and paintEvent must use the same font and spacing.
 */
#include "app/modules/home/widgets/bars/desktop_account_selector.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

// A radio mark, filled in the accent when checked.
QIcon radioMark(bool checked, const QWidget *context)
{
    const QColor color = checked ? QColor::fromRgba(DesktopAccountSelector::checkedColor) : FullDesktopPalette::muted(context);
    return QIcon(boxIconPixmap(checked ? Icon::accountRadioChosen : Icon::accountRadio, 16, color,
                               context->devicePixelRatioF()));
}

} // namespace

DesktopAccountSelector::Services DesktopAccountSelector::Services::app()
{
    Services services;
    DependencyContainer &container = DependencyContainer::instance();
    const std::shared_ptr<WalletService> wallet = container.tryFind<WalletService>();
    const std::shared_ptr<PageService> page = container.tryFind<PageService>();
    // Both services are needed; with either one absent the result has no reader, no watcher and no
    // changeCoin.
    if (!wallet || !page)
        return services;
    // The reader and changeCoin hold weak pointers, so keeping these callbacks does not keep the
    // services alive.
    const std::weak_ptr<WalletService> weakWallet = wallet;
    const std::weak_ptr<PageService> weakPage = page;
    services.inputs.read = [weakWallet, weakPage] {
        DesktopAccountSelectorModel::Inputs inputs;
        const auto wallet = weakWallet.lock();
        const auto page = weakPage.lock();
        if (!wallet || !page)
            return inputs;
        inputs.supportUsd = page->supportUSD();
        inputs.supportUsdt = page->supportUSDT();
        inputs.current = wallet->coinType()();
        inputs.accountNumber = wallet->accountNumber();
        // The inputs are stored and outlive this read, so the nickname lookup locks the page
        // service anew on each call and gives a dash once it is gone.
        inputs.nickname = [weakPage](CoinType coin) {
            const auto page = weakPage.lock();
            return page ? page->getCoinNickname(coinTypeEnum(coin)) : QStringLiteral("—");
        };
        return inputs;
    };
    // The reported values are ignored: each of the four sources only signals a change, and the
    // state is then read as a whole.
    services.inputs.watch = [wallet, page](std::function<void()> changed) {
        std::vector<Subscription> watches;
        watches.push_back(wallet->coinType().subscribe([changed](const CoinType &) { changed(); }));
        watches.push_back(wallet->walletDetail().subscribe([changed](const auto &) { changed(); }));
        watches.push_back(page->coinSupportFlags().subscribe([changed](const auto &) { changed(); }));
        watches.push_back(page->supportCoins().subscribe([changed](const auto &) { changed(); }));
        return watches;
    };
    services.changeCoin = [weakWallet](CoinType coin) {
        if (const auto wallet = weakWallet.lock())
            wallet->onChangeCoin(coin);
    };
    return services;
}

DesktopAccountSelector::DesktopAccountSelector(Services services, QWidget *parent)
    : QToolButton(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("desktopAccountSelector"));
    setCursor(Qt::PointingHandCursor);
    // Has the button repainted when the pointer enters or leaves, which the underMouse test in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setFixedHeight(selectorHeight);
    setToolTip(fullDesktopText(QStringLiteral("切换交易账户")));
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("desktopAccountSelectorMenu"));
    connect(this, &QToolButton::clicked, this, &DesktopAccountSelector::openMenu);
    // Comes after the menu is made, since showInputs asks whether it is visible.
    watches_ = services_.inputs.follow([this](const DesktopAccountSelectorModel::Inputs &inputs) { showInputs(inputs); });
}

// The subscriptions end while the members that showInputs touches still exist.
DesktopAccountSelector::~DesktopAccountSelector() { watches_.clear(); }

void DesktopAccountSelector::showInputs(const DesktopAccountSelectorModel::Inputs &inputs)
{
    inputs_ = inputs;
    setText(DesktopAccountSelectorModel(inputs_).accountText());
    // The preferred width depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
    // A closed menu can stay out of date, because openMenu rebuilds it before showing it.
    if (menu_->isVisible())
        rebuildMenu();
}

void DesktopAccountSelector::rebuildMenu()
{
    menu_->clear();
    FullDesktopMenuStyle::apply(*menu_, menuItemHeight);
    const DesktopAccountSelectorModel model(inputs_);
    for (const DesktopAccountSelectorModel::Choice &choice : model.choices()) {
        QAction *action = menu_->addAction(radioMark(choice.current, this), choice.label);
        action->setCheckable(true);
        action->setChecked(choice.current);
        connect(action, &QAction::triggered, this, [this, coin = choice.coin] {
            // Picking the account that is already current calls this as well. The callback is
            // empty when the services were not found.
            if (services_.changeCoin)
                services_.changeCoin(coin);
        });
    }
    if (const std::optional<QString> number = model.accountNumberLine()) {
        QAction *line = menu_->addAction(*number);
        // The account number is there to be read, not chosen.
        line->setEnabled(false);
    }
}

void DesktopAccountSelector::openMenu()
{
    rebuildMenu();
    // Opens 4 pixels below the button's lower left corner and returns at once, without waiting for
    // a choice.
    menu_->popup(mapToGlobal(QPoint(0, height() + 4)));
}

QSize DesktopAccountSelector::sizeHint() const
{
    QFont face = font();
    face.setPixelSize(qRound(12 * textScaleOf(this)));
    face.setWeight(QFont::DemiBold);
    // 34 before the text and 30 after it, the same as the text box in paintEvent. A text 100 wide
    // asks for 164, which is then held between the two width limits.
    const int wanted = 10 + 16 + 8 + QFontMetrics(face).horizontalAdvance(text()) + 8 + 12 + 10;
    return {std::clamp(wanted, minimumSelectorWidth, maximumSelectorWidth), selectorHeight};
}

void DesktopAccountSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    // The fill stays while the menu is open, even when the pointer has left the button.
    painter.setBrush(underMouse() || menu_->isVisible() ? FullDesktopPalette::selected(this) : QColor(Qt::transparent));
    // The half-pixel inset centres the 1 pixel pen on whole pixels, so the border is not smeared
    // over two or cut at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const qreal mid = height() / 2.0;
    paintDesktopBarGlyph(painter, QRectF(10, mid - 8, 16, 16), Icon::barWallet, FullDesktopPalette::blue(this));
    QFont face = font();
    face.setPixelSize(qRound(12 * textScaleOf(this)));
    face.setWeight(QFont::DemiBold);
    painter.setFont(face);
    painter.setPen(FullDesktopPalette::text(this));
    const QRect textBox(34, 0, width() - 34 - 30, height());
    // At the maximum width the text may not fit, so it is shortened with an ellipsis instead of
    // running under the chevron.
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(face).elidedText(text(), Qt::ElideRight, textBox.width()));
    paintDesktopBarGlyph(painter, QRectF(width() - 24, mid - 6, 12, 12), Icon::barChevronDown,
                         FullDesktopPalette::muted(this));
}

void DesktopAccountSelector::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The tooltip is stored as finished text and must be looked up again. The account text is
        // made anew from the inputs already held, without another read.
        setToolTip(fullDesktopText(QStringLiteral("切换交易账户")));
        showInputs(inputs_);
    }
}

} // namespace tavrin
