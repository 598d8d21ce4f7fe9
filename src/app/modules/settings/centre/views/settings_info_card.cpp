/*
 * Stacks a caption and a value in a column and paints the rounded card behind them. The
 * constructor stores the settings, builds both texts from them and styles them through applyTheme,
 * which reads the stored flags again on each run. A later change of the value replaces only its
 * text, not its style.
 */
#include "app/modules/settings/centre/views/settings_info_card.h"

#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

FinancialText *cardText(const QString &text, bool translate, int lines, QWidget *parent)
{
    FinancialTextOptions options;
    options.translate = translate;
    options.softWrap = true;
    if (lines > 0) {
        options.maxLines = lines;
        options.overflow = TextOverflow::ellipsis;
    }
    return new FinancialText(text, options, parent);
}

} // namespace

// settings_ is declared before the two texts, so it is filled before they read it; the parameter
// has been moved from by then.
SettingsInfoCard::SettingsInfoCard(Settings settings, QWidget *parent)
    : SettingsThemedWidget(parent), settings_(std::move(settings)),
      caption_(cardText(settings_.caption, settings_.translateCaption, 1, this)),
      value_(cardText(settings_.value, settings_.translateValue, settings_.valueLines, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    column->addWidget(caption_);
    if (settings_.fixedHeight > 0) {
        setFixedHeight(settings_.fixedHeight);
        column->addStretch(1);
    }
    column->addWidget(value_);
    // A hidden widget takes no room in the layout, so an empty caption leaves no blank line.
    caption_->setVisible(!settings_.caption.isEmpty());
    applyTheme();
}

void SettingsInfoCard::setValue(const QString &value)
{
    value_->setSourceText(value);
}

void SettingsInfoCard::applyTheme()
{
    TextStyle caption = TextSchemeExtension::bodySmallTextStyle(this);
    styleSettingsText(*caption_, caption, ColorSchemeExtension::onSurfaceVariantColor(this));
    TextStyle value = settings_.plainValue ? TextSchemeExtension::bodyMediumTextStyle(this)
                                           : TextSchemeExtension::titleLargeTextStyle(this);
    if (!settings_.plainValue) {
        value.fontSize = settings_.valueSize;
        value.fontWeight = 800;
    }
    styleSettingsText(*value_, value, ColorSchemeExtension::onSurfaceColor(this));
    update();
}

void SettingsInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = ColorSchemeExtension::primaryColor(this);
    fill.setAlphaF(0.07);
    QColor border = ColorSchemeExtension::outlineVariantColor(this);
    border.setAlphaF(0.6);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The one pixel pen is centred on the outline, so half a pixel of inset keeps the border
    // inside the widget: a 200 by 112 card draws a rectangle of 199 by 111 starting at 0.5, 0.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}


} // namespace tavrin
