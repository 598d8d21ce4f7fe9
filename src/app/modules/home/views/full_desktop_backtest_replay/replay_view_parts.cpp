#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QAbstractItemView>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

QIcon replayGlyphIcon(ReplayGlyph glyph, const QColor &color, int size)
{
    const qreal ratio = 2;
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    switch (glyph) {
    case ReplayGlyph::play: {
        QPainterPath path;
        path.moveTo(8, 5);
        path.lineTo(19, 12);
        path.lineTo(8, 19);
        path.closeSubpath();
        painter.fillPath(path, color);
        break;
    }
    case ReplayGlyph::pause:
        painter.fillRect(QRectF(6, 5, 4, 14), color);
        painter.fillRect(QRectF(14, 5, 4, 14), color);
        break;
    case ReplayGlyph::skipNext: {
        QPainterPath path;
        path.moveTo(6, 6);
        path.lineTo(14.5, 12);
        path.lineTo(6, 18);
        path.closeSubpath();
        painter.fillPath(path, color);
        painter.fillRect(QRectF(16, 6, 2.5, 12), color);
        break;
    }
    case ReplayGlyph::stop:
        painter.fillRect(QRectF(6, 6, 12, 12), color);
        break;
    case ReplayGlyph::tune:
        for (const auto &[y, knob] : {std::pair{6.0, 15.0}, {12.0, 8.0}, {18.0, 13.0}}) {
            painter.drawLine(QPointF(3, y), QPointF(21, y));
            painter.setBrush(color);
            painter.drawEllipse(QPointF(knob, y), 2, 2);
        }
        break;
    case ReplayGlyph::follow:
        painter.drawLine(QPointF(12, 3), QPointF(12, 15));
        painter.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(12, 15), QPointF(17, 10)}));
        painter.drawLine(QPointF(4, 20), QPointF(20, 20));
        break;
    case ReplayGlyph::remove:
        painter.drawLine(QPointF(4, 7), QPointF(20, 7));
        painter.drawLine(QPointF(9, 4), QPointF(15, 4));
        painter.drawRoundedRect(QRectF(6.5, 7, 11, 13), 1.5, 1.5);
        break;
    }
    return QIcon(pixmap);
}

QPushButton *replayActionButton(ReplayGlyph glyph, const QString &label, std::function<void()> onPressed,
                                bool primary, QWidget *parent)
{
    auto *button = new QPushButton(fullDesktopText(label), parent);
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(parent);
    const bool enabled = bool(onPressed);
    const bool filled = primary && enabled;
    button->setProperty("quantRole", filled ? QStringLiteral("filled") : QStringLiteral("outlined"));
    button->setMinimumHeight(quantControlHeight(parent));
    button->setIcon(replayGlyphIcon(glyph, filled ? palette.filledText : enabled ? palette.accent : palette.muted, 14));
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

QWidget *replayCentredText(const QString &text, QWidget *parent, const QString &key)
{
    QLabel *label = replayMutedText(text, parent);
    label->setAlignment(Qt::AlignCenter);
    if (!key.isEmpty())
        label->setObjectName(key);
    return label;
}

void replayClearScrollBackgrounds(QWidget &root)
{
    for (QAbstractScrollArea *scroll : root.findChildren<QAbstractScrollArea *>()) {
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
        delete item;
    }
}

} // namespace tavrin
