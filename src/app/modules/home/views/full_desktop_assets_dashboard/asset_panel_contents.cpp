/*
 * Fills the asset panels with wallet figures. AssetWalletContent holds the sources and the
 * optional asset wallet, and each derived class builds its views from a first set of figures, then
 * calls follow() to subscribe to the wallet and show the values. Every later change, whether from
 * the wallet, setAssetWallet() or a language switch, ends in the virtual refresh(), which computes
 * the figures anew and writes them into the existing views. The number of views is fixed on
 * construction.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_contents.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/containers/refresh_when_shown.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

template <typename Layout>
Layout *padded(QWidget *owner, int h, int v, int spacing)
{
    auto *layout = new Layout(owner);
    layout->setContentsMargins(h, v, h, v);
    layout->setSpacing(spacing);
    return layout;
}

// Updates value, detail and direction only; a metric's label and emphasis stay as metricRow()
// created them. It stops at the end of the shorter list.
void showFigures(const QList<AssetsMetric *> &metrics, const QList<AssetFigure> &figures)
{
    for (qsizetype i = 0; i < metrics.size() && i < figures.size(); ++i)
        metrics.at(i)->setValue(figures.at(i).value, figures.at(i).detail, figures.at(i).positive);
}

QList<AssetsMetric *> metricRow(QWidget *owner, const QList<AssetFigure> &figures, const QList<int> &stretches)
{
    auto *row = padded<QHBoxLayout>(owner, 12, 4, 10);
    QList<AssetsMetric *> metrics;
    for (qsizetype i = 0; i < figures.size(); ++i) {
        auto *metric = new AssetsMetric(figures.at(i).label, figures.at(i).emphasised, owner);
        // A position without an entry in stretches gets 1, so an empty list makes equal columns.
        // With {2, 1, 1, 1} the first of four metrics has a stretch of 2 out of 5.
        row->addWidget(metric, stretches.value(i, 1));
        metrics.append(metric);
    }
    return metrics;
}

} // namespace

AssetPanelSources AssetPanelSources::app()
{
    DependencyContainer &container = DependencyContainer::instance();
    // Either service may be absent, so both pointers have to be checked before use.
    return {container.tryFind<WalletService>(), container.tryFind<PageService>()};
}

QString AssetPanelSources::coinName() const
{
    // Without a wallet the coin falls back to usdt, and without the page service a dash stands in
    // for the name.
    const CoinType coin = wallet ? wallet->coinType()() : CoinType::usdt;
    return pages ? pages->getCoinNickname(coinTypeEnum(coin)) : QStringLiteral("\u2014");
}

AssetPanelFigures AssetPanelSources::figures(const std::optional<WalletAssetDetailDTO> &assetWallet) const
{
    // Without a wallet the figures are computed from an empty balance, so the panels still have
    // their labels and views.
    const WalletBalance balance = wallet ? wallet->balance() : WalletBalance(nullptr, nullptr, CoinType::usdt);
    return AssetPanelFigures(balance, assetWallet, coinName());
}

AssetWalletContent::AssetWalletContent(AssetPanelSources sources, QWidget *parent)
    : QWidget(parent), sources_(std::move(sources))
{
}

AssetWalletContent::~AssetWalletContent() = default;

// To be called by a derived constructor once its views exist: refresh() is virtual and writes into
// them.
void AssetWalletContent::follow()
{
    if (sources_.wallet) {
        shownRefresh_ = new RefreshWhenShown(*this, [this] { refresh(); });
        // The emitted value is ignored, because refresh() reads the current state from the
        // services. The subscriptions go through shownRefresh_ instead of refreshing directly.
        const auto again = [this](const auto &) { shownRefresh_->request(); };
        subscriptions_.push_back(sources_.wallet->walletDetail().subscribe(again));
        subscriptions_.push_back(sources_.wallet->coinType().subscribe(again));
        subscriptions_.push_back(sources_.wallet->walletFloat().subscribe(again));
    }
    // The first fill does not wait for an emission, and also happens when there is no wallet to
    // follow.
    refresh();
}

void AssetWalletContent::setAssetWallet(std::optional<WalletAssetDetailDTO> assetWallet)
{
    assetWallet_ = std::move(assetWallet);
    refresh();
}

void AssetWalletContent::changeEvent(QEvent *event)
{
    // The account label is composed from a catalogue text.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

AssetsSummaryContent::AssetsSummaryContent(AssetPanelSources sources, QWidget *parent)
    : AssetWalletContent(std::move(sources), parent)
{
    setObjectName(QStringLiteral("assets.summary"));
    metrics_ = metricRow(this, figures().summary(), {2, 1, 1, 1});
    follow();
}

void AssetsSummaryContent::refresh() { showFigures(metrics_, figures().summary()); }

AssetsFundsContent::AssetsFundsContent(AssetPanelSources sources, QWidget *parent)
    : AssetWalletContent(std::move(sources), parent)
{
    setObjectName(QStringLiteral("assets.funds"));
    metrics_ = metricRow(this, figures().funds(), {});
    follow();
}

void AssetsFundsContent::refresh() { showFigures(metrics_, figures().funds()); }

AssetsAccountContent::AssetsAccountContent(AssetPanelSources sources, QWidget *parent)
    : AssetWalletContent(std::move(sources), parent)
{
    setObjectName(QStringLiteral("assets.accounts"));
    // The first label is composed and translated here, the others by the row.
    const bool translated[] = {false, true, true};
    for (bool translate : translated)
        rows_.append(new AssetsInfoRow(QString(), translate, this));
    follow();
    // The rows are in no layout, so they are positioned by hand here and again on each resize.
    place();
}

void AssetsAccountContent::refresh()
{
    const QList<AssetFigure> figures = this->figures().accounts(fullDesktopText(QStringLiteral("交易账户")));
    // Rows and figures are matched by position, so accounts() must return at least as many figures
    // as there are rows, which is three.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        rows_.at(i)->setRow(figures.at(i).label, figures.at(i).value, figures.at(i).positive);
}

void AssetsAccountContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AssetsAccountContent::place()
{
    const int margin = 12;
    const bool compact = height() < compactBelow;
    const int rowHeight = compact ? 16 : 28;
    const int width = std::max(0, this->width() - 2 * margin);
    // Compact rows spread evenly over the height; others stack from the top.
    const int gap = compact ? std::max(0, (height() - 3 * rowHeight) / 4) : 0;
    int y = compact ? gap : 6;
    for (AssetsInfoRow *row : rows_) {
        // The row's fixed height has to be set before its geometry, as the previous fixed height
        // would override the new one.
        row->setRowHeight(rowHeight, compact);
        row->setGeometry(margin, y, width, rowHeight);
        y += rowHeight + gap;
    }
}

AssetsCashContent::AssetsCashContent(AssetPanelSources sources, QWidget *parent)
    : AssetWalletContent(std::move(sources), parent)
{
    setObjectName(QStringLiteral("assets.cash"));
    auto *column = padded<QVBoxLayout>(this, 12, 8, 6);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    const QList<AssetFigure> tiles = figures().cashTiles();
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        auto *tile = new AssetsSmallMetric(tiles.at(i).label, this);
        grid->addWidget(tile, int(i / 2), int(i % 2));
        tiles_.append(tile);
    }
    // The grid takes the spare height, while the rows below keep their fixed one.
    column->addLayout(grid, 1);
    for (const AssetFigure &figure : figures().cashRows()) {
        auto *row = new AssetsInfoRow(figure.label, true, this);
        column->addWidget(row);
        rows_.append(row);
    }
    follow();
}

void AssetsCashContent::refresh()
{
    const QList<AssetFigure> tiles = figures().cashTiles();
    // The loops run over the views made on construction, so the figures must still come in the
    // same order and at least the same number.
    for (qsizetype i = 0; i < tiles_.size(); ++i)
        tiles_.at(i)->setValue(tiles.at(i).value);
    const QList<AssetFigure> rows = figures().cashRows();
    for (qsizetype i = 0; i < rows_.size(); ++i)
        rows_.at(i)->setRow(rows.at(i).label, rows.at(i).value, false);
}

AssetsEmptyPerformanceContent::AssetsEmptyPerformanceContent(AssetPanelSources sources, QWidget *parent)
    : AssetWalletContent(std::move(sources), parent)
{
    setObjectName(QStringLiteral("assets.performance"));
    auto *column = padded<QVBoxLayout>(this, 0, 4, 0);
    auto *metricsBox = new QWidget(this);
    // The metric row's margins take 4 px at the top and bottom, leaving 64 px, which is above
    // AssetsMetric::compactBelow (56), so these metrics keep their full form.
    metricsBox->setFixedHeight(72);
    metrics_ = metricRow(metricsBox, figures().performance(), {});
    column->addWidget(metricsBox);
    auto *notice = new ChromeLabel(QStringLiteral("暂无收益历史数据"), 12, &TradeDeskPalette::muted, this);
    notice->setAlignment(Qt::AlignCenter);
    column->addWidget(notice, 1);
    follow();
}

void AssetsEmptyPerformanceContent::refresh() { showFigures(metrics_, figures().performance()); }

} // namespace tavrin
