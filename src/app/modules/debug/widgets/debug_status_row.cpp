/*
 * Draws one DebugRow as a label, an optional dot and a bold value. New data comes in through
 * display(), which stores the row, translates its texts and calls applyTheme() to colour them from
 * the stored row. Keeping row_ lets changeEvent() recolour the widgets after a theme change
 * without new data.
 */
#include "app/modules/debug/widgets/debug_status_row.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/debug_role_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace tavrin {

namespace {

constexpr int kDot = 8;

} // namespace

DebugStatusRow::DebugStatusRow(const DebugRow &row, QWidget *parent)
    : QWidget(parent), label_(new QLabel(this)), dot_(new QWidget(this)), value_(new QLabel(this))
{
    label_->setTextFormat(Qt::PlainText);
    value_->setTextFormat(Qt::PlainText);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dot_->setFixedSize(kDot, kDot);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(6);
    layout->addWidget(label_, 1);
    layout->addWidget(dot_, 0, Qt::AlignVCenter);
    layout->addWidget(value_);
    display(row);
}

QColor DebugStatusRow::toneColor(DebugRowTone tone)
{
    // Status colours keep their meaning in both schemes, as traffic
    // lights do; each reads on the light and the dark card.
    const DebugRoleColors &colors = debugRoleColors(Brightness::dark);
    switch (tone) {
    case DebugRowTone::green:
        return QColor::fromRgba(colors.statusGood);
    case DebugRowTone::red:
        return QColor::fromRgba(colors.statusBad);
    case DebugRowTone::orange:
        return QColor::fromRgba(colors.statusWarning);
    case DebugRowTone::blue:
        return QColor::fromRgba(colors.statusInfo);
    case DebugRowTone::grey:
        break;
    }
    // Reached by grey and by a value outside the enum.
    return QColor::fromRgba(colors.statusIdle);
}

QString DebugStatusRow::valueText() const
{
    return value_->text();
}

void DebugStatusRow::display(const DebugRow &row)
{
    // Stored before applyTheme() runs, since that reads the tone and the dot flag from row_.
    row_ = row;
    label_->setText(fullDesktopText(row.label));
    // The pattern is translated first and the number put in afterwards, so the text looked up does
    // not change with the value.
    value_->setText(row.inSeconds ? fullDesktopText(DebugSocketRows::secondsPattern()).arg(row.value)
                                  : fullDesktopText(row.value));
    // A hidden dot takes no room in the layout.
    dot_->setVisible(row.dot);
    applyTheme();
}

void DebugStatusRow::changeEvent(QEvent *event)
{
    // applyTheme() styles the child widgets and not this one, so the style changes it causes do
    // not come back here.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void DebugStatusRow::applyTheme()
{
    TextStyle label = TextSchemeExtension::bodyMediumTextStyle(this);
    label.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*label_, label);
    TextStyle value = TextSchemeExtension::bodyMediumTextStyle(this);
    value.fontWeight = 700;
    // Without a dot the value ignores the tone and takes the ordinary text colour.
    value.color = row_.dot ? toneColor(row_.tone).rgba() : ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*value_, value);
    // The radius is half the side, 8 / 2 = 4, which turns the square into a circle.
    dot_->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                            .arg(toneColor(row_.tone).name(QColor::HexArgb))
                            .arg(kDot / 2));
}

} // namespace tavrin
