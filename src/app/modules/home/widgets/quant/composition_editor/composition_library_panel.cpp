/*
 * Shows a searchable list of components and turns a click on one into an edit of the current
 * composition. The constructor builds the fixed parts (title, search field, scroll area, footer)
 * and then calls refresh, as does a change of the search text. Refresh compares a key of what the
 * list depends on and calls rebuild only when it differs; rebuild replaces the rows with those
 * that compositionLibraryRows returns for the search text. Clicks that add something run inside
 * the controller's act and look up the composition at that moment, not when the row was built.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_library_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/controllers/composition_library_rows.h"
#include "app/modules/home/workbench/strategy/editing/composition_action_presets.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Makes the flat, left-aligned button shared by preset, function and component rows. It shows the
// text as given, so a caller that wants a translation passes the translated text.
QToolButton *row(const QString &text, const QIcon &icon, QWidget *parent, int inset, int height)
{
    auto *button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(15, 15));
    button->setFont(compositionFont(11));
    button->setFixedHeight(height);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    const CompositionColors colors = CompositionColors::of(parent);
    // The three arguments are filled in one call; an inset of 10 gives "padding:0 10px", which
    // indents the sides only and leaves the height to setFixedHeight.
    button->setStyleSheet(QStringLiteral("QToolButton{background:transparent;color:%1;border:none;text-align:left;"
                                         "padding:0 %2px;}QToolButton:hover{background:%3;}")
                              .arg(colors.text.name(), QString::number(inset), colors.control.name()));
    return button;
}

} // namespace

CompositionLibraryPanel::CompositionLibraryPanel(QuantCompositionEditorController &editor,
                                                 std::function<void()> showFunctions, QWidget *parent)
    : CompositionFramedBox(parent), controller_(editor), showFunctions_(std::move(showFunctions))
{
    setObjectName(QStringLiteral("composition-library"));
    setFixedWidth(184);
    auto *column = new QVBoxLayout(this);
    // One pixel on each side keeps the children off the border that the framed box paints.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    QLabel *title = compositionText(QStringLiteral("组件库"), this, 13, true);
    title->setContentsMargins(10, 10, 10, 10);
    column->addWidget(title);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("composition-library-search"));
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索组件")));
    search_->setFont(compositionFont(11));
    const CompositionColors colors = CompositionColors::of(this);
    search_->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:4px;"
                                          "padding:6px 9px;}")
                               .arg(colors.control.name(), colors.text.name(), colors.line.name()));
    auto *searchBox = new QWidget(this);
    auto *searchRow = new QVBoxLayout(searchBox);
    searchRow->setContentsMargins(8, 0, 8, 0);
    searchRow->addWidget(search_);
    column->addWidget(searchBox);
    column->addSpacing(8);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With a resizable widget and no horizontal bar, the rows follow the view's width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_ = new QWidget(scroll);
    rowLayout_ = new QVBoxLayout(rows_);
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    scroll->setWidget(rows_);
    column->addWidget(scroll, 1);
    // Added to the panel's column and not to the scrolled rows, so it stays in view; the scroll
    // area's stretch of 1 gives it the remaining height.
    QLabel *footer = compositionText(QStringLiteral("组件可编排；执行能力由当前 ZIV 原生编译校验。"), this, 10, false, true);
    footer->setWordWrap(true);
    footer->setContentsMargins(9, 9, 9, 9);
    column->addWidget(footer);
    // Connected and called last, because refresh reads the search field and rebuild needs rows_
    // and rowLayout_ to exist.
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    refresh();
}

void CompositionLibraryPanel::refresh()
{
    // Without a composition the rows already shown stay, and rebuild may rely on the pointer being
    // set.
    const StrategyComposition *composition = controller_.d();
    if (!composition)
        return;
    QStringList functions;
    for (const CompositionFunction &function : composition->functions())
        functions << function.id + u'=' + function.name;
    // Search text "ma" with a function f1 named Spread gives "ma" and "f1=Spread" joined by the
    // control character 0x1f. Renaming, adding or removing a function changes the key; editing its
    // expression alone does not, so the rows are then kept.
    const QString key = search_->text() + u'\x1f' + functions.join(u'\x1f');
    if (key == shownKey_)
        return;
    shownKey_ = key;
    rebuild();
}

void CompositionLibraryPanel::rebuild()
{
    // takeAt passes ownership of the item to the caller, so it is deleted here. The closing
    // stretch is an item without a widget.
    while (QLayoutItem *item = rowLayout_->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deleted after the event that rebuilt the list; unseen until then.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const CompositionColors colors = CompositionColors::of(this);
    using Kind = CompositionLibraryRow::Kind;
    for (const CompositionLibraryRow &entry : compositionLibraryRows(*controller_.d(), search_->text())) {
        QWidget *widget = nullptr;
        // Copied so that the click handlers can capture it by value; the row entry itself is gone
        // after the loop.
        const QString value = entry.value;
        switch (entry.kind) {
        case Kind::functionLibrary:
        case Kind::addDataSource: {
            const bool library = entry.kind == Kind::functionLibrary;
            // Both branches of the conditional must have one type, hence the lambda wrapped in
            // std::function next to showFunctions_.
            QAbstractButton *button = compositionButton(
                entry.label, library ? Icon::compositionFunction : Icon::compositionAddChart,
                library ? showFunctions_ : std::function<void()>([this] {
                    controller_.act([this] { CompositionNodeEditing::add(*controller_.d(), QStringLiteral("bars")); });
                }),
                rows_);
            button->setObjectName(library ? QStringLiteral("composition-library-functions")
                                          : QStringLiteral("composition-library-add-source"));
            auto *box = new QWidget(rows_);
            // A height of 36 less 2 above and 2 below leaves 32 for the button, enough for its
            // minimum of 30.
            box->setFixedHeight(36);
            auto *inset = new QVBoxLayout(box);
            inset->setContentsMargins(8, 2, 8, 2);
            inset->addWidget(button);
            widget = box;
            break;
        }
        case Kind::preset: {
            // Preset labels are translated before they reach the row, and the handler passes on
            // the preset's value, not its label.
            QToolButton *button = row(fullDesktopText(entry.label), compositionGlyphIcon(Icon::compositionCompare, colors.warning, 15), rows_, 10, 30);
            button->setObjectName(QStringLiteral("composition-library-preset-") + value);
            connect(button, &QToolButton::clicked, this, [this, value] {
                controller_.act([this, value] { CompositionActionPresets::addActionPreset(*controller_.d(), value); });
            });
            widget = button;
            break;
        }
        case Kind::function: {
            // The label is passed untranslated, unlike those of presets and components, since it
            // belongs to a function of the composition.
            QToolButton *button = row(entry.label, compositionGlyphIcon(Icon::compositionFunction, colors.accent, 15), rows_, 10, 30);
            button->setObjectName(QStringLiteral("composition-library-function-") + value);
            connect(button, &QToolButton::clicked, this, [this, value] {
                controller_.act([this, value] {
                    CompositionFunctionEditing::addFunctionNode(*controller_.d(), CompositionFunctionId(value));
                });
            });
            widget = button;
            break;
        }
        case Kind::category: {
            // A plain label without a click handler; compositionText translates it because the raw
            // flag is left at false.
            QLabel *header = compositionText(entry.label, rows_, 11, false, true);
            header->setContentsMargins(10, 12, 8, 5);
            header->setObjectName(QStringLiteral("composition-library-category"));
            widget = header;
            break;
        }
        case Kind::entry: {
            // The glyph follows the node kind in value while its colour follows the category, so
            // components of one category share a colour.
            QToolButton *button = row(fullDesktopText(entry.label),
                                      compositionGlyphIcon(compositionNodeGlyph(value), colors.category(entry.category), 15),
                                      rows_, 10, 28);
            button->setObjectName(QStringLiteral("composition-library-") + value);
            connect(button, &QToolButton::clicked, this, [this, value] {
                controller_.act([this, value] { CompositionNodeEditing::add(*controller_.d(), value); });
            });
            widget = button;
            break;
        }
        }
        rowLayout_->addWidget(widget);
    }
    // Takes up the spare height, so a short search result stays at the top instead of spreading
    // over the view.
    rowLayout_->addStretch(1);
}

} // namespace tavrin
