#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_title_bar_scope.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kHeaderHeight = 32;
constexpr int kTitleBoxHeight = 31;

// The toolbar's scroll area is as tall as its toolbar: a scroll area's own
// minimum, room for both bars, would make the header twice its height.
class ToolbarScroll final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize minimumSizeHint() const override
    {
        const int height = widget() ? widget()->minimumSizeHint().height() : 0;
        return {QScrollArea::minimumSizeHint().width(), height};
    }
};

} // namespace

FullDesktopPanelContent::FullDesktopPanelContent(Parts parts, QWidget *parent)
    : QWidget(parent), title_(std::move(parts.title)), header_(new QWidget(this)), titleBox_(new QWidget(header_)),
      titleLabel_(new ElidedTextLabel(1, titleBox_)), reserved_(new QWidget(header_))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_->setMinimumHeight(kHeaderHeight);
    auto *row = new QHBoxLayout(header_);
    row->setContentsMargins(8, 0, 0, 1);
    row->setSpacing(6);
    if (parts.leading)
        row->addWidget(parts.leading);

    auto *titleRow = new QHBoxLayout(titleBox_);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(titleLabel_, 0, Qt::AlignVCenter);
    titleBox_->setFixedHeight(kTitleBoxHeight);
    row->addWidget(titleBox_, parts.toolbar ? 0 : 1);
    if (parts.toolbar) {
        auto *scroll = new ToolbarScroll(header_);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setWidget(parts.toolbar);
        scroll->setSizePolicy(parts.trailing ? QSizePolicy::Maximum : QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(scroll, 2);
        filler_ = new QWidget(header_);
        filler_->setFixedHeight(kTitleBoxHeight);
        row->addWidget(filler_, 1);
    }
    if (parts.trailing)
        row->addWidget(parts.trailing);
    reserved_->setFixedWidth(FullDesktopPanelTitleBarScope::reservedTrailingWidth);
    reserved_->hide();
    row->addWidget(reserved_);
    column->addWidget(header_);
    if (parts.body)
        column->addWidget(parts.body, 1);
    else
        column->addStretch(1);
    applyStyle();
}

void FullDesktopPanelContent::refreshScope()
{
    const FullDesktopPanelTitleBarScope *scope = FullDesktopPanelTitleBarScope::of(this);
    delete titleGesture_.data();
    delete fillerGesture_.data();
    // The row's end stays free wherever the frame's buttons lie over it,
    // with a title-bar scope or without one: the title elides before them.
    const int covered = DockPanelFrame::coveredTrailingWidth(this);
    reserved_->setFixedWidth(std::max(covered, scope ? FullDesktopPanelTitleBarScope::reservedTrailingWidth : 0));
    reserved_->setVisible(scope != nullptr || covered > 0);
    if (!scope || !scope->wrapDragRegion)
        return;
    titleGesture_ = scope->wrapDragRegion(titleBox_);
    if (filler_)
        fillerGesture_ = scope->wrapDragRegion(filler_);
}

void FullDesktopPanelContent::applyStyle()
{
    // Its paint covers all of it with the panel colour. Said to the paint
    // system, what lies under it (the frame, the splits, the window) is not
    // painted again whenever a transparent view inside (a rolling figure, a
    // moving chart, a new log line) repaints.
    setAttribute(Qt::WA_OpaquePaintEvent, FullDesktopPalette::panel(this).alpha() == 255);
    QFont font = titleLabel_->textFont();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    titleLabel_->setTextFont(font);
    titleLabel_->setTextColor(FullDesktopPalette::text(this));
    titleLabel_->setText(fullDesktopText(title_));
    update();
}

void FullDesktopPanelContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::panel(this));
    painter.fillRect(QRect(0, header_->geometry().bottom(), width(), 1), FullDesktopPalette::line(this));
}

void FullDesktopPanelContent::showEvent(QShowEvent *event)
{
    // A content built after its frame last told its panel contents, or moved
    // into a frame from elsewhere, reads the frame it now shows in: the
    // frame's notices reach only the contents present at the time.
    refreshScope();
    QWidget::showEvent(event);
}

void FullDesktopPanelContent::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
