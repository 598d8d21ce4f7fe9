/*
 * Shows the code view as a modal sheet on the bottom edge of a window and reports the outcome
 * through the coroutine ask(). The sheet watches two objects with one event filter: the window,
 * whose moves and resizes make it place itself again, and the handle, whose mouse events drag it
 * down. place() sets the resting position that dragging starts from and returns to. Building the
 * sheet builds the page, which starts its controller at once.
 */
#include "app/modules/account/otp/views/otp_sheet.h"

#include "app/modules/account/otp/views/otp_code_cells.h"
#include "app/modules/account/otp/views/otp_page.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace tavrin {

namespace {

constexpr int kRadius = 20;
constexpr int kTopGap = 48;
constexpr QSize kHandle{36, 4};

// The grey bar at the top of the sheet.
class SheetHandle : public QWidget {
public:
    explicit SheetHandle(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(OtpSheet::handleAreaHeight);
        setCursor(Qt::SizeVerCursor);
        setObjectName(QStringLiteral("otpSheetHandle"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(ColorSchemeExtension::onSurfaceVariantColor(this).rgba(), 0.4)));
        const QRectF bar((width() - kHandle.width()) / 2.0, (height() - kHandle.height()) / 2.0, kHandle.width(),
                         kHandle.height());
        painter.drawRoundedRect(bar, 2, 2);
    }
};

} // namespace

OtpSheet::OtpSheet(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation, QWidget *window)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint), window_(window), handle_(new SheetHandle(this)),
      scroll_(new QScrollArea(this)), page_(new OtpPage(std::move(state), std::move(navigation)))
{
    setModal(true);
    // Leaves the area outside the rounded top corners see-through; paintEvent() fills the rest.
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("otpSheet"));
    // The page was made without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(page_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns this property on; the painted surface of the sheet
    // would otherwise be covered.
    page_->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(handle_);
    column->addWidget(scroll_, 1);
    handle_->installEventFilter(this);
    if (window_)
        window_->installEventFilter(this);
}

void OtpSheet::place()
{
    if (!window_)
        return;
    // For a top-level window this is in screen coordinates, the same ones setGeometry() takes for
    // the sheet.
    const QRect area = window_->geometry();
    const int width = qMin(area.width(), maximumWidth);
    const int wanted = handleAreaHeight + page_->sizeHint().height();
    // As tall as the content wants, but with 48 pixels of the window left free above: in an 800
    // high window at most 752. The inner qMax keeps the handle's height even in a very low window.
    const int height = qMin(wanted, qMax(area.height() - kTopGap, handleAreaHeight));
    // QRect::bottom() is one less than top plus height, hence the + 1. A window at y 100 and 800
    // high gives 899 + 1 - 752 = 148.
    restingY_ = area.bottom() + 1 - height;
    setGeometry(area.left() + (area.width() - width) / 2, restingY_, width, height);
}

void OtpSheet::showEvent(QShowEvent *event)
{
    // Placed before the base class handles the event, since moves and resizes of the window are
    // ignored while the sheet is hidden.
    place();
    QDialog::showEvent(event);
}

bool OtpSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        if (isVisible())
            place();
    } else if (watched == handle_) {
        // The pointer is used only in the mouse cases below, where the event really is a
        // QMouseEvent.
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragStartY_ = int(mouse->globalPosition().y());
            return true;
        case QEvent::MouseMove:
            // A negative start means that no drag is under way. Pulling up counts as 0, so the
            // sheet never rises above its resting place.
            if (dragStartY_ >= 0)
                move(x(), restingY_ + qMax(0, int(mouse->globalPosition().y()) - dragStartY_));
            return true;
        case QEvent::MouseButtonRelease:
            if (dragStartY_ >= 0) {
                const int dragged = int(mouse->globalPosition().y()) - dragStartY_;
                dragStartY_ = -1;
                // Pulled down by a third of its height or more: dismissed.
                if (dragged * 3 >= height())
                    reject();
                else
                    move(x(), restingY_);
            }
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OtpSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QDialog::changeEvent(event);
}

void OtpSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The box reaches 20 pixels below the widget, so the lower rounded corners and the bottom line
    // fall outside and the sheet ends flush with the window. The half pixels put the 1 pixel
    // outline on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, kRadius);
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, ColorSchemeExtension::surfaceColor(this));
    painter.strokePath(shape, QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
}

QCoro::Task<bool> OtpSheet::ask(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation,
                                QWidget *window)
{
    // Deleted here, not on close: the signal wait resumes in a queued call,
    // which a deletion on close would discard.
    const QPointer<OtpSheet> sheet = new OtpSheet(std::move(state), std::move(navigation), window);
    // open() returns at once, unlike exec(), so the wait below suspends this coroutine without a
    // nested event loop.
    sheet->open();
    sheet->page()->cells()->setFocus();
    const std::optional<int> result = co_await qCoro(sheet.data(), &QDialog::finished);
    // The window owns the sheet and may have been destroyed during the wait, and the sheet with
    // it; that counts as not accepted.
    if (!sheet)
        co_return false;
    sheet->deleteLater();
    co_return result && *result == QDialog::Accepted;
}

} // namespace tavrin
