/*
 * Places a back button and a centred title by hand in resizeEvent() instead of through a layout,
 * and restyles both in applyTheme(). titleView_ is what gets positioned: the title itself at
 * first, and the wrapper once wrapTitle() has been called.
 */
#include "app/modules/settings/centre/views/settings_app_bar.h"

#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/media/glyph_button.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>

namespace tavrin {

namespace {

constexpr int kBackGlyph = 20;
constexpr int kEdge = 8;

} // namespace

SettingsAppBar::SettingsAppBar(const QString &title, std::function<void()> onBack, QWidget *parent)
    : SettingsThemedWidget(parent), back_(new GlyphButton(Icon::back, GlyphButton::titleBarLook(this, kBackGlyph), this)),
      title_(settingsText(title, this, 1))
{
    titleView_ = title_;
    title_->setAlignment(Qt::AlignCenter);
    connect(back_, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
        // An empty callback is allowed; the button then does nothing.
        if (onBack)
            onBack();
    });
    setFixedHeight(56);
    applyTheme();
}

void SettingsAppBar::wrapTitle(const std::function<QWidget *(QWidget *title)> &wrap)
{
    // wrap() must return a widget, as the result is used at once.
    titleView_ = wrap(title_);
    titleView_->setParent(this);
    titleView_->show();
}

void SettingsAppBar::applyTheme()
{
    TextStyle style = TextSchemeExtension::titleMediumTextStyle(this);
    style.fontWeight = 700;
    styleSettingsText(*title_, style, ColorSchemeExtension::onSurfaceColor(this));
    back_->setLook(GlyphButton::titleBarLook(this, kBackGlyph));
}


void SettingsAppBar::resizeEvent(QResizeEvent *event)
{
    const QSize button = back_->sizeHint();
    back_->setGeometry(kEdge, (height() - button.height()) / 2, button.width(), button.height());
    // Centred on the bar, clear of the back button on both sides.
    const int inset = kEdge * 2 + button.width();
    // With a 40-pixel button the inset is 56, so a 360-pixel bar leaves 248 for the title; below
    // 112 the width is held at 0.
    const int titleWidth = qMax(0, width() - 2 * inset);
    const int titleHeight = qMin(height(), titleView_->sizeHint().height() + 8);
    titleView_->setGeometry(inset, (height() - titleHeight) / 2, titleWidth, titleHeight);
    QWidget::resizeEvent(event);
}

} // namespace tavrin
