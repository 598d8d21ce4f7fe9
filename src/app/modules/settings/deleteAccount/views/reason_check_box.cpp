/*
 * Builds and paints one selectable tile whose state lives in settings_.isSelected and, once built,
 * changes only through setSelected(). A tap merely runs settings_.onTap, so the owner has to
 * answer it with setSelected() before the tile looks different. Taps on the tile arrive through
 * the press and release handlers, those on the tick box through its clicked signal.
 */
#include "app/modules/settings/deleteAccount/views/reason_check_box.h"

#include "app/modules/settings/editors/views/profile_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace

ReasonCheckBox::ReasonCheckBox(Settings settings, bool desktop, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)), desktop_(desktop), tick_(new QCheckBox(this)),
      text_(new ProfileText(settings_.text,
                            {&TextSchemeExtension::labelLargeTextStyle, &ColorSchemeExtension::onSurfaceColor,
                             desktop ? 700 : 0},
                            this))
{
    setCursor(Qt::PointingHandCursor);
    tick_->setFocusPolicy(Qt::NoFocus);
    tick_->setChecked(settings_.isSelected);
    // QCheckBox flips its mark before it emits clicked, so the mark is put back to the stored
    // state first. setChecked() does not emit clicked, so this cannot call itself again.
    connect(tick_, &QCheckBox::clicked, this, [this] {
        // The box shows the owner's choice; only the desktop's chooses.
        tick_->setChecked(settings_.isSelected);
        if (desktop_ && settings_.onTap)
            settings_.onTap();
    });
    auto *column = new QVBoxLayout(this);
    // In the compact form the scaled part is rounded before the fixed 8 is added: a scaled height
    // of 9.6 gives 10 + 8 = 18.
    const int vertical = desktop ? 16 : qRound(ScreenAdapter::instance().scaledHeight(8)) + 8;
    column->setContentsMargins(desktop ? 18 : 16, vertical, desktop ? 16 : 12, vertical);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(text_, 1);
    row->addWidget(tick_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    // The tile becomes the parent of the child view and deletes it with itself, so the caller must
    // not delete it afterwards.
    if (settings_.child) {
        settings_.child->setParent(this);
        column->addWidget(settings_.child);
    }
}

void ReasonCheckBox::setSelected(bool selected)
{
    settings_.isSelected = selected;
    tick_->setChecked(selected);
    update();
}

void ReasonCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel border inside the widget: at a width of 100 the path
    // runs from 0.5 to 99.5 and its stroke covers 0 to 100.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (desktop_) {
        const QColor primary = ColorSchemeExtension::primaryColor(this);
        const bool chosen = settings_.isSelected;
        painter.setPen(QPen(chosen ? withAlpha(primary, 0.34) : withAlpha(ColorSchemeExtension::outlineVariantColor(this), 0.14), 1));
        painter.setBrush(chosen ? withAlpha(primary, 0.10) : withAlpha(ColorSchemeExtension::surfaceColor(this), 0.46));
        painter.drawRoundedRect(box, 18, 18);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorSchemeExtension::onSurfaceContainerHigh(this));
    painter.drawRoundedRect(box, 16, 16);
}

void ReasonCheckBox::mousePressEvent(QMouseEvent *event)
{
    // A press of another button clears the flag, so its release is no tap.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ReasonCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the tile before the release cancels the tap.
    const bool tapped = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (tapped && settings_.onTap)
        settings_.onTap();
}

} // namespace tavrin
