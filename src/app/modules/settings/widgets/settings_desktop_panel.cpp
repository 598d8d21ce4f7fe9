/*
 * Stacks a title, a description and an optional content widget in one column and paints a bordered
 * rounded box behind them. Text styles are set by applyTheme(), at construction and on each style
 * change, while the box colours are read from the palette at every paint.
 */
#include "app/modules/settings/widgets/settings_desktop_panel.h"

#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QMargins kPadding(20, 18, 20, 20);
constexpr double kRadius = 16;

} // namespace

SettingsDesktopPanel::SettingsDesktopPanel(const QString &title, const QString &description, QWidget *content,
                                           QWidget *parent)
    : QWidget(parent), title_(settingsText(title, this)), description_(settingsText(description, this)),
      content_(content)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding);
    column->setSpacing(4);
    column->addWidget(title_);
    column->addWidget(description_);
    // Content may be null: the panel then holds only its two texts and content() returns null.
    if (content_) {
        content_->setParent(this);
        column->addSpacing(contentGap);
        column->addWidget(content_);
    }
    // Maximum makes the hinted height the upper limit, so spare height in a parent layout does not
    // stretch the box.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    applyTheme();
}

void SettingsDesktopPanel::applyTheme()
{
    TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
    title.fontWeight = 800;
    title.fontSize = 17;
    styleSettingsText(*title_, title, ColorSchemeExtension::onSurfaceColor(this));
    TextStyle description = TextSchemeExtension::bodySmallTextStyle(this);
    description.fontSize = 13;
    styleSettingsText(*description_, description, ColorSchemeExtension::onSurfaceVariantColor(this));
    // The box colours are not stored, so a repaint is what brings the new theme's colours in.
    update();
}

void SettingsDesktopPanel::paintEvent(QPaintEvent *)
{
    BoxDecoration box;
    box.color = FullDesktopPalette::panel(this);
    box.borderColor = FullDesktopPalette::line(this);
    box.borderWidth = 1;
    box.radius = kRadius;
    QPainter painter(this);
    box.paint(painter, QRectF(rect()));
}

void SettingsDesktopPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
