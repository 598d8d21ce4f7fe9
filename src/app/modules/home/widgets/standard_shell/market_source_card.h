#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_services.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace tavrin {

class HomeController;
class ShellAvatar;
class ShellText;

// The compiled-in logo of the stock quotes' source.
QString stockSourceLogoResource();

// The quote source's 36 px square avatar: the source's logo filling it,
// else its initials on a faint primary fill.
void showMarketSource(ShellAvatar &avatar, const QString &marketKey, const MarketWorkspaceServices::MakerInfo &maker);

// The rail's quote-source line: the avatar of the selected market's source
// beside its name, following the selection, the menu and the maker.
class MarketSourceCard : public QWidget {
    Q_OBJECT

public:
    MarketSourceCard(HomeController &controller, std::shared_ptr<MarketWorkspaceServices> services,
                     QWidget *parent = nullptr);

    ShellAvatar *avatar() const noexcept { return avatar_; }
    QString sourceName() const;

private:
    void refresh();

    HomeController &controller_;
    std::shared_ptr<MarketWorkspaceServices> services_;
    ShellAvatar *avatar_;
    ShellText *name_;
    ShellText *caption_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
