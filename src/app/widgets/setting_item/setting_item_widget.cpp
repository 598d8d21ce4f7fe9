/*
 * Lays out a settings row and keeps its height and colours in step with the window and the theme.
 * A change of the screen adapter's size runs applyHeight, while a style or palette change runs
 * applyTheme. Hovering just flips hovered_ and asks for a repaint, which tints the row behind its
 * children.
 */
#include "app/widgets/setting_item/setting_item_widget.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tavrin {

SettingItemWidget::SettingItemWidget(const QString &title, QWidget *trailing, QWidget *parent)
    : QWidget(parent), title_(new QLabel(title, this)), trailing_(trailing)
{
    title_->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(title_, 1, Qt::AlignVCenter);
    // A row without a trailing view is allowed; the title then takes the full width.
    if (trailing_) {
        trailing_->setParent(this);
        row->addWidget(trailing_, 0, Qt::AlignVCenter);
    }
    setAttribute(Qt::WA_Hover);
    applyTheme();
    applyHeight();
    windowSize_ = ScreenAdapter::instance().size().subscribe([this](const QSizeF &) { applyHeight(); });
}

int SettingItemWidget::rowHeight(double windowWidth)
{
    // The bound is strict: a width of 600 still gives 50, while 601 gives 80 scaled by the adapter
    // and rounded to the nearest pixel.
    if (windowWidth > wideWindowWidth)
        return static_cast<int>(std::lround(ScreenAdapter::instance().scaledHeight(wideHeight)));
    return narrowHeight;
}

void SettingItemWidget::applyHeight()
{
    // A fixed height makes the layout around the row follow when the window crosses the bound.
    setFixedHeight(rowHeight(ScreenAdapter::instance().size()().width()));
}

void SettingItemWidget::applyTheme()
{
    applyTextStyle(*title_, TextSchemeExtension::bodyMediumTextStyle(this));
    update();
}

void SettingItemWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void SettingItemWidget::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void SettingItemWidget::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void SettingItemWidget::paintEvent(QPaintEvent *)
{
    if (!hovered_)
        return;
    QPainter painter(this);
    QColor feedback = ColorSchemeExtension::onSurfaceColor(this);
    feedback.setAlphaF(0.06);
    painter.fillRect(rect(), feedback);
}

} // namespace tavrin
