/*
 * Keeps the button's state, texts, colour and form in members and writes them to the tool button
 * through apply(). setState and setNarrow both return early when nothing changes, so callers can
 * repeat them freely. formWidth measures either form without switching to it, which lets a layout
 * choose the form before calling setNarrow.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_follow_button.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"

#include <QStyleOptionToolButton>

namespace tavrin {

namespace {

// Serves as both the button's icon size and the size the glyph is drawn at, so the two match.
constexpr int kFollowGlyphSize = 14;

} // namespace

QuantLiveChartFollowButton::QuantLiveChartFollowButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("quant-live-chart-follow"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setIconSize(QSize(kFollowGlyphSize, kFollowGlyphSize));
}

void QuantLiveChartFollowButton::setState(bool following, const QString &text, const QString &action, const QColor &ink)
{
    if (following == following_ && text == text_ && action == action_ && ink == ink_)
        return;
    following_ = following;
    text_ = text;
    action_ = action;
    ink_ = ink;
    // The sheet colours the text only; the glyph gets the same ink when apply() makes the icon, so
    // a change of colour needs both steps.
    changeStyleSheet(*this, QStringLiteral("QToolButton { color: %1; border: none; font-size: 11px; font-weight: 600; }")
                                .arg(monitorCss(ink)));
    apply();
}

void QuantLiveChartFollowButton::setNarrow(bool narrow)
{
    if (narrow == narrow_)
        return;
    narrow_ = narrow;
    apply();
}

void QuantLiveChartFollowButton::apply()
{
    // The text is set in the narrow form too, where it is not drawn.
    setText(text_);
    setAccessibleName(text_);
    if (narrow_) {
        setIcon(sharpBoxIcon(following_ ? Icon::replayPause : Icon::replayPlay, ink_, kFollowGlyphSize));
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        // With no text visible, the tooltip carries it on a first line above the action; the text
        // form needs the action alone.
        setToolTip(text_ + u'\n' + action_);
    } else {
        setIcon({});
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setToolTip(action_);
    }
}

int QuantLiveChartFollowButton::formWidth(bool narrow) const
{
    // As the button measures itself in that form.
    ensurePolished();
    // The option starts from the button's present state, so the style is overridden with the form
    // asked for, and the icon is cleared for the text form.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.toolButtonStyle = narrow ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly;
    QSize size;
    if (narrow) {
        size = option.iconSize;
    } else {
        option.icon = {};
        const QFontMetrics metrics = fontMetrics();
        size = metrics.size(Qt::TextShowMnemonic, text_);
        // Two spaces' width is added to the text before the style adds its own margins: a text of
        // 48 with a space of 3 goes in as 54.
        size.setWidth(size.width() + metrics.horizontalAdvance(u' ') * 2);
    }
    option.rect.setSize(size);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, size, this).width();
}

} // namespace tavrin
