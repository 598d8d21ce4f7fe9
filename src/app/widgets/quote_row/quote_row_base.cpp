#include "app/widgets/quote_row/quote_row_base.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QMouseEvent>
#include <QToolButton>

namespace tavrin {

namespace {

class QuoteRowStarButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

QuoteRowBase::QuoteRowBase(QSize starSize, QWidget *parent) : QWidget(parent), star_(new QuoteRowStarButton(this))
{
    star_->setAutoRaise(true);
    star_->setFixedSize(starSize);
    // Nor is it sent a paint: each frame of a row's flash would otherwise
    // hand the button a paint of its own, with Qt's clipping and region
    // work for a widget that draws nothing.
    star_->setUpdatesEnabled(false);
    connect(star_, &QToolButton::clicked, this, [this] { toggleFavorite(); });
}

void QuoteRowBase::showFavorite(bool favorite)
{
    // Called with every quote: a tooltip set again would announce a change
    // each time.
    const QString tip = fullDesktopText(favorite ? QStringLiteral("取消收藏") : QStringLiteral("收藏"));
    if (star_->toolTip() != tip)
        star_->setToolTip(tip);
}

void QuoteRowBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        openMenu(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

void QuoteRowBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
    QWidget::mouseReleaseEvent(event);
}

void runRowMenuAction(QStringView value, RowMenuActions actions)
{
    for (const auto &[name, action] : actions) {
        if (name == value) {
            if (action && *action)
                (*action)();
            return;
        }
    }
}

} // namespace tavrin
