/*
 * Sets a title and an information icon in a row and keeps the icon's size in step with the width
 * of the enclosing window. applyIconSize() does the choosing; it runs at construction, on each
 * show, on a style change and, through an event filter, when the window is resized.
 */
#include "app/widgets/other/alert_text/alert_text.h"

#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/other/alert_text/info_icon_button.h"
#include "app/widgets/other/light_text_widget/light_text_widget.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tavrin {

namespace {

constexpr int kGap = 4;
constexpr double kDesktopIconSize = 13;
constexpr double kCompactIconSize = 15;

} // namespace

AlertText::AlertText(Settings settings, QWidget *parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      text_(new LightTextWidget({.text = settings_.text, .normalStyle = settings_.style, .maxLines = settings_.maxLines},
                                this)),
      icon_(new InfoIconButton(this))
{
    // The text and the action are read from settings_, the member, because the constructor's
    // argument has been moved from.
    icon_->setAction(settings_.onTap);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    row->addWidget(text_, 0, Qt::AlignVCenter);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    // Takes up the spare width, so the icon stays beside the title.
    row->addStretch(1);
    applyIconSize();
}

void AlertText::applyIconSize()
{
    const bool desktop = DesktopLayoutContext::isDesktopFrame(window()->width());
    icon_->setIconSize(desktop ? kDesktopIconSize : ScreenAdapter::instance().scaledFont(kCompactIconSize));
}

void AlertText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The widget may have been placed in another window since the last show, so the filter moves
    // along with it. The old pointer reads as null if that window has been destroyed.
    if (window() != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    applyIconSize();
}

bool AlertText::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed and still reaches the window.
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        applyIconSize();
    return QWidget::eventFilter(watched, event);
}

void AlertText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        applyIconSize();
}

} // namespace tavrin
