/*
 * Builds a fixed-height bar above a scroll area and centres in it the column that pages fill
 * through `content()`. The back button's look is computed from this widget, so it is computed
 * again when the style or palette changes.
 */
#include "app/modules/account/flow/views/account_page_frame.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/media/glyph_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

constexpr int kSideMargin = 30;
constexpr int kGlyph = 20;

} // namespace

AccountPageFrame::AccountPageFrame(std::function<void()> back, QWidget *parent)
    : QWidget(parent), back_(new GlyphButton(Icon::back, GlyphButton::titleBarLook(this, kGlyph)))
{
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->addWidget(back_);
    bar->addStretch(1);
    // An empty callback is allowed; the button then does nothing.
    connect(back_, &QAbstractButton::clicked, this, [back = std::move(back)] {
        if (back)
            back();
    });

    auto *body = new QWidget;
    // The limit includes the side margins: with 30 on each side, 500 is left for the content.
    body->setMaximumWidth(maximumContentWidth);
    content_ = new QVBoxLayout(body);
    const int side = int(std::lround(ScreenAdapter::instance().scaledWidth(kSideMargin)));
    // The scaled margin is capped at 60: a scaled value of 45 is kept, while 90 becomes 60.
    content_->setContentsMargins(qMin(side, kSideMargin * 2), 0, qMin(side, kSideMargin * 2), 24);
    content_->setSpacing(0);
    auto *holder = new QWidget;
    auto *centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    // Up to its maximum width, centred by the stretches either side.
    centred->addStretch(1);
    // The factor 100 against 1 gives the column nearly all the width until it reaches its maximum.
    // In a viewport 1000 wide it stops at 560 and each stretch takes 220.
    centred->addWidget(body, 100, Qt::AlignTop);
    centred->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(holder);
    // Lets the holder follow the viewport's width, which the centring depends on.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow `setWidget`, which turns the holder's background filling on.
    holder->setAutoFillBackground(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *barHolder = new QWidget;
    barHolder->setFixedHeight(appBarHeight);
    barHolder->setLayout(bar);
    column->addWidget(barHolder);
    column->addWidget(scroll, 1);
    setAutoFillBackground(true);
}

void AccountPageFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void AccountPageFrame::applyTheme() { back_->setLook(GlyphButton::titleBarLook(this, kGlyph)); }

} // namespace tavrin
