/*
 * Shows where the selected market's quotes come from, with a logo, a caption and a name. The card
 * stores no market of its own: refresh() derives the key from the market menu and the selected
 * index, then fills the three widgets from that key and the maker information. A change in one of
 * these three sources runs refresh() again. The logo rule is a separate function that works on an
 * avatar passed to it.
 */
#include "app/modules/home/widgets/standard_shell/market_source_card.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_state.h"
#include "app/modules/home/widgets/standard_shell/shell_avatar.h"
#include "app/modules/home/widgets/standard_shell/shell_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The logo lives in the widgets library; a static library's resources are
// registered by hand.
static void initStandardShellAssets()
{
    // The macro declares a function and must be used outside a namespace, which is why this helper
    // stands before the namespace opens.
    Q_INIT_RESOURCE(standard_shell_assets);
}

namespace tavrin {

QString stockSourceLogoResource()
{
    // A static local is initialised once, so the resource is registered on the first request and
    // not again; the comma expression merely gives the call a value to store.
    static const bool loaded = (initStandardShellAssets(), true);
    Q_UNUSED(loaded);
    return QString::fromLatin1(kStockQuoteSourceLogo);
}

void showMarketSource(ShellAvatar &avatar, const QString &marketKey, const MarketWorkspaceServices::MakerInfo &maker)
{
    // The initials are set in both cases, before the image, as the avatar's fallback.
    avatar.setFallbackText(sourceAvatarInitials(marketSourceName(marketKey, maker)));
    // The stock market's logo comes from the bundled resource, the logos of other markets from a
    // URL that depends on the maker information.
    if (marketKey == u"stock")
        avatar.setImageResource(stockSourceLogoResource());
    else
        avatar.setImageUrl(marketSourceLogoUrl(marketKey, maker));
}

MarketSourceCard::MarketSourceCard(HomeController &controller, std::shared_ptr<MarketWorkspaceServices> services,
                                   QWidget *parent)
    : QWidget(parent), controller_(controller), services_(std::move(services))
{
    setObjectName(QStringLiteral("marketSourceCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    avatar_ = new ShellAvatar(ShellAvatar::Shape::square, 36, this);
    row->addWidget(avatar_);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    // Both texts start empty and are filled by the refresh() at the end of the constructor.
    caption_ = new ShellText(ShellTextSource::plain(QString()), {11, 600, ShellTone::muted}, 1, this);
    texts->addWidget(caption_);
    name_ = new ShellText(ShellTextSource::plain(QString()), {13, 800}, 1, this);
    texts->addWidget(name_);
    row->addLayout(texts, 1);
    // The controller is held by reference and must outlive the card; the services are used without
    // a check and must not be null.
    watches_.push_back(controller_.desktopMarketIndex().subscribe([this](int) { refresh(); }));
    watches_.push_back(services_->marketMenu().subscribe([this](const QStringList &) { refresh(); }));
    watches_.push_back(services_->makerInfo().subscribe([this](const MarketWorkspaceServices::MakerInfo &) { refresh(); }));
    refresh();
}

QString MarketSourceCard::sourceName() const { return name_->text(); }

void MarketSourceCard::refresh()
{
    // The index has a meaning only within the current menu, so both are read together on each
    // refresh; a reordered menu can change the key while the index stays the same.
    const QString key = selectedMarket(services_->marketMenu()(), controller_.desktopMarketIndex()()).key;
    const auto &maker = services_->makerInfo()();
    showMarketSource(*avatar_, key, maker);
    caption_->setSource(ShellTextSource::plain(marketLabel(key)));
    name_->setSource(ShellTextSource::plain(marketSourceName(key, maker)));
}

} // namespace tavrin
