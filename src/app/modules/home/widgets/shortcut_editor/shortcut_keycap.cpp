#include "app/modules/home/widgets/shortcut_editor/shortcut_keycap.h"

#include "app/utils/desktop/shortcuts/desktop_key_chord.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int padX = 7;
constexpr int padY = 3;

} // namespace

ShortcutKeycap::ShortcutKeycap(QString label, QWidget *parent) : QWidget(parent), label_(std::move(label))
{
    setObjectName(QStringLiteral("shortcut-keycap"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont ShortcutKeycap::capFont() const
{
    QFont font(FullDesktopMenuStyle::fontFamily());
    font.setPointSizeF(11);
    font.setWeight(QFont::Medium);
    return font;
}

QSize ShortcutKeycap::sizeHint() const
{
    const QFontMetrics metrics(capFont());
    return {metrics.horizontalAdvance(label_) + 2 * padX, metrics.height() + 2 * padY};
}

void ShortcutKeycap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = FullDesktopPalette::muted(this);
    border.setAlphaF(0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(FullDesktopPalette::selected(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setFont(capFont());
    painter.setPen(FullDesktopPalette::text(this));
    painter.drawText(rect(), Qt::AlignCenter, label_);
}

QWidget *ShortcutKeycap::row(const QList<DesktopKeyChord> &chords, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (chords.isEmpty()) {
        auto *none = new FinancialText(QStringLiteral("未设置"), {}, box);
        none->setObjectName(QStringLiteral("shortcut-unset"));
        QPalette palette = none->palette();
        palette.setColor(QPalette::WindowText, FullDesktopPalette::muted(box));
        none->setPalette(palette);
        layout->addWidget(none);
    }
    for (const DesktopKeyChord &chord : chords)
        layout->addWidget(new ShortcutKeycap(chord.label(), box));
    layout->addStretch(1);
    return box;
}

} // namespace tavrin
