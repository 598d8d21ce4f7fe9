/*
 * Builds the plain containers that settings pages are put together from. settingsCompactForm
 * stacks an app bar over a SettingsScrollArea whose content comes from settingsColumn, and Qt
 * parentage then owns the tree. The two widget classes follow the theme in different ways: one
 * asks for its decoration at paint time, the other reacts to a style change event.
 */
#include "app/modules/settings/centre/views/settings_page_parts.h"

#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"

#include "app/widgets/desktop_kit/box_decoration.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

QString settingsKey(const char *key)
{
    return keyText(QString::fromLatin1(key));
}

void settingsGoBack()
{
    if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
        navigation->back();
}

QWidget *settingsColumn(const QList<QWidget *> &parts, int spacing, QMargins margins, bool stretch)
{
    // No parent is set here, so the caller must place the box in a tree or delete it; addWidget
    // makes it the parent of the parts.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    for (QWidget *part : parts)
        layout->addWidget(part);
    if (stretch)
        layout->addStretch(1);
    return box;
}

QWidget *settingsCompactForm(QWidget *parent, QWidget *appBar, const QList<QWidget *> &blocks)
{
    auto *form = new QWidget(parent);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar->setParent(form);
    layout->addWidget(appBar);
    constexpr int edge = 16;
    QWidget *content = settingsColumn(blocks, edge, QMargins(edge, edge, edge, edge), true);
    layout->addWidget(new SettingsScrollArea(content, form), 1);
    return form;
}

SettingsDecoratedBox::SettingsDecoratedBox(Decoration decoration, QWidget *parent)
    : QWidget(parent), decoration_(std::move(decoration))
{
}

void SettingsDecoratedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BoxDecoration box = decoration_(*this);
    // Half the border is taken off each side so that a stroke centred on the edge is not clipped:
    // a border of 2 in a box 100 wide gives a rectangle from 1 to 99.
    box.paint(painter, QRectF(rect()).adjusted(box.borderWidth / 2, box.borderWidth / 2, -box.borderWidth / 2,
                                               -box.borderWidth / 2));
}

void SettingsThemedWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
