/*
 * Builds a trade result card from top to bottom in the constructor, taking texts and colours from
 * the value and the scheme given. The outcome's colour goes to the badge alone, while the shared
 * look object carries the theme colours to the rows and buttons. The card's ground and border are
 * stored as members because paintEvent() draws them. Nothing here updates a built card, so another
 * value or scheme needs a new one.
 */
#include "app/modules/market/widgets/await_trade_result/compact_trade_result_card.h"

#include "app/modules/market/widgets/await_trade_result/trade_loading_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/containers/progress_ring.h"
#include "theme/market_role_colors.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The round badge: a glow of the status colour around a tinted circle
// with a spinner or the status glyph.
class StatusBadge : public QWidget {
public:
    StatusBadge(const TradeResultDialogValue &value, const QColor &color, int diameter)
        : color_(color), glyph_(tradeResultStatusGlyph(value, true))
    {
        setObjectName(QStringLiteral("tradeResultStatusBadge"));
        // While loading no glyph is drawn, so the property holds -1 in place of the glyph's
        // number.
        setProperty("glyph", value.status == TradeResultDialogStatus::loading ? -1 : static_cast<int>(glyph_));
        setFixedSize(diameter, diameter);
        loading_ = value.status == TradeResultDialogStatus::loading;
        if (loading_) {
            ProgressRing::Look look;
            // A third of the badge, centred: with a diameter of 84 the ring is 28 wide and sits at
            // (84 - 28) / 2 = 28 from the left and top.
            look.diameter = diameter / 3;
            look.stroke = 3;
            look.color = [color](const QWidget *) { return color; };
            auto *ring = new ProgressRing(look, this);
            ring->move((diameter - look.diameter) / 2, (diameter - look.diameter) / 2);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() / 2.0, height() / 2.0);
        QRadialGradient glow(centre, width() / 2.0);
        QColor inner = color_;
        inner.setAlphaF(0.28);
        // The outer stop is the same colour at zero alpha, so the glow fades out without shifting
        // to another hue.
        QColor outer = color_;
        outer.setAlphaF(0.0);
        glow.setColorAt(0, inner);
        glow.setColorAt(1, outer);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(rect());
        QColor tint = color_;
        tint.setAlphaF(0.18);
        p.setBrush(tint);
        // At a width of 84 the radius is 26.88, and the glyph below gets int(32.256) = 32, which
        // fits within the circle's diameter of 53.76.
        const double r = width() * 0.32;
        p.drawEllipse(centre, r, r);
        // The spinner is a child widget and paints itself over the circle.
        if (loading_)
            return;
        const int glyph = int(r * 1.2);
        // The device pixel ratio is passed on so that the glyph can be rendered for the screen's
        // real pixels.
        p.drawPixmap(QPointF(centre.x() - glyph / 2.0, centre.y() - glyph / 2.0),
                     boxIconPixmap(glyph_, glyph, color_, devicePixelRatioF()));
    }

private:
    QColor color_;
    Icon glyph_;
    bool loading_ = false;
};

} // namespace

CompactTradeResultCard::CompactTradeResultCard(const TradeResultDialogValue &value,
                                               std::optional<TradeResultPictureCallbacks> pictures,
                                               const ColorScheme &scheme, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("compactTradeResultCard"));
    const auto &adapter = ScreenAdapter::instance();
    setFixedWidth(int(adapter.scaledWidth(designWidth)));
    radius_ = int(adapter.scaledRadius(28));
    background_ = QColor::fromRgba(scheme.color(ColorRole::background));
    border_ = QColor::fromRgba(scheme.color(ColorRole::outlineVariant));
    border_.setAlphaF(0.5);
    // The widget takes ownership of the effect in setGraphicsEffect().
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor::fromRgba(kMarketRoleColors.compactResultCardShadow));
    setGraphicsEffect(shadow);

    TradeResultCardLook look;
    look.text = QColor::fromRgba(scheme.color(ColorRole::onSurface));
    look.muted = QColor::fromRgba(scheme.color(ColorRole::outline));
    look.box = QColor::fromRgba(scheme.color(ColorRole::surfaceVariant));
    look.border = border_;
    look.accent = QColor::fromRgba(scheme.color(ColorRole::primary));
    look.onAccent = QColor::fromRgba(scheme.color(ColorRole::onPrimary));
    look.avatarDiameter = int(adapter.scaledRadius(30));
    const QColor status = tradeResultStatusColor(value, scheme);
    const bool loading = value.status == TradeResultDialogStatus::loading;

    auto *column = new QVBoxLayout(this);
    const int side = int(adapter.scaledWidth(24));
    column->setContentsMargins(side, int(adapter.scaledHeight(24)), side, int(adapter.scaledHeight(24)));
    column->setSpacing(int(adapter.scaledHeight(12)));
    // The badge has no parent when created; adding it to the layout gives it this card as parent,
    // which then deletes it.
    column->addWidget(new StatusBadge(value, status, int(adapter.scaledRadius(84))), 0, Qt::AlignHCenter);
    auto *title = tradeResultLabel(tradeResultTitle(value), look.text, int(adapter.scaledFont(18)), true);
    title->setObjectName(QStringLiteral("tradeResultTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    if (loading) {
        column->addWidget(new TradeLoadingText);
        // Leaves before the parts of a finished trade, so a subtitle or actions carried by a
        // loading value are not shown.
        return;
    }
    // A value without a subtitle still gets the label, with empty text.
    auto *subtitle = tradeResultLabel(value.subtitle.value_or(QString()), look.muted, int(adapter.scaledFont(13)), false);
    subtitle->setObjectName(QStringLiteral("tradeResultSubtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    if (value.showsMaker())
        column->addWidget(tradeResultMakerRow(value, look));
    if (value.ticker)
        column->addWidget(tradeResultTickerBox(value, look, true));
    // Needs both the value's consent and callbacks to run; either one alone adds no buttons.
    if (value.enableImageActions && pictures)
        column->addWidget(tradeResultPictureButtons(look, *pictures));
    // Buttons keep the order of the list, so for a success "View Order" stands above "Done".
    for (const auto &action : value.actions)
        column->addWidget(tradeResultActionButton(action, look, int(adapter.scaledHeight(44))));
}

void CompactTradeResultCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, 1));
    p.setBrush(background_);
    // A 1 wide pen is centred on its path; moving the path in by 0.5 keeps the whole stroke inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

} // namespace tavrin
