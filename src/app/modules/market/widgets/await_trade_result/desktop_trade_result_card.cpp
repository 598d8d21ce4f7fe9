/*
 * Builds the whole desktop card once, in the constructor, from one result value; nothing here
 * changes it afterwards, so a new value, theme or language needs a new card. The parts come from
 * the shared card-part functions, which get their colours through look(), while the frame, the
 * header and the status tile are made here. Sections are added to one column inside a scroll area
 * in the order they appear on screen, and an absent section leaves no gap. Each way out of the
 * constructor ends with fitHeight(), which has to run last because it measures the finished
 * content.
 */
#include "app/modules/market/widgets/await_trade_result/desktop_trade_result_card.h"

#include "app/modules/market/widgets/await_trade_result/trade_loading_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "theme/market_role_colors.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QRgb kCard = kMarketRoleColors.resultCard;
// Used both for the card's own frame and, through look(), for the boxes inside it, so that the two
// edges match.
constexpr QRgb kBorder = kMarketRoleColors.resultCardBorder;

// Makes the square at the left of the header: a ring while loading, otherwise a glyph. The
// background is the status colour at 16 % opacity, so one colour drives both tile and symbol. The
// tile comes back without a parent; the layout it is added to takes it over.
QWidget *statusTile(const TradeResultDialogValue &value, const QColor &color)
{
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("tradeResultStatusTile"));
    tile->setFixedSize(32, 32);
    tile->setAttribute(Qt::WA_StyledBackground);
    QColor tint = color;
    tint.setAlphaF(0.16);
    // The rule is tied to the object name, so the label or ring inside does not pick up the
    // background and radius too. HexArgb is needed here because the plain form of name() drops the
    // alpha and would give a solid tile.
    tile->setStyleSheet(QStringLiteral("#tradeResultStatusTile { background: %1; border-radius: 8px; }")
                            .arg(tint.name(QColor::HexArgb)));
    auto *layout = new QHBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    if (value.status == TradeResultDialogStatus::loading) {
        ProgressRing::Look look;
        look.diameter = 17;
        look.stroke = 2;
        // The colour is captured by value, since the ring asks for it after this function has
        // returned.
        look.color = [color](const QWidget *) { return color; };
        layout->addWidget(new ProgressRing(look), 0, Qt::AlignCenter);
        return tile;
    }
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("tradeResultStatusIcon"));
    // The glyph number is kept as a property because the pixmap alone no longer tells which icon
    // it was drawn from.
    icon->setProperty("glyph", static_cast<int>(tradeResultStatusGlyph(value, false)));
    icon->setPixmap(boxIconPixmap(tradeResultStatusGlyph(value, false), 18, color, 2));
    layout->addWidget(icon, 0, Qt::AlignCenter);
    return tile;
}

} // namespace

// Mixes two sources: text, boxes and borders have fixed colours, while the accent pair follows the
// scheme passed in. The pair must come from the same scheme, or text on a filled button may lose
// its contrast.
TradeResultCardLook DesktopTradeResultCard::look(const ColorScheme &scheme)
{
    TradeResultCardLook look;
    look.text = QColor::fromRgba(kMarketRoleColors.resultCardText);
    look.muted = QColor::fromRgba(kMarketRoleColors.resultCardMuted);
    look.box = QColor::fromRgba(kMarketRoleColors.resultCardBox);
    look.border = QColor::fromRgba(kBorder);
    look.accent = QColor::fromRgba(scheme.color(ColorRole::primary));
    look.onAccent = QColor::fromRgba(scheme.color(ColorRole::onPrimary));
    look.avatarDiameter = 36;
    return look;
}

DesktopTradeResultCard::DesktopTradeResultCard(const TradeResultDialogValue &value, std::function<void()> onClose,
                                               std::optional<TradeResultPictureCallbacks> pictures, const ColorScheme &scheme, int windowHeight,
                                               QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("desktopTradeResultCard"));
    setStyleSheet(QStringLiteral("#desktopTradeResultCard { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(QColor::fromRgba(kCard).name(), QColor::fromRgba(kBorder).name()));
    // The desktop frame is at least 960 wide: the card always has its width.
    setFixedWidth(maxCardWidth);
    // Integer arithmetic, rounded down: a window 800 high allows 672. fitHeight() uses the same
    // expression, so the minimum can never exceed this maximum.
    setMaximumHeight(windowHeight * 84 / 100);
    const TradeResultCardLook look = DesktopTradeResultCard::look(scheme);
    const QColor status = tradeResultStatusColor(value, scheme);
    const bool loading = value.status == TradeResultDialogStatus::loading;

    auto *outer = new QVBoxLayout(this);
    // One pixel on each side leaves the frame's border visible beside the scroll area; fitHeight()
    // adds these two pixels back to the height.
    outer->setContentsMargins(1, 1, 1, 1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the width of the viewport, which the wrapped labels need, as the
    // horizontal scroll bar is switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Clears the scroll area, its viewport and the content widget, so the card's own background
    // shows through all three.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(scroll);
    auto *content = new QWidget;
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(statusTile(value, status));
    auto *title = tradeResultLabel(tradeResultTitle(value), look.text, 16, true);
    title->setObjectName(QStringLiteral("tradeResultTitle"));
    // The stretch gives the title all the spare width and so pushes the close button to the right
    // edge.
    header->addWidget(title, 1);
    // While loading there is no close button, so the card itself offers no way to dismiss the
    // dialog before a result arrives.
    if (!loading) {
        auto *close = new QToolButton;
        close->setObjectName(QStringLiteral("tradeResultClose"));
        close->setToolTip(keyText(QStringLiteral("Close")));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(QIcon(boxIconPixmap(Icon::resultCross, 18, look.muted, 2)));
        // Holds its own copy of the callback, because the constructor's parameter is gone by the
        // time of a click; with an empty callback the click does nothing.
        connect(close, &QToolButton::clicked, this, [onClose] {
            if (onClose)
                onClose();
        });
        header->addWidget(close);
    }
    column->addLayout(header);

    // The loading card ends here: subtitle, maker, ticker, pictures and actions are left out even
    // if the value carries them.
    if (loading) {
        column->addWidget(new TradeLoadingText);
        fitHeight(content, windowHeight);
        return;
    }
    if (value.subtitle && !value.subtitle->isEmpty()) {
        auto *subtitle = tradeResultLabel(*value.subtitle, look.muted, 13, false);
        subtitle->setObjectName(QStringLiteral("tradeResultSubtitle"));
        subtitle->setWordWrap(true);
        column->addWidget(subtitle);
    }
    // This test also guards the call: tradeResultMakerRow() reads the maker name without checking
    // it.
    if (value.showsMaker())
        column->addWidget(tradeResultMakerRow(value, look));
    // The details are drawn inside the ticker box, so they appear only when the value has a
    // ticker.
    if (value.ticker)
        column->addWidget(tradeResultTickerBox(value, look, false));
    // Both are required: the value must allow picture actions and the owner must have supplied the
    // callbacks.
    if (value.enableImageActions && pictures)
        column->addWidget(tradeResultPictureButtons(look, *pictures));
    if (!value.actions.isEmpty()) {
        auto *actions = new QHBoxLayout;
        actions->setSpacing(8);
        // Equal stretch shares the row evenly. The inner width is 460 - 2 - 40 = 418, so with no
        // scroll bar two actions with short labels get (418 - 8) / 2 = 205 each.
        for (const auto &action : value.actions)
            actions->addWidget(tradeResultActionButton(action, look, 36), 1);
        column->addLayout(actions);
    }
    fitHeight(content, windowHeight);
}

// Sets only the minimum height; the constructor has already set the maximum. In a window 800 high,
// content of 400 gives a minimum of 402, while content of 900 gives 672, equal to the maximum, and
// the rest scrolls.
void DesktopTradeResultCard::fitHeight(QWidget *content, int windowHeight)
{
    // As tall as the content, up to 84 % of the window; more scrolls.
    setMinimumHeight(std::min(content->sizeHint().height() + 2, windowHeight * 84 / 100));
}

} // namespace tavrin
