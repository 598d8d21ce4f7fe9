/*
 * Builds two equal segments and keeps the selected coin in settings_, which a click does not
 * change. A press only calls onChanged; the highlight moves when the owner answers with
 * setCoinType. Names and looks are refreshed separately: refreshNames asks the owner for the texts
 * and then calls applyTheme, while a style or palette change needs applyTheme alone. Both walk
 * segments_ and segmentCoins by the same index, so the two must stay in the same order.
 */
#include "app/widgets/other/coin_type_switch_widget.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/other/segment_button.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>

#include <array>

namespace tavrin {

namespace {

// Segment order: usd first, unlike the declaration order of CoinType.
constexpr std::array segmentCoins{CoinType::usd, CoinType::usdt};

} // namespace

CoinTypeSwitchWidget::CoinTypeSwitchWidget(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(segmentGap);
    for (const CoinType coin : segmentCoins) {
        auto *segment = new SegmentButton(this);
        // The width of 0 leaves the width to the layout's stretch; only the height is a real wish.
        segment->setPreferredSize({0, segmentHeight});
        segment->setIconPainter([](QPainter &painter, const QRectF &box, const QColor &color) {
            paintBoxIcon(painter, box, Icon::accountWallet, color);
        });
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The coin is captured by value, so each segment keeps reporting its own coin after the
        // loop ends.
        connect(segment, &QAbstractButton::clicked, this, [this, coin] {
            if (settings_.onChanged)
                settings_.onChanged(coin);
        });
        segments_.append(segment);
        // Equal stretch: each takes half of the width left by the gap.
        row->addWidget(segment, 1);
    }
    // Must come after the loop, as it names and colours the segments already in segments_.
    refreshNames();
}

void CoinTypeSwitchWidget::setCoinType(CoinType coin)
{
    settings_.coinType = coin;
    applyTheme();
}

void CoinTypeSwitchWidget::refreshNames()
{
    for (int index = 0; index < segments_.size(); ++index) {
        const CoinTypeEnum coin = coinTypeEnum(segmentCoins.at(index));
        // Without a coinName callback the segment keeps its icon and gets an empty text.
        segments_.at(index)->setText(settings_.coinName ? settings_.coinName(coin) : QString());
    }
    applyTheme();
}

void CoinTypeSwitchWidget::applyTheme()
{
    TextStyle style = TextSchemeExtension::labelMediumTextStyle(this);
    style.fontSize = 13;
    style.fontWeight = 600;
    const QColor selectedFill = ColorSchemeExtension::outlineVariantColor(this);
    const QColor selectedContent = ColorSchemeExtension::onSurfaceColor(this);
    for (int index = 0; index < segments_.size(); ++index) {
        SegmentButton *segment = segments_.at(index);
        segment->setTextStyle(style);
        // Exactly the segment whose coin equals the stored one gets the filled look. The other
        // passes invalid colours for the first two arguments and white content, independent of the
        // colour scheme.
        if (segmentCoins.at(index) == settings_.coinType)
            segment->setLook(selectedFill, selectedFill, selectedContent);
        else
            segment->setLook(QColor(), QColor(), QColor(Qt::white));
    }
}

void CoinTypeSwitchWidget::changeEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::StyleChange || type == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
