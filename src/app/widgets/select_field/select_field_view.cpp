/*
 * Draws the pill button and runs the life of the menu, leaving the open state and the choices to
 * the subclass. Opening builds a menu from the subclass's labels, places it, reports the toggle
 * and shows it. A choice or a dismissal first drops the menu and then tells the subclass, which
 * answers through showState with the label and arrow to draw. The menu is held by a guarded
 * pointer, as it may belong to a host and be destroyed with it.
 */
#include "app/widgets/select_field/select_field_view.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/select_field/select_menu.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

constexpr int kArrowSize = 20;
constexpr int kArrowGap = 4;

int scaledX(double design) { return int(std::lround(ScreenAdapter::instance().scaledWidth(design))); }
int scaledY(double design) { return int(std::lround(ScreenAdapter::instance().scaledHeight(design))); }

// The pill with the shown label and the arrow.
class SelectButton : public QAbstractButton {
public:
    explicit SelectButton(QWidget *parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // Layouts neither stretch nor squeeze the pill, so its width follows the label through
        // sizeHint.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setOpen(bool open)
    {
        open_ = open;
        update();
    }
    bool open() const { return open_; }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(labelFont());
        // This must add up the same parts that paintEvent takes off again. At scale 1, a label 50
        // wide and at most 20 high gives 32 + 50 + 4 + 20 = 106 by 40.
        return {2 * scaledX(16) + metrics.horizontalAdvance(text()) + kArrowGap + kArrowSize,
                2 * scaledY(10) + std::max(metrics.height(), kArrowSize)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        // Half the height gives fully round ends, up to a radius of 100.
        const double radius = std::min(100.0, height() / 2.0);
        pill.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(pill, ColorSchemeExtension::onSurfaceContainerHigh(this));
        const QColor ink = ColorSchemeExtension::onSurfaceColor(this);
        const QRect inner = rect().adjusted(scaledX(16), scaledY(10), -scaledX(16), -scaledY(10));
        painter.setFont(labelFont());
        painter.setPen(ink);
        painter.drawText(inner.adjusted(0, 0, -(kArrowGap + kArrowSize), 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        // QRect::right() is the last pixel inside, hence the + 1: in a pill 106 wide at scale 1
        // the arrow covers 70 to 90, leaving 16 on its right.
        paintBoxIcon(painter,
                     QRectF(inner.right() + 1 - kArrowSize, inner.center().y() - kArrowSize / 2.0 + 0.5, kArrowSize,
                            kArrowSize),
                     open_ ? Icon::fieldArrowUp : Icon::fieldArrowDown, ink);
    }

private:
    QFont labelFont() const { return TextSchemeExtension::bodyMediumTextStyle(this).toFont(); }

    bool open_ = false;
};

} // namespace

SelectFieldView::SelectFieldView(const QString &title, QWidget *parent)
    : QWidget(parent), title_(new QLabel(title, this)), button_(new SelectButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    title_->setTextFormat(Qt::PlainText);
    row->addWidget(title_);
    row->addStretch(1);
    row->addWidget(button_);
    connect(button_, &QAbstractButton::clicked, this, [this] { openMenu(); });
    applyTheme();
}

SelectFieldView::~SelectFieldView()
{
    // The menu is disconnected before it is deleted, so nothing it emits on the way out can call
    // the virtual handlers, whose overrides are already gone at this point.
    if (menu_) {
        menu_->disconnect(this);
        delete menu_;
    }
}

SelectMenu *SelectFieldView::menu() const { return menu_; }

QString SelectFieldView::buttonLabel() const { return button_->text(); }

// The cast holds because the constructor puts nothing but a SelectButton in this member.
bool SelectFieldView::arrowUp() const { return static_cast<SelectButton *>(button_)->open(); }

void SelectFieldView::openMenu(QWidget *host)
{
    // A second call while the menu is open does nothing; otherwise menuToggled would flip the
    // state back to closed.
    if (menu_)
        return;
    menu_ = new SelectMenu(menuLabels(), host);
    // The point is measured from the button's top left corner. For a host it goes through their
    // common window, so the button must be in the same window as the host: a button at (200, 100)
    // and a host at (20, 30) give (180, 114) with an offset of 44.
    const QPoint below(0, scaledY(menuOffset));
    const QPoint at = host ? button_->mapTo(host->window(), below) - host->mapTo(host->window(), QPoint())
                           : button_->mapToGlobal(below);
    // Right edges are lined up by shifting the menu by the difference in width: a 106-wide button
    // and a 160-wide menu move it 54 to the left.
    const QSize size = menu_->sizeHint();
    // The menu ends where the button ends.
    menu_->setGeometry(QRect(at + QPoint(button_->width() - size.width(), 0), size));
    // There is no menuToggled here, because SelectField's state closes itself when a choice is
    // made, and a second toggle would show it as open again. The menu is dropped first, so an
    // owner's callback already finds none open.
    connect(menu_, &SelectMenu::chosen, this, [this](int index) {
        closeMenu();
        menuChose(index);
    });
    connect(menu_, &SelectMenu::dismissed, this, [this] {
        closeMenu();
        menuToggled();
    });
    // The subclass switches to open before the menu appears, which turns the arrow up.
    menuToggled();
    menu_->show();
    menu_->raise();
    menu_->setFocus();
}

void SelectFieldView::closeMenu()
{
    // Deleted later: it is still inside its own event handler.
    menu_->deleteLater();
    // Cleared at once, so the menu counts as closed and can be opened anew before the old one is
    // really deleted.
    menu_ = nullptr;
}

void SelectFieldView::showState(const QString &label, bool open)
{
    button_->setText(label);
    static_cast<SelectButton *>(button_)->setOpen(open);
    button_->updateGeometry();
}

void SelectFieldView::applyTheme()
{
    applyTextStyle(*title_, TextSchemeExtension::bodyLargeTextStyle(this));
    // The button reads font and colours from the theme whenever it measures or paints itself, so
    // it needs only a new layout and a repaint.
    button_->updateGeometry();
    button_->update();
}

void SelectFieldView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
