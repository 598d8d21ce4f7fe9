/*
 * Builds a popup whose slider, percentage and preview label all reflect one text size setting.
 * Slider moves go into that setting, and its scale subscription brings the result back to the
 * widgets, so the restore button and outside changes take the same way as a drag. Created without
 * actions, the popup also follows the stored scale; created with any action, it is cut off from
 * the stored settings. Every change of scale ends in a restyle and, when the popup is open, a
 * resize that keeps its lower edge in place.
 */
#include "app/modules/home/widgets/bars/display_settings_popup.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/desktop/desktop_display_settings.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString sheetColour(const QColor &color) { return color.name(QColor::HexArgb); }

// Previewing needs the context widget, so it is guarded against that widget's destruction; storing
// does not use the widget and works without it. The store is a detached coroutine, so the caller
// does not wait for it.
TextSizeSetting::Actions defaultActions(QWidget *context)
{
    QPointer<QWidget> guarded(context);
    return {
        .preview =
            [guarded](double scale) {
                if (guarded)
                    previewTextScale(*guarded, scale);
            },
        .store = [](double scale) { startDetached(DesktopDisplaySettings::setTextScale(scale), QStringLiteral("store text scale")); },
    };
}

} // namespace

// followsSettings_ is declared before setting_ in the class and so is initialised first: both of
// setting_'s arguments depend on it, and it reads the actions before they are moved away. One
// given action is enough to switch following off.
DisplaySettingsPopup::DisplaySettingsPopup(QWidget *context, TextSizeSetting::Actions actions)
    : QFrame(context, Qt::Popup | Qt::FramelessWindowHint),
      followsSettings_(!actions.preview && !actions.store),
      setting_(followsSettings_ ? DesktopDisplaySettings::textScale()() : DesktopDisplaySettings::defaultTextScale,
               followsSettings_ ? defaultActions(context) : std::move(actions))
{
    setObjectName(QStringLiteral("displaySettingsPopup"));
    // Closing deletes the popup, so it must be created with new, and a pointer to it must not be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(panelWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 18);
    column->setSpacing(14);

    auto *header = new QHBoxLayout;
    title_ = new QLabel(fullDesktopText(QStringLiteral("显示设置")), this);
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("displaySettingsClose"));
    close_->setText(QStringLiteral("\u2715"));
    close_->setToolTip(fullDesktopText(QStringLiteral("关闭")));
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QToolButton::clicked, this, &QWidget::close);
    header->addWidget(title_, 1);
    header->addWidget(close_);
    column->addLayout(header);

    auto *sizeRow = new QHBoxLayout;
    sizeLabel_ = new QLabel(fullDesktopText(QStringLiteral("文字大小")), this);
    percent_ = new QLabel(this);
    percent_->setObjectName(QStringLiteral("displaySettingsPercent"));
    sizeRow->addWidget(sizeLabel_, 1);
    sizeRow->addWidget(percent_);
    column->addLayout(sizeRow);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("displaySettingsSlider"));
    // The range is set before valueChanged is connected, so a value adjusted to fit it is not
    // taken for a choice of the user.
    slider_->setRange(TextSizeSetting::minimumPosition, TextSizeSetting::maximumPosition);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::NoTicks);
    // A drag previews; its release, or a key or click step, stores.
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        // While the handle is held the value only goes to drag; a key or groove click changes the
        // value with the handle up and goes to release directly.
        if (slider_->isSliderDown())
            setting_.drag(position);
        else
            setting_.release(position);
    });
    // Letting go of the handle need not change the value, so valueChanged alone would miss the end
    // of a drag.
    connect(slider_, &QSlider::sliderReleased, this, [this] { setting_.release(slider_->value()); });
    column->addWidget(slider_);

    preview_ = new QLabel(fullDesktopText(QStringLiteral("文字大小预览：账户资产与行情信息")), this);
    preview_->setObjectName(QStringLiteral("displaySettingsPreview"));
    preview_->setWordWrap(true);
    preview_->setMinimumHeight(56);
    column->addWidget(preview_);

    auto *buttons = new QHBoxLayout;
    restore_ = new QPushButton(fullDesktopText(QStringLiteral("恢复默认")), this);
    restore_->setObjectName(QStringLiteral("displaySettingsRestore"));
    restore_->setCursor(Qt::PointingHandCursor);
    connect(restore_, &QPushButton::clicked, this, [this] { setting_.restoreDefault(); });
    done_ = new QPushButton(fullDesktopText(QStringLiteral("完成")), this);
    done_->setObjectName(QStringLiteral("displaySettingsDone"));
    done_->setCursor(Qt::PointingHandCursor);
    connect(done_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(restore_);
    buttons->addStretch(1);
    buttons->addWidget(done_);
    column->addLayout(buttons);

    // Subscribed only after the slider and labels exist, because showScale uses them.
    scaleWatch_ = setting_.scale().subscribe([this](const double &) { showScale(); });
    if (followsSettings_)
        storedWatch_ =
            DesktopDisplaySettings::textScale().subscribe([this](const double &scale) { setting_.follow(scale); });
    // The popup is still hidden here, so this fills in the starting values without touching the
    // geometry.
    showScale();
    restyle();
}

// The popup owns itself: it is deleted on close, and the returned pointer is valid only until
// then.
DisplaySettingsPopup *DisplaySettingsPopup::showFor(QWidget *anchor)
{
    auto *popup = new DisplaySettingsPopup(anchor);
    // The size must be settled first, since the position is computed from width and height.
    popup->adjustSize();
    const QPoint topRight = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    // Right edges line up with an 8 px gap above the anchor. With the anchor's top right at (1000,
    // 700) and a popup of 360 x 240, it moves to (640, 452).
    popup->move(topRight.x() - popup->width(), topRight.y() - popup->height() - 8);
    popup->show();
    return popup;
}

void DisplaySettingsPopup::showScale()
{
    percent_->setText(TextSizeSetting::percentText(setting_.scale()()));
    // During a drag the handle belongs to the pointer, so it is not moved. Otherwise the signals
    // are blocked, or setting the value would run the valueChanged handler and release the
    // position again.
    if (!slider_->isSliderDown()) {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(setting_.position());
    }
    // The new font size has to be applied before the height is measured below.
    restyle();
    // The preview's text grows with the chosen size: the open popup grows
    // with it, upwards, its lower edge staying over the anchor.
    if (isVisible()) {
        const int bottom = geometry().bottom();
        // Drops the layout's cached sizes, which may still be those of the previous font size.
        layout()->invalidate();
        const int forWidth = heightForWidth(width());
        // The word-wrapped preview can make the height depend on the width; heightForWidth gives
        // -1 when it does not, and the size hint is used then.
        const int wanted = forWidth > 0 ? forWidth : sizeHint().height();
        // QRect's bottom is y + height - 1, hence the + 1: with bottom 691 and a wanted height of
        // 260 the top becomes 432, and the bottom is 691 again.
        setGeometry(x(), bottom - wanted + 1, width(), wanted);
    }
}

// Recomputes every colour and font size from the current palette and scale, so it can be run again
// at any time.
void DisplaySettingsPopup::restyle()
{
    // The popup's own texts use the scale of its parent, not the chosen one; the preview label
    // below is the exception.
    const double scale = textScaleOf(parentWidget());
    // Rounds to whole pixels for the style sheets: at scale 1.2, px(13) is 15.6 and becomes 16.
    const auto px = [scale](int size) { return qRound(size * scale); };
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor line = FullDesktopPalette::line(this);
    const QColor green(FullDesktopDialogFrame::confirmGreen);
    const QString frame =
        QStringLiteral("QFrame#displaySettingsPopup { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(sheetColour(FullDesktopPalette::panel(this)), sheetColour(line));
    // Setting a style sheet restyles the widget and its children and can send change events, so an
    // unchanged one is not set again.
    if (styleSheet() != frame)
        setStyleSheet(frame);
    title_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;").arg(sheetColour(text)).arg(px(15)));
    close_->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; font-size: %2px; }"
                                         " QToolButton:hover { color: %3; }")
                              .arg(sheetColour(muted))
                              .arg(px(14))
                              .arg(sheetColour(text)));
    sizeLabel_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(sheetColour(text)).arg(px(13)));
    percent_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
                                .arg(sheetColour(FullDesktopPalette::blue(this)))
                                .arg(px(13)));
    // The preview shows the chosen size itself.
    preview_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 6px;"
                                           " padding: 10px 12px; font-size: %4px; }")
                                .arg(sheetColour(text), sheetColour(FullDesktopPalette::canvas(this)), sheetColour(line))
                                .arg(qRound(13 * setting_.scale()())));
    restore_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 6px 8px;"
                                           " font-size: %2px; } QPushButton:hover { color: %3; }")
                                .arg(sheetColour(muted))
                                .arg(px(13))
                                .arg(sheetColour(text)));
    done_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                        " padding: 7px 22px; font-size: %3px; font-weight: 700; }")
                             .arg(sheetColour(QColor(FullDesktopDialogFrame::confirmGreenText)), sheetColour(green))
                             .arg(px(13)));
}

void DisplaySettingsPopup::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

} // namespace tavrin
