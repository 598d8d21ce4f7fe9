/*
 * Builds the small styled widgets of the replay view and helps with its layouts. The builders pass
 * their text through fullDesktopText, take colours from the parent's palette and give the new
 * widget to that parent. For centred texts, ReplayCentredTextPlace keeps the full place for the
 * layout but asks replayCentredTextBox for a smaller box to put the label in, and reuses that box
 * while its inputs stay the same. The remaining functions change existing widgets: one clears
 * scroll area backgrounds, the other empties a layout.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QStyle>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

QPushButton *replayActionButton(Icon glyph, const QString &label, std::function<void()> onPressed,
                                bool primary, QWidget *parent)
{
    auto *button = new QPushButton(fullDesktopText(label), parent);
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(parent);
    const bool enabled = bool(onPressed);
    // A primary button without a callback is drawn outlined with a muted icon, so the filled look
    // appears only on a button that can be pressed.
    const bool filled = primary && enabled;
    button->setProperty("quantRole", filled ? QStringLiteral("filled") : QStringLiteral("outlined"));
    button->setMinimumHeight(quantControlHeight(parent));
    button->setIcon(sharpBoxIcon(glyph, filled ? palette.filledText : enabled ? palette.accent : palette.muted, 14));
    button->setEnabled(enabled);
    button->setCursor(Qt::PointingHandCursor);
    if (enabled)
        QObject::connect(button, &QPushButton::clicked, button, [onPressed = std::move(onPressed)] { onPressed(); });
    return button;
}

QLabel *replayChip(const QString &text, QWidget *parent)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(parent);
    auto *chip = new QLabel(fullDesktopText(text), parent);
    chip->setTextFormat(Qt::PlainText);
    chip->setFont(quantWorkbenchFont(10));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    chip->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 5px; padding: 1px 6px; }")
                            .arg(palette.muted.name(), palette.line.name()));
    return chip;
}

QWidget *replayTinyLabel(const QString &text, QWidget *parent, bool end)
{
    auto *label = new ElidedTextLabel(1, parent);
    label->setTextFont(quantWorkbenchFont(10));
    label->setTextColor(QuantWorkbenchPalette::of(parent).muted);
    label->setAlignment((end ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setText(fullDesktopText(text));
    return label;
}

QLabel *replayMutedText(const QString &text, QWidget *parent, int px)
{
    auto *label = new WrappedTextLabel(fullDesktopText(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(quantWorkbenchFont(px));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QuantWorkbenchPalette::of(parent).muted);
    label->setPalette(colours);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QuantWorkbenchPalette::of(parent).muted.name()));
    return label;
}

QLabel *replayCentredText(const QString &text, QWidget *parent, const QString &key)
{
    QLabel *label = replayMutedText(text, parent);
    label->setAlignment(Qt::AlignCenter);
    if (!key.isEmpty())
        label->setObjectName(key);
    return label;
}

void ReplayCentredTextPlace::setGeometry(const QRect &place)
{
    // Stored before the early return, so geometry() reports the whole place given by the layout
    // even while the label is hidden or covers only part of it.
    place_ = place;
    if (isEmpty())
        return;
    auto *label = static_cast<QLabel *>(widget());
    // Compares everything replayCentredTextBox reads from the label, plus the place. If that
    // function comes to depend on another property, it must be added here and to Measured, or an
    // outdated box would be reused.
    const auto same = [&](const Measured &m) {
        return m.place == place && m.text == label->text() && m.font == label->font() && m.alignment == label->alignment()
               && m.wrap == label->wordWrap() && m.direction == label->layoutDirection();
    };
    if (!measured_ || !same(*measured_))
        measured_ = Measured{place,
                             label->text(),
                             label->font(),
                             label->alignment(),
                             label->wordWrap(),
                             label->layoutDirection(),
                             replayCentredTextBox(*label, place)};
    label->setGeometry(measured_->box);
}

QRect replayCentredTextBox(const QLabel &label, const QRect &place)
{
    // The label draws its text over its whole area with its alignment; a
    // box cut by the same amount from opposite sides centres it alike.
    constexpr int overhang = 4;
    const int flags = int(QStyle::visualAlignment(label.layoutDirection(), label.alignment()))
                      | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QFontMetricsF metrics(label.font());
    const QRectF text = metrics.boundingRect(QRectF(place), flags, label.text());
    // The smaller free margin of the two sides, less the overhang. In a place from 0 to 200 with
    // text from 60.4 to 139.6, both margins round to 60, so dx is 56 and the box is 88 wide.
    const int dx = std::min(int(std::floor(text.left())) - place.left(),
                            place.left() + place.width() - int(std::ceil(text.right())))
                   - overhang;
    const int dy = std::min(int(std::floor(text.top())) - place.top(),
                            place.top() + place.height() - int(std::ceil(text.bottom())))
                   - overhang;
    // Equal cuts keep the text in position only if it is centred both ways, and a cut of zero or
    // less gains nothing, so the whole place is returned in these cases.
    if (!(label.alignment() & Qt::AlignHCenter) || !(label.alignment() & Qt::AlignVCenter) || dx <= 0 || dy <= 0)
        return place;
    const QRect box = place.adjusted(dx, dy, -dx, -dy);
    // A narrower box could wrap the text otherwise: then all of the place.
    return metrics.boundingRect(QRectF(box), flags, label.text()) == text ? box : place;
}

void replayClearScrollBackgrounds(QWidget &root)
{
    for (QAbstractScrollArea *scroll : root.findChildren<QAbstractScrollArea *>()) {
        // Item views keep their background, and an area whose viewport already fills nothing is
        // passed over together with its content widget.
        if (qobject_cast<QAbstractItemView *>(scroll) || !scroll->viewport()->autoFillBackground())
            continue;
        scroll->viewport()->setAutoFillBackground(false);
        if (auto *area = qobject_cast<QScrollArea *>(scroll))
            if (QWidget *content = area->widget())
                content->setAutoFillBackground(false);
    }
}

void replayEmptyLayout(QLayout &layout)
{
    while (QLayoutItem *item = layout.takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands the item over to the caller, and deleting a widget's item does not delete
        // the widget, hence the separate deleteLater().
        delete item;
    }
}

} // namespace tavrin
