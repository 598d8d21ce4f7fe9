#include "app/modules/home/widgets/marketplace/market_card_grid.h"

#include "app/modules/home/widgets/marketplace/market_catalogue_layout.h"
#include "app/modules/home/widgets/marketplace/market_model_card.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>

namespace tavrin {

MarketCardGrid::MarketCardGrid(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    restyle();
}

void MarketCardGrid::restyle()
{
    const bool dark = FullDesktopPalette::isDark(this);
    if (styledDark_ == dark)
        return;
    styledDark_ = dark;
    setStyleSheet(quantWorkbenchStyleSheet(dark, 11)
                  + QStringLiteral(" QPushButton[cardFavorite=\"true\"] { border: none; background: transparent; }"));
}

void MarketCardGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void MarketCardGrid::setCards(QList<MarketModelCard *> cards)
{
    const bool sameCount = cards.size() == cards_.size();
    cards_ = std::move(cards);
    place();
    if (!sameCount)
        updateGeometry();
}

int MarketCardGrid::heightForWidth(int width) const
{
    return MarketCatalogueLayout::gridHeight(int(cards_.size()), width);
}

QSize MarketCardGrid::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

void MarketCardGrid::resizeEvent(QResizeEvent *)
{
    place();
}

void MarketCardGrid::place()
{
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        MarketModelCard *card = cards_[i];
        card->setGeometry(MarketCatalogueLayout::cardRect(int(i), width()));
        if (card->isHidden())
            card->setVisible(true);
    }
}

} // namespace tavrin
