/*
 * Builds a dialog box from its spec and turns button presses into confirmed(), dismissed() or the
 * spec's onClose callback. The constructor creates the child widgets once through build(), then
 * restyle() gives them colours and pixel sizes. A style change runs restyle() again, so whatever
 * depends on the palette or the text scale belongs there rather than in build(). Optional parts
 * leave their pointers null, and later methods test for that before using them.
 */
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr int leadingTileSize = 34;
constexpr int leadingIconSize = 20;
// Stays the same at every text scale: the confirm button takes it as a fixed height, the cancel
// button as a style sheet minimum.
constexpr int confirmHeight = 34;
constexpr int buttonGap = 7;

// The close button: two crossed strokes in the muted colour on a box
// that lights up under the pointer.
class CloseButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() && isEnabled()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(FullDesktopPalette::selected(this));
            painter.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        QColor color = FullDesktopPalette::muted(this);
        if (!isEnabled())
            color.setAlphaF(0.4);
        paintBoxIcon(painter, QRectF(rect()), Icon::dialogFrameClose, color);
    }
};

// Written as #AARRGGBB so that a translucent colour keeps its alpha in a style sheet; the default
// name() would drop it. Opaque red gives #ffff0000.
QString sheetColour(const QColor &color) { return color.name(QColor::HexArgb); }

// The leading icon on a rounded tile of its accent.
class LeadingTile final : public QWidget {
public:
    LeadingTile(QIcon icon, QColor accent, QWidget *parent) : QWidget(parent), icon_(std::move(icon)), accent_(accent)
    {
        setFixedSize(leadingTileSize, leadingTileSize);
    }
    // Lets restyle() pass on a changed palette blue. The icon is tinted while painting, so a
    // repaint is all it takes.
    void setAccent(const QColor &accent)
    {
        accent_ = accent;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = accent_;
        fill.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), 8, 8);
        const QPixmap glyph =
            tintedIcon(icon_, QSize(leadingIconSize, leadingIconSize), accent_, devicePixelRatioF());
        // Centres the glyph: (34 - 20) / 2 leaves 7 px on each side.
        const QPoint at((width() - leadingIconSize) / 2, (height() - leadingIconSize) / 2);
        painter.drawPixmap(at, glyph);
    }

private:
    QIcon icon_;
    QColor accent_;
};

} // namespace

FullDesktopDialogFrame::FullDesktopDialogFrame(FullDesktopDialogSpec spec, QWidget *parent)
    : QWidget(parent), spec_(std::move(spec))
{
    // A default name, which FullDesktopDialog::buildFrame replaces when it has a key. build() must
    // come before restyle(), which uses title_ and close_ without a null check.
    setObjectName(QStringLiteral("fullDesktopDialogFrame"));
    build();
    restyle();
}

QColor FullDesktopDialogFrame::confirmColorFor(const std::optional<QColor> &requested, const QWidget *context)
{
    // Comparing rgba() looks at the colour values alone; QColor's own == would also tell an HSV
    // blue from the same RGB blue.
    if (!requested || requested->rgba() == FullDesktopPalette::blue(context).rgba())
        return QColor::fromRgba(confirmGreen);
    return *requested;
}

QColor FullDesktopDialogFrame::confirmTextColorFor(const QColor &background)
{
    return background.rgba() == confirmGreen ? QColor::fromRgba(confirmGreenText) : QColor(Qt::white);
}

QAbstractButton *FullDesktopDialogFrame::closeButton() const { return close_; }
QAbstractButton *FullDesktopDialogFrame::cancelButton() const { return cancel_; }
QAbstractButton *FullDesktopDialogFrame::confirmButton() const { return confirm_; }

void FullDesktopDialogFrame::build()
{
    const bool compact = spec_.compact;
    setMinimumWidth(int(FullDesktopDialogSpec::minimumWidth));
    auto *column = new QVBoxLayout(this);
    const int padding = compact ? 14 : 18;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    column->addWidget(buildTitleRow());
    if (spec_.subtitle) {
        column->addSpacing(4);
        subtitle_ = new QLabel(fullDesktopText(*spec_.subtitle), this);
        subtitle_->setObjectName(QStringLiteral("dialogSubtitle"));
        subtitle_->setWordWrap(true);
        subtitle_->setTextFormat(Qt::PlainText);
        column->addWidget(subtitle_);
    }
    // Both gaps stay when there is no body, so title and buttons are then 14 + 16 = 30 px apart,
    // or 10 + 12 = 22 px when compact.
    column->addSpacing(compact ? 10 : 14);
    if (spec_.body) {
        if (spec_.scrollBody) {
            scroll_ = new QScrollArea(this);
            scroll_->setObjectName(QStringLiteral("dialogBodyScroll"));
            scroll_->setFrameShape(QFrame::NoFrame);
            scroll_->setWidgetResizable(true);
            scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The scroll area takes ownership of the body. As it is resizable with no horizontal
            // bar, the body follows the width and scrolls only vertically.
            scroll_->setWidget(spec_.body);
            // A first bound for a window height not yet known; setWindowHeight() replaces it when
            // the route places the frame.
            scroll_->setMaximumHeight(FullDesktopDialogSpec::scrollBodyMaxHeight(0, compact));
            column->addWidget(scroll_);
        } else {
            // The frame owns the body from here on, so building another frame from the same spec
            // would move the body out of this one.
            spec_.body->setParent(this);
            column->addWidget(spec_.body);
        }
    }
    column->addSpacing(compact ? 12 : 16);
    column->addWidget(buildButtonRow());
}

QWidget *FullDesktopDialogFrame::buildTitleRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (spec_.leading) {
        leadingTile_ = new LeadingTile(*spec_.leading, spec_.accentColor.value_or(FullDesktopPalette::blue(this)), row);
        layout->addWidget(leadingTile_);
        layout->addSpacing(10);
    }
    title_ = new WrappedTextLabel(fullDesktopText(spec_.title), row);
    title_->setObjectName(QStringLiteral("dialogTitle"));
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    // The stretch gives the title all spare width and pushes the close button to the right edge,
    // where AlignTop keeps it level with the first line of a wrapped title.
    layout->addWidget(title_, 1);
    close_ = new CloseButton(row);
    close_->setObjectName(QStringLiteral("dialogClose"));
    close_->setToolTip(fullDesktopText(QStringLiteral("关闭")));
    close_->setAutoRaise(true);
    const int side = spec_.compact ? 24 : 28;
    close_->setFixedSize(side, side);
    close_->setEnabled(spec_.closeEnabled);
    connect(close_, &QToolButton::clicked, this, &FullDesktopDialogFrame::pressDismiss);
    layout->addWidget(close_, 0, Qt::AlignTop);
    return row;
}

QWidget *FullDesktopDialogFrame::buildButtonRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("dialogButtonRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(buttonGap);
    layout->addStretch(1);
    // Given actions replace the whole row: extraActions and both labels are ignored, and cancel_
    // and confirm_ stay null, which turns pressConfirm() into a no-op.
    if (spec_.actions) {
        for (QWidget *action : *spec_.actions)
            layout->addWidget(action);
        return row;
    }
    for (QWidget *action : spec_.extraActions)
        layout->addWidget(action);
    if (spec_.cancelLabel) {
        cancel_ = new QPushButton(fullDesktopText(*spec_.cancelLabel), row);
        cancel_->setObjectName(QStringLiteral("dialogCancel"));
        cancel_->setFlat(true);
        cancel_->setCursor(Qt::PointingHandCursor);
        connect(cancel_, &QPushButton::clicked, this, &FullDesktopDialogFrame::pressDismiss);
        layout->addWidget(cancel_);
    }
    confirm_ = new QPushButton(fullDesktopText(spec_.confirmLabel), row);
    // A given key replaces the default name, so a lookup by "dialogConfirm" then finds nothing.
    confirm_->setObjectName(spec_.confirmButtonKey.isEmpty() ? QStringLiteral("dialogConfirm") : spec_.confirmButtonKey);
    confirm_->setFixedHeight(confirmHeight);
    confirm_->setCursor(Qt::PointingHandCursor);
    confirm_->setEnabled(spec_.confirmEnabled);
    connect(confirm_, &QPushButton::clicked, this, &FullDesktopDialogFrame::pressConfirm);
    layout->addWidget(confirm_);
    return row;
}

void FullDesktopDialogFrame::setWindowHeight(int height)
{
    if (scroll_)
        scroll_->setMaximumHeight(FullDesktopDialogSpec::scrollBodyMaxHeight(height, spec_.compact));
}

// Public, so it can run without a click and has to check the button's state itself. canConfirm is
// asked afresh on each press, and only when the button is enabled; a refusal leaves the dialog
// open and the button enabled.
void FullDesktopDialogFrame::pressConfirm()
{
    if (!confirm_ || !confirm_->isEnabled())
        return;
    if (spec_.canConfirm && !spec_.canConfirm())
        return;
    emit confirmed();
}

// onClose takes the place of the signal. The route listens for dismissed(), so it stays open
// unless the callback ends it. closeEnabled disables only the close button; cancel still gets
// here.
void FullDesktopDialogFrame::pressDismiss()
{
    if (spec_.onClose) {
        spec_.onClose();
        return;
    }
    emit dismissed();
}

// Sets style sheets on the children and not on the frame itself: one on the frame would send it a
// StyleChange, and changeEvent() would call straight back into this method.
void FullDesktopDialogFrame::restyle()
{
    const bool compact = spec_.compact;
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    // The frame's own text sizes follow the text scale it shows at.
    const double scale = textScaleOf(this);
    // At scale 1.25 a size of 15 becomes 18.75 and rounds to 19. The floor of 1 matters because
    // QFont rejects a pixel size of zero.
    const auto scaled = [scale](int pixels) { return std::max(1, int(std::lround(pixels * scale))); };
    // Larger text wants a wider frame; its window still bounds it.
    setMaximumWidth(int(spec_.maxWidth * std::max(1.0, scale)));
    // The width bound above never shrinks with the text: a maxWidth of 680 becomes 850 at scale
    // 1.25 but stays 680 at 0.8.
    QFont titleFont = font();
    titleFont.setPixelSize(scaled(compact ? 13 : 15));
    titleFont.setWeight(QFont::Bold);
    title_->setFont(titleFont);
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(sheetColour(text)));
    if (subtitle_) {
        QFont subtitleFont = font();
        subtitleFont.setPixelSize(scaled(11));
        subtitle_->setFont(subtitleFont);
        subtitle_->setStyleSheet(QStringLiteral("color: %1; line-height: 140%;").arg(sheetColour(muted)));
    }
    // The cast holds because buildTitleRow() stores nothing but a LeadingTile here; the header has
    // a plain QWidget pointer since the type is local to this file.
    if (auto *tile = static_cast<LeadingTile *>(leadingTile_))
        tile->setAccent(spec_.accentColor.value_or(FullDesktopPalette::blue(this)));
    close_->update();
    if (cancel_) {
        // Each arg() fills the lowest marker still left, so the calls follow the marker numbers
        // and not their places in the text, where %4 stands before %3.
        cancel_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                              " padding: 0 12px; min-height: %2px; font-size: %4px; font-weight: 600; }"
                                              " QPushButton:hover { color: %3; }")
                                   .arg(sheetColour(muted))
                                   .arg(confirmHeight)
                                   .arg(sheetColour(text))
                                   .arg(scaled(11)));
    }
    if (confirm_) {
        // Worked out again each time, because a requested colour counts as the default only while
        // it equals the palette's current blue.
        const QColor background = confirmColorFor(spec_.confirmColor, this);
        confirm_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                               " padding: 0 16px; min-height: %6px; font-size: %5px; font-weight: 600; }"
                                               " QPushButton:disabled { color: %3; background: %4; }")
                                    .arg(sheetColour(confirmTextColorFor(background)), sheetColour(background),
                                         sheetColour(muted), sheetColour(FullDesktopPalette::line(this)))
                                    .arg(scaled(11))
                                    .arg(confirmHeight));
    }
    if (scroll_) {
        scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    }
    update();
}

void FullDesktopDialogFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void FullDesktopDialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration decoration;
    decoration.color = FullDesktopPalette::raised(this);
    // The route passes the same radii, 6 and 11, to its shadow; change them together or the
    // shadow's corners stop matching the box.
    decoration.radius = spec_.compact ? 6 : 11;
    decoration.borderColor = FullDesktopPalette::line(this);
    decoration.borderWidth = 1;
    painter.setPen(Qt::NoPen);
    // For a 420 px wide frame the box runs from 0.5 to 419.5, so a 1 px line centred on its edge
    // fills whole pixels.
    decoration.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tavrin
