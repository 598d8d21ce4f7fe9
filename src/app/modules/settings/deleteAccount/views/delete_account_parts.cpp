/*
 * Builds the small widgets, labels and sizes that the deletion pages put together. Nothing here
 * keeps state: each widget function returns a new object, which the caller places in a layout or
 * hands to another widget. Sizes meant for the compact form are passed through `scaled` by the
 * callers, while the desktop button keeps its plain pixel height.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"

#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin::deletion {

namespace {

constexpr int kDesktopButtonHeight = 46;

} // namespace

int scaled(double points)
{
    // Rounded because layout spacings and widget heights take int; callers that subtract from the
    // result subtract from the rounded value.
    return qRound(ScreenAdapter::instance().scaledHeight(points));
}

ProfileText *pageTitle(const QString &text)
{
    ProfileText::Look look = ProfileText::body();
    look.style = [](const QWidget *context) {
        TextStyle style = TextSchemeExtension::headlineSmallTextStyle(context);
        style.fontSize = ScreenAdapter::instance().scaledFont(24);
        return style;
    };
    look.weight = 700;
    return new ProfileText(text, look);
}

ProfileText *mutedText(const QString &text, double opacity)
{
    ProfileText::Look look = ProfileText::body();
    // `opacity` is captured by value, since the look outlives this call.
    look.color = [opacity](const QWidget *context) {
        QColor color = ColorSchemeExtension::onSurfaceColor(context);
        color.setAlphaF(static_cast<float>(opacity));
        return color;
    };
    return new ProfileText(text, look);
}

ProfileText *largeValue(const QString &text, int weight, std::function<QColor(const QWidget *)> color)
{
    ProfileText::Look look = ProfileText::largeValue();
    look.weight = weight;
    // An empty function leaves the colour that the base look already has.
    if (color)
        look.color = std::move(color);
    return new ProfileText(text, look);
}

QString colonLabel(const QString &key)
{
    return keyText(key) + QStringLiteral(" :");
}

OpenAccountBtn *wideButton(const QString &label, std::function<void()> action, int height)
{
    auto *button = new OpenAccountBtn(std::move(action), label);
    if (height > 0)
        button->setFixedHeight(height);
    return button;
}

OpenAccountBtn *desktopButton(const QString &label, std::function<void()> action, int width)
{
    auto *button = new OpenAccountBtn(std::move(action), label);
    button->setFixedSize(width, kDesktopButtonHeight);
    return button;
}

QWidget *column(const QList<QWidget *> &children, int gap, QVBoxLayout **layout)
{
    auto *box = new QWidget;
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(gap);
    // addWidget makes `box` the parent of each child, so the column owns them. The list may be
    // empty: callers then fill the column through `layout`.
    for (QWidget *child : children)
        lines->addWidget(child);
    if (layout)
        *layout = lines;
    return box;
}

QWidget *atStart(QWidget *child)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(child);
    // The stretch takes the spare width, so the child is not pulled across the row.
    line->addStretch(1);
    return row;
}

} // namespace tavrin::deletion
