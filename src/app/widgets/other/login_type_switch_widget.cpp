/*
 * Creates one fixed-size segment per entry of loginTypes() and colours them from the flags in
 * settings_. Control goes in a circle: a click reports its index through onPressed, and the look
 * changes only once setSelected hands back new flags. applyTheme sets texts, fonts and colours
 * together, so the constructor, a new selection and a style, palette or language change all go
 * through it. Segment, login type and flag are matched by index alone.
 */
#include "app/widgets/other/login_type_switch_widget.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/other/segment_button.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

namespace tavrin {

LoginTypeSwitchWidget::LoginTypeSwitchWidget(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The minimum wins over a smaller request: no value gives max(78, 68) = 78, while 50 gives 68.
    // The height comes out as max(30, 34) = 34.
    const int width = std::max(settings_.segmentWidth.value_or(defaultSegmentWidth), minimumSegment.width());
    const int height = std::max(segmentHeight, minimumSegment.height());
    for (int index = 0; index < loginTypes().size(); ++index) {
        auto *segment = new SegmentButton(this);
        segment->setPreferredSize({width, height});
        segment->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(segment, &QAbstractButton::clicked, this, [this, index] {
            if (settings_.onPressed)
                settings_.onPressed(index);
        });
        segments_.append(segment);
        row->addWidget(segment);
    }
    // Given more room, the segments stay together at the start.
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTheme();
}

void LoginTypeSwitchWidget::setSelected(const QList<bool> &isSelected)
{
    settings_.isSelected = isSelected;
    applyTheme();
}

void LoginTypeSwitchWidget::applyTheme()
{
    TextStyle style = TextSchemeExtension::bodyMediumTextStyle(this);
    style.fontSize = 13;
    style.fontWeight = 500;
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor onPrimary = ColorSchemeExtension::onPrimaryColor(this);
    for (int index = 0; index < segments_.size(); ++index) {
        SegmentButton *segment = segments_.at(index);
        // The label is looked up by key on every call, which is how a language change reaches the
        // segments.
        segment->setText(keyText(loginTypeLabelKey(loginTypes().at(index))));
        segment->setTextStyle(style);
        // A list shorter than the segments is allowed: a missing flag counts as not selected.
        // Nothing enforces a single choice, so several true flags fill several segments.
        const bool selected = settings_.isSelected.value(index, false);
        if (selected)
            segment->setLook(primary, primary, onPrimary);
        else
            segment->setLook(QColor(), QColor(), primary);
    }
}

void LoginTypeSwitchWidget::changeEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::StyleChange || type == QEvent::PaletteChange || type == QEvent::LanguageChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
