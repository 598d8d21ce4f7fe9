/*
 * Draws the strategy's files as a column of flat buttons between a fixed heading and a footer. The
 * constructor builds the frame once; show() then turns each given tree row into a key and hands
 * the keys, with a builder for row i, to the keyed row layout. The panel keeps no copy of the file
 * state: clicks go out through the actions, and a new look needs another call of show().
 */
#include "app/modules/home/widgets/quant/source_workspace/source_file_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// Makes the empty shell of a row: a borderless button with a horizontal layout that the caller
// fills with labels. The background is fixed here from the selected flag, so a row that gains or
// loses the selection has to be built anew, which is why the flag is part of the row's key in
// show().
QPushButton *rowButton(const QString &key, int inset, bool selected, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(key);
    button->setFlat(true);
    button->setFixedHeight(28);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:0;background:%1;text-align:left;padding:0;"
                                         "min-height:28px;max-height:28px;}")
                              .arg(selected ? FullDesktopPalette::selected(parent).name(QColor::HexArgb)
                                            : QStringLiteral("transparent")));
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(inset, 0, 6, 0);
    // The button keeps its own height: the labels inside it do not set it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setSpacing(5);
    return button;
}

QLabel *iconLabel(Icon glyph, const QColor &color, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(compositionGlyphIcon(glyph, color, 13).pixmap(13, 13));
    // The icon lies on top of the row's button, so it must let the mouse through or a click on it
    // would not reach the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

// Text for a row that gives way to the space it gets: the ignored width and the zero minimum let a
// long file name be cut instead of widening the narrow panel. Callers that need the natural width
// set a fixed policy afterwards.
QLabel *rowText(const QString &text, QWidget *parent, bool muted = false)
{
    QLabel *label = compositionText(text, parent, 10, false, muted, true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

SourceFilePanel::SourceFilePanel(Actions actions, QWidget *parent) : QWidget(parent), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("source-files"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(8, 0, 2, 0);
    heading->addWidget(compositionText(QStringLiteral("策略文件"), this, 11, true), 1);
    QAbstractButton *create = compositionIconButton(QStringLiteral("新建策略文件"), Icon::compositionAdd, actions_.create, this);
    create->setObjectName(QStringLiteral("source-new-file"));
    heading->addWidget(create);
    auto *headingBox = new QWidget(this);
    headingBox->setFixedHeight(31);
    headingBox->setLayout(heading);
    column->addWidget(headingBox);
    auto *root = new QHBoxLayout;
    root->setContentsMargins(10, 0, 6, 0);
    root->addWidget(iconLabel(Icon::compositionTree, FullDesktopPalette::muted(this), this));
    root->addWidget(rowText(QStringLiteral("strategy/"), this, true), 1);
    column->addLayout(root);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_ = new QWidget(scroll);
    rowColumn_ = new QVBoxLayout(rows_);
    rowColumn_->setContentsMargins(0, 2, 0, 2);
    rowColumn_->setSpacing(0);
    rowColumn_->setAlignment(Qt::AlignTop);
    // Held in an optional because it needs rowColumn_, which does not exist until this point of
    // the constructor. show() uses it without a check.
    shownRows_.emplace(rowColumn_);
    // The rows' layout is installed before this call, since a scroll area needs its widget's
    // layout to be set first.
    scroll->setWidget(rows_);
    column->addWidget(scroll, 1);
    auto *footer = new QWidget(this);
    footer->setFixedHeight(29);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(10, 0, 2, 0);
    count_ = rowText(QString(), footer, true);
    count_->setObjectName(QStringLiteral("source-file-count"));
    footerRow->addWidget(count_, 1);
    rename_ = compositionIconButton(QStringLiteral("重命名文件"), Icon::compositionPencil, actions_.rename, footer);
    rename_->setObjectName(QStringLiteral("source-rename-file"));
    footerRow->addWidget(rename_);
    column->addWidget(footer);
}

void SourceFilePanel::show(const Shown &shown)
{
    // A row's look: its place in the tree, its label, whether it is active
    // or modified, and the colours of the scheme.
    const QString look = FullDesktopPalette::selected(this).name(QColor::HexArgb) + FullDesktopPalette::gold(this).name()
                         + FullDesktopPalette::muted(this).name() + FullDesktopPalette::blue(this).name();
    // A key holds everything that a built row shows, so two equal keys mean two rows that look
    // alike. Whatever is added to fileRow() or folderRow() and can change must be added here too,
    // or a change in it would leave the key as it was.
    QStringList keys;
    for (const auto &row : shown.rows) {
        // Folders are never asked about, and without a predicate no file counts as modified.
        const bool modified = !row.folder && shown.modified && shown.modified(row.path);
        // The separator keeps neighbouring parts distinct: path "a" with label "bc" would
        // otherwise give the same text as path "ab" with label "c". Empty parts keep their place
        // between separators.
        keys << QStringList{row.path, row.label, QString::number(row.indent), row.folder ? u"d"_s : u"f"_s,
                            row.expanded ? u"o"_s : u"c"_s, row.path == shown.activePath ? u"a"_s : QString(),
                            modified ? u"m"_s : QString(), look}
                    .join(QChar(0x1f));
    }
    // Key i and row i come from the same list in the same order, so the builder can find its row
    // by the index alone.
    shownRows_->show(keys, [&](qsizetype i) {
        const QuantSourceWorkspaceFiles::TreeRow &row = shown.rows.at(i);
        return row.folder ? folderRow(row) : fileRow(row, shown);
    });
    count_->setText(QString::number(shown.fileCount) + fullDesktopText(QStringLiteral(" files")));
    // Without a rename action the icon stays disabled, whatever the caller asks for.
    rename_->setEnabled(shown.renameEnabled && actions_.rename);
}

QWidget *SourceFilePanel::fileRow(const QuantSourceWorkspaceFiles::TreeRow &row, const Shown &shown)
{
    // The row's own indent comes on top of a base of 10 pixels, so an indent of 12 starts the icon
    // at 22.
    QPushButton *button = rowButton(QStringLiteral("source-file-") + row.path, 10 + row.indent,
                                    row.path == shown.activePath, rows_);
    // The cast relies on rowButton() having installed a QHBoxLayout; change both together.
    auto *layout = static_cast<QHBoxLayout *>(button->layout());
    const bool python = row.path.endsWith(u".py");
    layout->addWidget(python ? iconLabel(Icon::compositionFunction, FullDesktopPalette::gold(this), button)
                             : iconLabel(Icon::compositionSubject, FullDesktopPalette::muted(this), button));
    layout->addWidget(rowText(row.label, button), 1);
    if (shown.modified && shown.modified(row.path)) {
        QLabel *marker = rowText(QStringLiteral("●"), button);
        marker->setObjectName(QStringLiteral("source-file-modified"));
        // Undoes the ignored width from rowText(), so that the dot keeps its size and the name
        // beside it is what gives way.
        marker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        marker->setStyleSheet(QStringLiteral("color:%1;").arg(FullDesktopPalette::blue(this).name()));
        layout->addWidget(marker);
    }
    // The path is copied because row belongs to the list given to show(), which may be gone by the
    // time of a click.
    connect(button, &QPushButton::clicked, this, [this, path = row.path] {
        if (actions_.activate)
            actions_.activate(path);
    });
    return button;
}

QWidget *SourceFilePanel::folderRow(const QuantSourceWorkspaceFiles::TreeRow &row)
{
    // Folders start at a fixed inset of 4 and are never drawn as selected; the row's indent is not
    // used here.
    QPushButton *button = rowButton(QStringLiteral("source-folder-") + row.path, 4, false, rows_);
    auto *layout = static_cast<QHBoxLayout *>(button->layout());
    QLabel *chevron = rowText(row.expanded ? QStringLiteral("▾") : QStringLiteral("▸"), button, true);
    chevron->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(chevron);
    layout->addWidget(iconLabel(Icon::compositionTree, FullDesktopPalette::muted(this), button));
    layout->addWidget(rowText(row.label, button), 1);
    // What goes out is the folder's path, not its label. The chevron turns when show() is given
    // the row with its new expanded state.
    connect(button, &QPushButton::clicked, this, [this, name = row.path] {
        if (actions_.toggleFolder)
            actions_.toggleFolder(name);
    });
    return button;
}

} // namespace tavrin
