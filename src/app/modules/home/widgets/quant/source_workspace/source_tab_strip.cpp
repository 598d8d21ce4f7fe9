/*
 * Lays out one tab per open file in a strip that scrolls sideways, with a new-file button to its
 * right. The constructor builds the frame once; after that, show() turns the open paths into
 * string keys and hands them to tabRows_ with a builder that calls tab(). The strip has no member
 * for the active file: clicks go out through the actions, and a caller changes what is marked by
 * calling show() again.
 */
#include "app/modules/home/widgets/quant/source_workspace/source_tab_strip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace tavrin {

SourceTabStrip::SourceTabStrip(Actions actions, QWidget *parent) : QWidget(parent), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("source-tabs"));
    setFixedHeight(30);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The tabs scroll sideways (the wheel) when they are wider than the strip.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(30);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    tabs_ = new QWidget(scroll);
    tabs_->setFixedHeight(30);
    tabRow_ = new QHBoxLayout(tabs_);
    tabRow_->setContentsMargins(0, 0, 0, 0);
    tabRow_->setSpacing(0);
    // The resizable scroll area stretches this widget to the viewport, so the alignment keeps a
    // few tabs packed at the left.
    tabRow_->setAlignment(Qt::AlignLeft);
    // show() uses tabRows_ without a check, so it must be filled here, once its layout exists.
    tabRows_.emplace(tabRow_);
    scroll->setWidget(tabs_);
    row->addWidget(scroll, 1);
    QAbstractButton *create = compositionIconButton(QStringLiteral("新建策略文件"), Icon::compositionAdd, actions_.create, this);
    create->setObjectName(QStringLiteral("source-tab-new-file"));
    row->addWidget(create);
}

// Hides QWidget::show(), so a call without arguments on this type does not compile;
// setVisible(true) still works. `modified` may be empty, and then no tab counts as changed.
void SourceTabStrip::show(const QStringList &openPaths, const QString &activePath,
                          const std::function<bool(const QString &)> &modified)
{
    // A tab's look: the scheme's colours and the close icon's tooltip.
    const QString look = FullDesktopPalette::blue(this).name() + FullDesktopPalette::selected(this).name(QColor::HexArgb)
                         + FullDesktopPalette::muted(this).name() + fullDesktopText(QStringLiteral("关闭文件"));
    QStringList keys;
    for (const QString &path : openPaths) {
        // Empty fields keep their place in the key: an active, unmodified a.py gives "a.py", "a",
        // "" and the look, which differs from the inactive, modified "a.py", "", "m".
        keys << QStringList{path, path == activePath ? QStringLiteral("a") : QString(),
                            modified && modified(path) ? QStringLiteral("m") : QString(), look}
                    .join(QChar(0x1f));
    }
    // The builder captures by reference, so it is valid only during this call. It asks `modified`
    // again, which must answer as it did for the key.
    tabRows_->show(keys, [&](qsizetype i) {
        const QString &path = openPaths.at(i);
        return tab(path, path == activePath, modified && modified(path));
    });
}

QWidget *SourceTabStrip::tab(const QString &path, bool active, bool modified)
{
    auto *button = new QPushButton(tabs_);
    button->setObjectName(QStringLiteral("source-tab-") + path);
    button->setFlat(true);
    button->setFixedHeight(30);
    const QColor blue = FullDesktopPalette::blue(this);
    // Both looks come to 30 px: the active one is 28 px plus its 2 px bottom border.
    button->setStyleSheet(active ? QStringLiteral("QPushButton{border:none;border-bottom:2px solid %1;border-radius:0;background:%2;"
                                                  "padding:0;min-height:28px;max-height:28px;}")
                                       .arg(blue.name(), FullDesktopPalette::selected(this).name(QColor::HexArgb))
                                 : QStringLiteral("QPushButton{border:none;border-radius:0;background:transparent;padding:0;"
                                                  "min-height:30px;max-height:30px;}"));
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(8, 0, 2, 0);
    // The button keeps its own height: the labels inside it do not set it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setSpacing(4);
    auto *icon = new QLabel(button);
    icon->setPixmap(compositionGlyphIcon(Icon::compositionFunction, FullDesktopPalette::muted(this), 12).pixmap(12, 12));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
    QLabel *name = compositionText(path.section(u'/', -1) + (modified ? QStringLiteral(" •") : QString()), button, 10,
                                   active, !active, true);
    name->setObjectName(QStringLiteral("source-tab-label"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(name);
    // The path is captured by value because the tab outlives the show() call that built it.
    QAbstractButton *close = compositionIconButton(QStringLiteral("关闭文件"), Icon::compositionClose, [this, path] {
        if (actions_.close)
            actions_.close(path);
    }, button);
    close->setObjectName(QStringLiteral("source-close-") + path);
    close->setFixedSize(22, 22);
    layout->addWidget(close);
    // A push button's own size hint ignores the labels laid out inside it, so the width is taken
    // from the layout, after the last widget is in.
    button->setMinimumWidth(layout->sizeHint().width());
    connect(button, &QPushButton::clicked, this, [this, path] {
        if (actions_.activate)
            actions_.activate(path);
    });
    return button;
}

} // namespace tavrin
