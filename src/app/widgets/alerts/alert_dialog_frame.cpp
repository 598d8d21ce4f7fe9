#include "app/widgets/alerts/alert_dialog_frame.h"

#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/desktop_dialog/dialog_overlay_core.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr QMargins kPadding(24, 12, 12, 24);
// The content keeps the card's side padding on both sides: the close icon
// sits further out on the right.
constexpr int kContentRightInset = 12;

// The dimmed layer under an open alert: it covers the window, takes the
// presses meant for what lies under it and keeps the card, its sibling
// above it, centred at the card's own size. It goes with the card, once
// the card is hidden or deleted.
class AlertBarrier : public QWidget {
public:
    AlertBarrier(QWidget *window, AlertDialogFrame *card)
        : QWidget(window), card_(card), core_(new DialogOverlayCore(*this, window, [this] { placeCard(); }))
    {
        setObjectName(QStringLiteral("alertDialogBarrier"));
        card_->installEventFilter(this);
        connect(card_, &QObject::destroyed, this, [this] { core_->end({}); });
    }

    void present()
    {
        core_->present();
        card_->raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == card_) {
            if (event->type() == QEvent::Resize)
                placeCard();
            else if (event->type() == QEvent::Hide)
                core_->end({});
        }
        return QWidget::eventFilter(watched, event);
    }

    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        core_->paintBarrier(painter, event->region());
    }

private:
    void placeCard()
    {
        if (!card_ || card_->parentWidget() != parentWidget())
            return;
        const QSize shown = card_->size();
        card_->move(std::max(0, (width() - shown.width()) / 2), std::max(0, (height() - shown.height()) / 2));
    }

    QPointer<AlertDialogFrame> card_;
    DialogOverlayCore *core_;
};

// The card's solid inside, in the surface colour, under its content. The
// card itself is not opaque (its corners are round), so without these
// the window would repaint the card and everything on it wherever a live
// view under the barrier changes; opaque children tell the window that
// nothing under them shows.
class CardGround : public QWidget {
public:
    explicit CardGround(QWidget *card) : QWidget(card)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        lower();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), ColorSchemeExtension::surfaceColor(this));
    }
};

} // namespace

AlertDialogFrame::AlertDialogFrame(int width, QWidget *parent)
    : QDialog(parent), close_(new CloseIconButton(this)), content_(new QVBoxLayout)
{
    // A layer of its window rather than a window of its own: a translucent
    // window is black where no compositor blends it.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(width);
    auto *title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->addStretch(1);
    title->addWidget(close_);
    content_->setContentsMargins(0, 0, kContentRightInset, 0);
    content_->setSpacing(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding);
    layout->setSpacing(0);
    layout->addLayout(title);
    layout->addLayout(content_);
    connect(close_, &QAbstractButton::clicked, this, &QDialog::reject);
    grounds_ = {new CardGround(this), new CardGround(this), new CardGround(this)};
    placeGrounds();
}

void AlertDialogFrame::placeGrounds()
{
    // A band across, a band down and the box whose corners touch the round
    // corners' hairline from inside: clear of the border and of the
    // antialiased edge, and over the close icon.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int corner = int(std::ceil(radius + 0.5 - (radius - 0.5) / std::sqrt(2.0)));
    grounds_[0]->setGeometry(inside.adjusted(0, radius - 1, 0, 1 - radius));
    grounds_[1]->setGeometry(inside.adjusted(radius - 1, 0, 1 - radius, 0));
    grounds_[2]->setGeometry(rect().adjusted(corner, corner, -corner, -corner));
}

void AlertDialogFrame::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeGrounds();
}

void AlertDialogFrame::open()
{
    QWidget *window = DialogOverlayCore::windowOf(parentWidget());
    if (!window) {
        QDialog::open();
        return;
    }
    if (parentWidget() != window)
        setParent(window, windowFlags());
    auto *barrier = new AlertBarrier(window, this);
    QDialog::open();
    barrier->present();
    setFocus(Qt::PopupFocusReason);
}

QLabel *AlertDialogFrame::plainTextLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

bool AlertDialogFrame::event(QEvent *event)
{
    // While it is open, the window's shortcuts wait: its keys are the
    // card's, as they were a modal window's.
    if (event->type() == QEvent::ShortcutOverride && !isWindow()) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

bool AlertDialogFrame::focusNextPrevChild(bool next)
{
    if (isWindow())
        return QDialog::focusNextPrevChild(next);
    // The focus chain runs on through the window behind the card: Tab
    // stays among the card's own controls.
    QWidget *from = focusWidget() ? focusWidget() : this;
    for (QWidget *candidate = next ? from->nextInFocusChain() : from->previousInFocusChain(); candidate != from;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        if ((candidate == this || isAncestorOf(candidate)) && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void AlertDialogFrame::paintEvent(QPaintEvent *event)
{
    // Kept as a picture, and copied part by part: a live view under the
    // barrier repaints the card's border strips many times a second, and
    // one copy of the whole card would blend all its rows through the clip.
    QPainter painter(this);
    const QColor fill = ColorSchemeExtension::surfaceColor(this);
    const QPen border(ColorSchemeExtension::outlineVariantColor(this), 1);
    for (const QRect &part : event->region()) {
        painter.setClipRect(part);
        drawCachedRoundedRect(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, fill, border);
    }
}

void AlertDialogFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AlertDialogFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyTheme();
        adjustSize();
        update();
    }
    QDialog::changeEvent(event);
}

} // namespace tavrin
