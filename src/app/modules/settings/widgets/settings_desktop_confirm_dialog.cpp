/*
 * Builds a frameless modal card, styles it from the theme and keeps it centred over its owner's
 * window. The constructor lays out the parts, then applyTheme() sets fonts and colours and
 * fitToWindow() measures the result; changeEvent() repeats that order on a style change. An event
 * filter on the owner's window runs fitToWindow() again when that window moves or resizes. The
 * buttons run the actions from the settings, and nothing here closes the dialog when they do.
 */
#include "app/modules/settings/widgets/settings_desktop_confirm_dialog.h"

#include "app/modules/settings/widgets/settings_dialog_button.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr QMargins kPadding(26, 26, 26, 24);
constexpr int kIconBoxSide = 52;
constexpr int kIconSide = 26;
constexpr int kButtonGap = 12;
constexpr double kRadius = 18;
constexpr double kIconFill = 0.12;

} // namespace

SettingsDesktopConfirmDialog::SettingsDesktopConfirmDialog(Settings settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      icon_(new SettingsIconBox(settings.icon, kIconBoxSide, kIconSide, this)),
      title_(settingsText(settings.title, this)), message_(settingsText(settings.message, this)),
      cancel_(new SettingsDialogButton(SettingsDialogButton::Kind::outlined, settings.cancelLabel, cancelMinimum,
                                       std::move(settings.onCancel), this)),
      confirm_(new SettingsDialogButton(SettingsDialogButton::Kind::filledError, settings.confirmLabel,
                                        confirmMinimum, std::move(settings.onConfirm), this))
{
    setModal(true);
    // The card has rounded corners, so the window behind it must be see-through; otherwise the
    // area outside the radius would show as a filled rectangle.
    setAttribute(Qt::WA_TranslucentBackground);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(kButtonGap);
    // The stretch takes the spare width and pushes both buttons to the end of the row.
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding);
    column->setSpacing(0);
    column->addWidget(icon_, 0, Qt::AlignLeft);
    column->addSpacing(18);
    column->addWidget(title_);
    column->addSpacing(8);
    column->addWidget(message_);
    column->addSpacing(26);
    column->addLayout(buttons);
    // The parent may be a nested widget, so the filter goes on its top-level window, the one whose
    // geometry fitToWindow() reads.
    if (parent)
        parent->window()->installEventFilter(this);
    applyTheme();
    fitToWindow();
}

int SettingsDesktopConfirmDialog::widthFor(int windowWidth)
{
    // A window 1200 wide leaves 1144, cut to 520; one 500 wide gives 444; one 40 wide leaves -16,
    // raised to 0.
    return std::clamp(windowWidth - 2 * windowMargin, 0, maxWidth);
}

void SettingsDesktopConfirmDialog::fitToWindow()
{
    // The dialog is a top-level window placed in global coordinates, so the owner's area is mapped
    // to them. Without a parent the primary screen's available area is used.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner)
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no usable area the current size and place are kept.
    if (area.isEmpty())
        return;
    const int width = widthFor(area.width());
    // As high as the content at that width, within the window's margins.
    const int content = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    // In a window 800 high the limit is 744: content of 300 keeps its height and starts 250 below
    // the window's top.
    const int height = std::min(content, std::max(0, area.height() - 2 * windowMargin));
    setFixedSize(width, height);
    move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
}

void SettingsDesktopConfirmDialog::applyTheme()
{
    const QColor error = ColorSchemeExtension::errorColor(this);
    QColor fill = error;
    fill.setAlphaF(kIconFill);
    icon_->setColors(error, fill);
    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    title.fontWeight = 800;
    title.fontSize = 20;
    styleSettingsText(*title_, title, ColorSchemeExtension::onSurfaceColor(this));
    TextStyle message = TextSchemeExtension::bodyMediumTextStyle(this);
    message.fontSize = 14;
    styleSettingsText(*message_, message, ColorSchemeExtension::onSurfaceVariantColor(this));
    update();
}

void SettingsDesktopConfirmDialog::paintEvent(QPaintEvent *)
{
    BoxDecoration card;
    card.color = FullDesktopPalette::raised(this);
    card.borderColor = FullDesktopPalette::line(this);
    card.borderWidth = 1;
    card.radius = kRadius;
    QPainter painter(this);
    card.paint(painter, QRectF(rect()));
}

void SettingsDesktopConfirmDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        applyTheme();
        // The new fonts can change how the message wraps, so the card is measured only after they
        // are set.
        fitToWindow();
    }
    QDialog::changeEvent(event);
}

void SettingsDesktopConfirmDialog::showEvent(QShowEvent *event)
{
    fitToWindow();
    QDialog::showEvent(event);
}

bool SettingsDesktopConfirmDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        fitToWindow();
    return QDialog::eventFilter(watched, event);
}

} // namespace tavrin
