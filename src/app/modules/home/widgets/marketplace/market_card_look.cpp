/*
 * Draws the pieces that the cards of one grid share and keeps the results. The constructor reads
 * colours, fonts, texts and button sizes once, so a new scheme or language needs a new object.
 * Buttons, hearts and icon boxes go through kept(), which makes a picture on first use and holds
 * it for the object's life; curves go to a separate cache of limited size. Keys carry the device
 * pixel ratio, so another screen scale gets its own pictures.
 */
#include "app/modules/home/widgets/marketplace/market_card_look.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/modules/home/widgets/marketplace/market_model_button.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "theme/desktop_role_colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace tavrin {

namespace {

constexpr int buttonHeight = 28;
constexpr int favoriteSide = 26;
// The curves of a few screens of cards.
constexpr int keptCurves = 96;

// Pictures that can differ must differ in one of the four parts: the acquire button, enum value 3,
// hovered at ratio 1.5 is "button/3/1/1.5".
QString pictureKey(const char *what, int variant, int state, qreal ratio)
{
    return QStringLiteral("%1/%2/%3/%4").arg(QLatin1String(what)).arg(variant).arg(state).arg(ratio);
}

// Gives each of the eight states its own number from 0 to 7: hovered with focus is 1 | 4 = 5.
int stateBits(MarketCardPartState state)
{
    return (state.hovered ? 1 : 0) | (state.pressed ? 2 : 0) | (state.focused ? 4 : 0);
}

// Painting stays in logical units while the pixels scale: 54 x 50 at ratio 1.5 is 81 x 75 pixels.
// The fill is needed because a new QPixmap starts with undefined content.
QPixmap blankPicture(QSize size, qreal ratio)
{
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

MarketCardLook::MarketCardLook(QWidget *grid) : grid_(grid), curves_(keptCurves)
{
    dark = FullDesktopPalette::isDark(grid);
    text = FullDesktopPalette::text(grid);
    muted = FullDesktopPalette::muted(grid);
    line = FullDesktopPalette::line(grid);
    panel = FullDesktopPalette::panel(grid);
    blue = FullDesktopPalette::blue(grid);
    gain = QColor::fromRgba(FullDesktopPalette::roles(grid).gain);
    loss = QColor::fromRgba(FullDesktopPalette::roles(grid).loss);
    statusFont = quantWorkbenchFont(10, 600);
    titleFont = quantWorkbenchFont(13, 700);
    authorFont = quantWorkbenchFont(10);
    summaryFont = quantWorkbenchFont(10);
    labelFont = quantWorkbenchFont(9);
    valueFont = quantWorkbenchFont(13, 700);
    priceFont = quantWorkbenchFont(15, 700);
    detailsText = fullDesktopText(QStringLiteral("详情"));
    acquireText = fullDesktopText(QStringLiteral("加入我的策略"));
    freeText = fullDesktopText(QStringLiteral("免费"));
    noBacktestText = fullDesktopText(QStringLiteral("未提供回测"));
    visualText = fullDesktopText(QStringLiteral("无代码"));
    codeText = fullDesktopText(QStringLiteral("模型代码"));
    metricLabels[0] = fullDesktopText(QStringLiteral("回测收益"));
    metricLabels[1] = fullDesktopText(QStringLiteral("最大回撤"));
    metricLabels[2] = fullDesktopText(QStringLiteral("夏普比率"));
    favoriteTip = fullDesktopText(QStringLiteral("收藏模型"));
    unfavoriteTip = fullDesktopText(QStringLiteral("取消收藏市场条目"));

    // The role is set before ensurePolished(), so style rules that select on it apply, and
    // sizeHint() is read only after that. The explicit hide() keeps the button hidden when the
    // grid is shown; resize() sets the size that buttonSize() reports.
    const auto made = [grid](const QString &text, const QString &role) {
        auto *button = new MarketModelButton(fullDesktopText(text), grid);
        button->setProperty("quantRole", role);
        button->setFixedHeight(buttonHeight);
        button->hide();
        button->ensurePolished();
        button->resize(button->sizeHint().width(), buttonHeight);
        return button;
    };
    details_ = made(QStringLiteral("详情"), QStringLiteral("outlined"));
    acquire_ = made(QStringLiteral("加入我的策略"), QStringLiteral("filled"));
}

MarketCardLook::~MarketCardLook()
{
    // A look is replaced inside a scheme or language change, while the
    // application walks every widget to restyle it: the model buttons go
    // after that walk, never under it.
    details_->deleteLater();
    acquire_->deleteLater();
}

// The reference points into the hash, where a later insertion can move the entry, so callers draw
// from it before asking for another picture.
const QPixmap &MarketCardLook::kept(const QString &key, const std::function<QPixmap()> &make)
{
    auto found = pictures_.find(key);
    if (found == pictures_.end())
        found = pictures_.insert(key, make());
    return found.value();
}

// Null for none, favorite and model: paintButton() then draws nothing, and buttonSize() gives an
// invalid QSize, except for favorite, which it answers before asking here.
QPushButton *MarketCardLook::modelButton(MarketCardPart part) const
{
    return part == MarketCardPart::details ? details_ : part == MarketCardPart::acquire ? acquire_ : nullptr;
}

QSize MarketCardLook::buttonSize(MarketCardPart part) const
{
    if (part == MarketCardPart::favorite)
        return {favoriteSide, favoriteSide};
    const QPushButton *button = modelButton(part);
    return button ? button->size() : QSize();
}

void MarketCardLook::paintButton(QPainter &painter, MarketCardPart part, QPoint at, MarketCardPartState state, qreal ratio)
{
    auto *button = static_cast<MarketModelButton *>(modelButton(part));
    if (!button)
        return;
    const QPixmap &picture = kept(pictureKey("button", int(part), stateBits(state), ratio), [&] { return button->picture(state, ratio); });
    painter.drawPixmap(at, picture);
}

void MarketCardLook::paintHeart(QPainter &painter, QPoint at, bool favorite, qreal ratio)
{
    // The key leaves out the colour, which follows from favorite; changing loss or text after the
    // first paint would not reach the kept picture.
    const QPixmap &picture = kept(pictureKey("heart", favorite ? 1 : 0, 0, ratio),
                                  [&] {
                                      return sharpBoxIcon(favorite ? Icon::marketplaceHeartFilled : Icon::marketplaceHeart,
                                                          favorite ? loss : text, 18)
                                          .pixmap(QSize(18, 18), ratio);
                                  });
    // The 18 px icon in the middle of the 26 px button.
    painter.drawPixmap(at + QPoint((favoriteSide - 18) / 2, (favoriteSide - 18) / 2), picture);
}

void MarketCardLook::paintIconBox(QPainter &painter, QPoint at, bool visual, QRgb tint, qreal ratio)
{
    // The tint comes from the caller, so it is part of the key; blue belongs to the look and is
    // not.
    const QPixmap &picture = kept(pictureKey("icon", visual ? 1 : 0, int(tint), ratio), [&] {
        QPixmap made = blankPicture(QSize(54, 50), ratio);
        QPainter box(&made);
        box.setRenderHint(QPainter::Antialiasing);
        const QColor shade = QColor::fromRgba(tint);
        QLinearGradient gradient(0, 0, 54, 50);
        QColor from = blue;
        from.setAlpha(40);
        QColor to = shade;
        to.setAlpha(40);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        box.setPen(Qt::NoPen);
        box.setBrush(gradient);
        box.drawRoundedRect(QRect(0, 0, 54, 50), 8, 8);
        const Icon glyph = visual ? Icon::tree : Icon::code;
        // Centres the 32 px glyph: (54 - 32) / 2 = 11 and (50 - 32) / 2 = 9.
        box.drawPixmap(11, 9, quantDashboardIcon(glyph, shade, 32).pixmap(32, 32));
        // The painter must let go of the picture before it is returned.
        box.end();
        return made;
    });
    painter.drawPixmap(at, picture);
}

void MarketCardLook::paintCurve(QPainter &painter, const QRect &box, quint64 card, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    // The position is not in the key, so a scrolled card reuses its picture. New curve data under
    // the same serial, size and ratio would not be drawn while the old picture is kept.
    const QString key = QStringLiteral("%1/%2x%3/%4").arg(card).arg(box.width()).arg(box.height()).arg(ratio);
    if (const QPixmap *kept = curves_.object(key)) {
        painter.drawPixmap(box.topLeft(), *kept);
        return;
    }
    auto *picture = new QPixmap(blankPicture(box.size(), ratio));
    QPainter curve(picture);
    curve.setRenderHint(QPainter::Antialiasing);
    draw(curve);
    curve.end();
    // Drawn before insert(), which takes ownership and may delete pictures to stay within
    // keptCurves, counted one per curve at the default cost of 1.
    painter.drawPixmap(box.topLeft(), *picture);
    curves_.insert(key, picture);
}

} // namespace tavrin
