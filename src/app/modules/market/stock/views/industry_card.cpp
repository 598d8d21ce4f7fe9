/*
 * Shows industry boards as tiles built for the present width and replaced when the form or column
 * count changes. The constructor makes only the frame; the first resizeEvent picks wide_ and
 * columns_ and calls rebuild, which fills body_ with skeletons, a hero card with a grid, or tiles
 * alone. Hero and tiles take their tone, captions and percent text from IndustryBoardLook. boards_
 * is set only in the constructor, so other boards need a new card.
 */
#include "app/modules/market/stock/views/industry_card.h"

#include "app/modules/market/stock/view_models/stock_workspace_rules.h"
#include "app/modules/market/stock/views/stock_panel.h"
#include "app/modules/market/stock/views/stock_title_widget.h"
#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/shimmer/shimmer_box.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// One accent serves the tint, the percent and the arrow or chip of a board; a flat board takes the
// scheme's primary colour.
QColor accentOf(const IndustryBoardLook &look, const QWidget *context)
{
    switch (look.tone) {
    case IndustryBoardLook::Tone::rise: return QColor::fromRgba(RealTimePriceTexts::riseColor);
    case IndustryBoardLook::Tone::fall: return QColor::fromRgba(RealTimePriceTexts::fallColor);
    case IndustryBoardLook::Tone::flat: break;
    }
    return ColorSchemeExtension::primaryColor(context);
}

QString trendArrow(const IndustryBoardLook &look)
{
    switch (look.tone) {
    case IndustryBoardLook::Tone::rise: return QStringLiteral("↗");
    case IndustryBoardLook::Tone::fall: return QStringLiteral("↘");
    case IndustryBoardLook::Tone::flat: break;
    }
    return QStringLiteral("→");
}

// A board's text on at most `lines` lines, cut with an ellipsis: a name
// never breaks mid-word at the tile's edge. Muted texts take the variant
// colour; the colours follow the scheme (see `IndustryCard::changeEvent`).
const char *mutedProperty = "industryMuted";

// A label without the property reads as false and takes the plain surface colour, so changeEvent
// can ask for any label it finds.
QColor textColourOf(const ElidedTextLabel *label)
{
    return label->property(mutedProperty).toBool() ? ColorSchemeExtension::onSurfaceVariantColor(label)
                                                   : ColorSchemeExtension::onSurfaceColor(label);
}

ElidedTextLabel *boardText(const QString &value, int pixels, int weight, int lines, bool muted, QWidget *parent)
{
    auto *label = new ElidedTextLabel(lines, parent);
    QFont font = parent->font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    label->setTextFont(font);
    // Must come before textColourOf, which reads it back from the label. It stays there for later
    // palette changes.
    label->setProperty(mutedProperty, muted);
    label->setTextColor(textColourOf(label));
    label->setText(value);
    return label;
}

// The board's icon: its image over http(s), else (and when it fails) a
// building glyph in the primary colour.
QWidget *sectorIcon(const IndustryCardState &board, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(36, 36);
    auto *fallback = StockPanel::text(QStringLiteral("▥"), 20, 700, box);
    // The box has no layout, so its children are placed by hand to fill its fixed size.
    fallback->setGeometry(0, 0, 36, 36);
    fallback->setAlignment(Qt::AlignCenter);
    StockPanel::tone(fallback, ColorSchemeExtension::primaryColor(parent));
    if (!board.icon.isEmpty()) {
        // Made after the glyph, so it lies above it; the transparent fill lets the glyph show
        // where no image is drawn.
        auto *image = new RoundNetworkImage(18, NetworkImageLoader::shared(), box);
        image->setGeometry(0, 0, 36, 36);
        RoundNetworkImage::Look look;
        look.fill = Qt::transparent;
        image->setLook(look);
        image->setAddress(board.icon);
    }
    return box;
}

// A board's tile: in the wide grid a row (icon, name over caption, figures
// on the right); in the narrow flow a tall tile, the icon and figures over
// the name and caption, so the name has the tile's width.
QWidget *sectorTile(const IndustryCardState &board, bool tall, QWidget *parent)
{
    const IndustryBoardLook look = IndustryBoardLook::of(board.percent);
    const QColor accent = accentOf(look, parent);
    auto *tile = new StockPanel(parent);
    tile->setObjectName(QStringLiteral("industryTile"));
    tile->setTint(accent, 0.06);
    tile->setOnTap(board.onTap);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    ElidedTextLabel *name = boardText(board.name, 13, 700, 1, false, tile);
    name->setObjectName(QStringLiteral("industryName"));
    ElidedTextLabel *caption = boardText(look.caption, 11, 400, 1, true, tile);
    texts->addWidget(name);
    texts->addWidget(caption);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    QLabel *percent = StockPanel::text(look.percentText, 13, 800, tile);
    percent->setAlignment(Qt::AlignRight);
    QLabel *arrow = StockPanel::text(trendArrow(look), 13, 700, tile);
    arrow->setAlignment(Qt::AlignRight);
    StockPanel::tone(percent, accent);
    StockPanel::tone(arrow, accent);
    figures->addWidget(percent);
    figures->addWidget(arrow);
    // Made without a parent, because the tall form nests it in a column and the wide form makes it
    // the tile's own layout.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(sectorIcon(board, tile));
    if (tall) {
        // No text stands between icon and figures in this form, so a stretch pushes the figures to
        // the right edge.
        row->addStretch(1);
        row->addLayout(figures);
        auto *column = new QVBoxLayout(tile);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(8);
        column->addLayout(row);
        column->addLayout(texts);
        return tile;
    }
    row->setContentsMargins(12, 10, 12, 10);
    // The stretch of 1 gives the texts the spare width and keeps the figures at the right edge.
    row->addLayout(texts, 1);
    row->addLayout(figures);
    tile->setLayout(row);
    return tile;
}

// The large form of the first board. Its tint is twice as strong as a tile's, 0.12 against 0.06,
// and its width is set by rebuild.
QWidget *heroCard(const IndustryCardState &board, QWidget *parent)
{
    const IndustryBoardLook look = IndustryBoardLook::of(board.percent);
    const QColor accent = accentOf(look, parent);
    auto *card = new StockPanel(parent);
    card->setObjectName(QStringLiteral("industryHero"));
    card->setTint(accent, 0.12);
    card->setOnTap(board.onTap);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->addWidget(sectorIcon(board, card));
    top->addStretch();
    auto *change = new QVBoxLayout;
    change->setSpacing(0);
    auto *label = new FinancialText(QStringLiteral("涨跌幅"), {}, card);
    label->setAlignment(Qt::AlignRight);
    QLabel *percent = StockPanel::text(look.percentText, 22, 900, card);
    percent->setAlignment(Qt::AlignRight);
    StockPanel::tone(percent, accent);
    change->addWidget(label);
    change->addWidget(percent);
    top->addLayout(change);
    column->addLayout(top);
    QLabel *chip = StockPanel::text(look.momentum, 11, 700, card);
    StockPanel::tone(chip, accent);
    column->addWidget(chip);
    ElidedTextLabel *name = boardText(board.name, 17, 800, 2, false, card);
    name->setObjectName(QStringLiteral("industryName"));
    column->addWidget(name);
    column->addWidget(boardText(look.description, 12, 400, 3, true, card), 0, Qt::AlignTop);
    // Takes the height left over, so the texts stay at the top when the grid beside the card is
    // taller.
    column->addStretch(1);
    return card;
}

// Only the height is fixed; the width comes from the layout the box is put in.
QWidget *skeleton(int height, QWidget *parent)
{
    auto *box = new ShimmerBox({.radius = 16}, parent);
    box->setObjectName(QStringLiteral("industrySkeleton"));
    box->setFixedHeight(height);
    return box;
}

} // namespace

// Builds no boards yet, since their form depends on a width that arrives with the first
// resizeEvent. Until then tileCount is 0 and hasHero is false.
IndustryCard::IndustryCard(QList<IndustryCardState> boards, QWidget *parent)
    : QWidget(parent), boards_(std::move(boards))
{
    setObjectName(QStringLiteral("industryCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Each rebuild empties and refills the layout of this widget, while the title around it stays.
    body_ = new QWidget;
    auto *host = new QVBoxLayout(body_);
    host->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new StockTitleWidget(QStringLiteral("marketPage_industry"), body_, this, 0));
}

void IndustryCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= 760;
    // With boards the wide grid has three columns at any width, the same 3 that rebuild places
    // tiles by; skeletons and narrow tiles take their count from the width.
    const int columns = boards_.isEmpty() ? (wide ? skeletonColumns(width()) : compactColumns(width()))
                                          : (wide ? 3 : compactColumns(width()));
    // Tiles are costly to replace, so a resize within one form keeps them: from 400 to 500 wide
    // there are still 2 columns, while 520 gives 3 and rebuilds.
    if (built_ && wide == wide_ && columns == columns_)
        return;
    wide_ = wide;
    columns_ = columns;
    rebuild();
}

void IndustryCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::StyleChange)
        return;
    // The labels were given colour values, not scheme roles, so each must be handed its colour
    // again.
    for (ElidedTextLabel *label : findChildren<ElidedTextLabel *>())
        label->setTextColor(textColourOf(label));
}

// Needs wide_ and columns_ set by resizeEvent first: columns_ starts at 0 and is a divisor below.
void IndustryCard::rebuild()
{
    built_ = true;
    QLayout *host = body_->layout();
    // takeAt hands over the layout item, which does not own its widget, so both are deleted. The
    // widget is the content of the last build, and its tiles go with it.
    while (QLayoutItem *item = host->takeAt(0)) {
        delete item->widget();
        delete item->layout();
        delete item;
    }
    tiles_ = 0;
    hero_ = false;
    auto *content = new QWidget(body_);
    host->addWidget(content);
    if (boards_.isEmpty()) {
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        if (wide_)
            column->addWidget(skeleton(120, content));
        auto *grid = new QGridLayout;
        grid->setSpacing(12);
        // Six boxes are filled in row by row: with four columns the fifth, i = 4, goes to row 1,
        // column 0.
        for (int i = 0; i < 6; ++i)
            grid->addWidget(skeleton(64, content), i / columns_, i % columns_);
        column->addLayout(grid);
        return;
    }
    if (wide_) {
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        QWidget *hero = heroCard(boards_.first(), content);
        // 28 percent of the card's width, held between 250 and 330: 1000 gives 280, 800 gives 224
        // and so 250, 1300 gives 364 and so 330.
        hero->setFixedWidth(int(std::clamp(0.28 * width(), 250.0, 330.0)));
        row->addWidget(hero);
        hero_ = true;
        if (boards_.size() > 1) {
            auto *grid = new QGridLayout;
            grid->setSpacing(10);
            // Board 0 is the hero, so i - 1 is the place in the grid: board 5 goes to row 1,
            // column 1. The bound of 10 leaves at most nine tiles in three rows, and later boards
            // are not shown in this form.
            for (qsizetype i = 1; i < std::min<qsizetype>(boards_.size(), 10); ++i) {
                grid->addWidget(sectorTile(boards_.at(i), false, content), int((i - 1) / 3), int((i - 1) % 3));
                ++tiles_;
            }
            row->addLayout(grid, 1);
        }
        return;
    }
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    // This form has no hero and no upper bound, so the first board is a tile too. In two columns,
    // board 3 goes to row 1, column 1.
    for (qsizetype i = 0; i < boards_.size(); ++i) {
        grid->addWidget(sectorTile(boards_.at(i), true, content), int(i / columns_), int(i % columns_));
        ++tiles_;
    }
}

} // namespace tavrin
