/*
 * Builds the shortcut editor page and keeps it in step with ShortcutEditorLogic, which holds the
 * draft, the search text, the chosen category and the folded groups. Clicks and typing go to the
 * logic; its values notify the subscriptions made in the constructor, and those rebuild the
 * category list and the table from the logic's current state. The frame of the page is built once,
 * while rows and tiles are thrown away and made anew. Old widgets are deleted later rather than at
 * once, because a rebuild often starts inside a click on one of them.
 */
#include "app/modules/home/widgets/shortcut_editor/full_desktop_shortcut_settings.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_search.h"
#include "app/modules/home/widgets/shortcut_editor/file_dialog_shortcut_picker.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_capture_dialog.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_keycap.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/desktop/desktop_display_settings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/toast/toast_host.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace tavrin {

namespace {

constexpr int sideListWidth = 200;
// Shared by the heading's empty end and the action cell of a command row; both must use it or the
// columns stop lining up.
constexpr int actionColumnWidth = 72;
constexpr int rowMinimumHeight = 50;
constexpr auto noticeDuration = std::chrono::milliseconds(2500);

// The key becomes the object name, and the tooltip is passed as source text and translated here,
// so callers must not translate it first.
QToolButton *iconButton(Icon glyph, const QString &key, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(key);
    button->setAutoRaise(true);
    button->setIcon(singleScaleBoxIcon(glyph, FullDesktopPalette::text(parent), 32));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(fullDesktopText(tooltip));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The order matters: the picker exists before the logic that is given a reference to it, and build
// runs before the subscriptions because their callbacks touch the widgets. On destruction the
// members go in reverse, so the subscriptions end first, then the logic, then the picker.
FullDesktopShortcutSettings::FullDesktopShortcutSettings(DesktopShortcutSettings &shortcutSettings,
                                                         DesktopShortcutBindings draft,
                                                         std::function<void(DesktopShortcutBindings)> onChanged,
                                                         std::unique_ptr<ShortcutFilePicker> picker, QWidget *parent)
    : QWidget(parent), picker_(picker ? std::move(picker) : std::make_unique<FileDialogShortcutPicker>(this))
{
    setObjectName(QStringLiteral("full-desktop-shortcut-settings"));
    ShortcutEditorLogic::Hooks hooks;
    hooks.onChanged = std::move(onChanged);
    hooks.message = [this](QString text) { message(text); };
    hooks.confirmRestore = [this] { return confirmRestore(); };
    const DesktopShortcutRegistry &registry = shortcutSettings.registry();
    // The hook holds the registry by reference, so the settings object must outlive this widget.
    // It reads logic_ when it is called, not now, which is why it can be written before logic_ is
    // set.
    hooks.capture = [this, &registry](const DesktopShortcutCommand &command) {
        return showShortcutCaptureDialog(this, registry, command, logic_->draft()());
    };
    logic_ = std::make_unique<ShortcutEditorLogic>(registry, std::move(draft), *picker_, std::move(hooks));
    build();
    // A new draft, search text or category can change the hint, the counts, the highlight and the
    // rows, so these three rebuild everything. Folding a group rebuilds the table alone.
    watches_.push_back(logic_->draft().subscribe([this](const auto &) { refresh(); }));
    watches_.push_back(logic_->searchText().subscribe([this](const auto &) { refresh(); }));
    watches_.push_back(logic_->selectedCategory().subscribe([this](const auto &) { refresh(); }));
    watches_.push_back(logic_->collapsedGroups().subscribe([this](const auto &) { refreshTable(); }));
    // Restore, import and export are disabled together while the logic is busy, so none of these
    // buttons can start another such task in the meantime.
    watches_.push_back(logic_->busy().subscribe([this](bool busy) {
        for (QPushButton *tool : tools_)
            tool->setEnabled(!busy);
    }));
    restyle();
    refresh();
}

// Defined here because the header only forward-declares ShortcutFilePicker, and the unique_ptr
// needs the complete type to delete it.
FullDesktopShortcutSettings::~FullDesktopShortcutSettings() = default;

// Creates the parts that stay for the widget's lifetime and leaves them without colours,
// categories or rows. The constructor calls restyle and refresh afterwards to fill those in.
void FullDesktopShortcutSettings::build()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(14);

    auto *top = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(new FinancialText(QStringLiteral("快捷键"), {.style = shortcutTextStyle(22, 700)}, this));
    auto *subtitle = new FinancialText(QStringLiteral("查看、搜索和自定义快捷键，提升操作效率。"),
                                       {.style = shortcutTextStyle(12), .softWrap = true}, this);
    muted_.append(subtitle);
    titles->addWidget(subtitle);
    top->addLayout(titles, 1);
    struct Tool {
        const char *key;
        QString text;
        std::function<void()> run;
    };
    const Tool tools[] = {
        {"shortcut-restore-all", QStringLiteral("恢复默认"),
         [this] { startDetached(logic_->restoreDefaults(), QStringLiteral("restoring the default shortcuts")); }},
        {"shortcut-import", QStringLiteral("导入…"),
         [this] { startDetached(logic_->importBindings(), QStringLiteral("importing shortcuts")); }},
        {"shortcut-export", QStringLiteral("导出…"),
         [this] { startDetached(logic_->exportBindings(), QStringLiteral("exporting shortcuts")); }},
    };
    // The connection keeps its own copy of tool.run, so the buttons go on working after this local
    // array is gone.
    for (const Tool &tool : tools) {
        auto *button = new QPushButton(fullDesktopText(tool.text), this);
        button->setObjectName(QString::fromLatin1(tool.key));
        // The untranslated text stays with the button, so changeEvent can translate it again from
        // the source after a language change.
        button->setProperty("sourceText", tool.text);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(32);
        connect(button, &QPushButton::clicked, this, tool.run);
        tools_.append(button);
        top->addWidget(button, 0, Qt::AlignTop);
    }
    root->addLayout(top);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("shortcut-search"));
    search_->setMinimumHeight(36);
    search_->setFont(shortcutTextStyle(13).toFont());
    auto *clear = search_->addAction(singleScaleBoxIcon(Icon::shortcutClose, FullDesktopPalette::muted(this)),
                                     QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("shortcut-search-clear"));
    clear->setToolTip(fullDesktopText(QStringLiteral("清除搜索")));
    clear->setVisible(false);
    // Clearing the field emits textChanged like typing does, so the handler below hides the button
    // and passes the empty search to the logic without extra code here.
    connect(clear, &QAction::triggered, search_, &QLineEdit::clear);
    connect(search_, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        logic_->setSearchText(text);
    });
    root->addWidget(search_);

    categoryBox_ = new QComboBox(this);
    categoryBox_->setObjectName(QStringLiteral("shortcut-category-box"));
    categoryBox_->setMinimumHeight(34);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so refilling
    // the box in refreshCategories does not select a category again. The index is looked up in the
    // same list, in the same order, that filled the box.
    connect(categoryBox_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < ShortcutCategories::list().size())
            logic_->selectCategory(ShortcutCategories::list().at(index).name);
    });
    root->addWidget(categoryBox_);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(16);
    sideList_ = new QWidget(this);
    sideList_->setObjectName(QStringLiteral("shortcut-categories"));
    sideList_->setFixedWidth(sideListWidth);
    sideLayout_ = new QVBoxLayout(sideList_);
    sideLayout_->setContentsMargins(0, 0, 0, 0);
    sideLayout_->setSpacing(4);
    middle->addWidget(sideList_, 0, Qt::AlignTop);

    auto *table = new QVBoxLayout;
    table->setSpacing(0);
    tableHeading_ = buildTableHeading();
    table->addWidget(tableHeading_);
    tableScroll_ = new QScrollArea(this);
    tableScroll_->setObjectName(QStringLiteral("shortcut-table"));
    tableScroll_->setWidgetResizable(true);
    tableScroll_->setFrameShape(QFrame::NoFrame);
    // A bar that is there from the start keeps the row width steady when a search or a folded
    // group makes the table short enough to fit.
    tableScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tableScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->addWidget(tableScroll_, 1);
    middle->addLayout(table, 1);
    root->addLayout(middle, 1);

    auto *note = new FinancialText(QStringLiteral("仅在应用前台生效；修改将在点击完成后保存。"),
                                   {.style = shortcutTextStyle(11), .softWrap = true}, this);
    muted_.append(note);
    root->addWidget(note);
    // Sets the first mode before the constructor's refresh, which fills either the box or the side
    // list depending on compact_.
    updateLayoutMode();
}

// The side margins, the 5 to 4 stretch and the fixed end repeat those of commandRow, so a change
// to one needs the same change in the other. In a heading 600 wide, 24 goes to margins and 72 to
// the actions; the remaining 504 splits into about 280 for the command and 224 for the keys,
// before layout spacing.
QWidget *FullDesktopShortcutSettings::buildTableHeading()
{
    auto *heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("shortcut-table-heading"));
    auto *layout = new QHBoxLayout(heading);
    layout->setContentsMargins(12, 8, 12, 8);
    auto *command = new FinancialText(QStringLiteral("命令"), {.style = shortcutTextStyle(12, 600)}, heading);
    auto *chord = new FinancialText(QStringLiteral("快捷键"), {.style = shortcutTextStyle(12, 600)}, heading);
    muted_.append(command);
    muted_.append(chord);
    layout->addWidget(command, 5);
    layout->addWidget(chord, 4);
    layout->addSpacing(actionColumnWidth);
    return heading;
}

// The text scale counts as well as the width, as larger text needs more room. The box and the side
// list are set to opposite visibility, so one of them offers the categories in either mode.
void FullDesktopShortcutSettings::updateLayoutMode()
{
    const double scale = DesktopDisplaySettings::textScale()();
    compact_ = ShortcutEditorLogic::isCompact(width(), scale);
    categoryBox_->setVisible(compact_);
    sideList_->setVisible(!compact_);
}

void FullDesktopShortcutSettings::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wasCompact = compact_;
    updateLayoutMode();
    // refreshCategories fills just the view in use, so the one that has now appeared may be empty
    // or out of date. A resize that stays in the same mode needs no rebuild.
    if (wasCompact != compact_)
        refreshCategories();
}

void FullDesktopShortcutSettings::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Change events can arrive before build has made the widgets. By the time tableScroll_ is set,
    // the logic, the tools, the search field, the box and the heading that restyle and refresh use
    // exist too.
    if (!tableScroll_)
        return; // still being set up
    // The flag ignores a style change that arrives while restyle is itself setting style sheets,
    // which could otherwise start it again from within.
    if (event->type() == QEvent::StyleChange && !restyling_) {
        restyle();
        refresh();
    } else if (event->type() == QEvent::LanguageChange) {
        // The tool buttons are made once, so their text must be set again by hand. The rows and
        // their tooltips get the new language by being rebuilt in refresh.
        for (QPushButton *tool : tools_)
            tool->setText(fullDesktopText(tool->property("sourceText").toString()));
        refresh();
    }
}

// Colours are written into the style sheets as fixed values, so they don't follow a theme change
// by themselves and the strings must be put together again. Rows and tiles take their colours when
// built, which is why changeEvent follows this with refresh.
void FullDesktopShortcutSettings::restyle()
{
    restyling_ = true;
    for (QWidget *text : muted_)
        setShortcutTextColour(text, FullDesktopPalette::muted(this));
    // HexArgb keeps the alpha, which a plain colour name would drop: white with alpha 128 becomes
    // #80ffffff.
    const QString line = FullDesktopPalette::line(this).name(QColor::HexArgb);
    const QString ink = FullDesktopPalette::text(this).name(QColor::HexArgb);
    const QString raised = FullDesktopPalette::raised(this).name(QColor::HexArgb);
    for (QPushButton *tool : tools_)
        tool->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; "
                                           "border-radius: 6px; padding: 0 12px; min-height: 30px; font-size: 12px; "
                                           "font-weight: 600; }"
                                           "QPushButton:disabled { color: %4; }")
                                .arg(ink, raised, line, FullDesktopPalette::muted(this).name(QColor::HexArgb)));
    const QString field = QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 6px; "
                                         "padding: 0 10px;")
                              .arg(ink, raised, line);
    search_->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(field));
    // The menu's own rules are joined on after arg has run, so their text is not searched for
    // placeholders.
    categoryBox_->setStyleSheet(QStringLiteral("QComboBox { %1 } QComboBox::drop-down { border: none; width: 24px; }")
                                    .arg(field) +
                                FullDesktopMenuStyle::shape(categoryBox_));
    // A plain widget paints the palette's Window colour only when it fills its own background, so
    // the colour set below would not show without this.
    tableHeading_->setAutoFillBackground(true);
    QPalette heading = tableHeading_->palette();
    heading.setColor(QPalette::Window, FullDesktopPalette::rowAlternate(this));
    tableHeading_->setPalette(heading);
    // The longer selector reaches the body inside the scroll area's viewport, so a body put in
    // later by refreshTable is covered without styling it again.
    tableScroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: "
                                               "transparent; }"));
    restyling_ = false;
}

void FullDesktopShortcutSettings::refresh()
{
    search_->setPlaceholderText(logic_->searchHint());
    refreshCategories();
    refreshTable();
}

// Refills whichever category view the current mode shows and leaves the hidden one as it is;
// resizeEvent calls this again when the mode flips. The counts come from the current search, so
// they follow what is typed.
void FullDesktopShortcutSettings::refreshCategories()
{
    const ShortcutSearch search = logic_->search();
    const QString selected = logic_->selectedCategory()();
    const QList<ShortcutCategory> &categories = ShortcutCategories::list();
    if (compact_) {
        const QString language = TranslationLocale::languageCode();
        // Clearing the box also loses its current entry, so the selected category is found by name
        // and set again after the entries are added. An entry is the translated name, two spaces
        // and the count.
        categoryBox_->clear();
        for (const ShortcutCategory &category : categories)
            categoryBox_->addItem(desktopTextForLanguage(category.name, language) + QStringLiteral("  ") +
                                  QString::number(search.countIn(category.name)));
        for (int i = 0; i < categories.size(); ++i) {
            if (categories.at(i).name == selected)
                categoryBox_->setCurrentIndex(i);
        }
        return;
    }
    // takeAt hands over the layout item but not its widget, so both need to be removed. The tile
    // waits for deleteLater because its own click may have led here through selectCategory and the
    // subscription; deleting it now would destroy it while its handler runs.
    while (QLayoutItem *item = sideLayout_->takeAt(0)) {
        if (QWidget *old = item->widget())
            old->deleteLater();
        delete item;
    }
    for (const ShortcutCategory &category : categories) {
        const bool isSelected = category.name == selected;
        // The name is copied into the handler, so a click does not depend on the loop's variables.
        auto *tile = new ShortcutClickRow([this, name = category.name] { logic_->selectCategory(name); }, sideList_);
        tile->setObjectName(QStringLiteral("shortcut-category-") + category.name);
        tile->setMinimumHeight(38);
        if (isSelected)
            tile->setFill(FullDesktopPalette::selected(this));
        auto *layout = new QHBoxLayout(tile);
        layout->setContentsMargins(10, 6, 10, 6);
        layout->setSpacing(8);
        const QColor ink = FullDesktopPalette::text(this);
        layout->addWidget(new ShortcutGlyphView(category.icon, 16, ink, tile));
        auto *name = new FinancialText(category.name, {.style = shortcutTextStyle(13, isSelected ? 700 : 500)}, tile);
        setShortcutTextColour(name, ink);
        layout->addWidget(name, 1);
        // The count is a bare number and is kept out of translation.
        auto *count = new FinancialText(QString::number(search.countIn(category.name)),
                                        {.style = shortcutTextStyle(12), .translate = false}, tile);
        setShortcutTextColour(count, FullDesktopPalette::muted(this));
        layout->addWidget(count);
        sideLayout_->addWidget(tile);
    }
}

// Takes a line that is a heading, since its category pointer is used unchecked; refreshTable tests
// isHeading first. A click changes the folded groups in the logic, and that subscription then
// replaces the table, this heading included. The widget has no parent until the caller adds it to
// the body's layout.
QWidget *FullDesktopShortcutSettings::groupHeading(const ShortcutTableLine &line)
{
    const QString name = line.category->name;
    auto *heading = new ShortcutClickRow([this, name] { logic_->toggleGroup(name); });
    heading->setObjectName(QStringLiteral("shortcut-group-") + name);
    // Ignoring the preferred width lets the heading take what the table offers instead of making
    // the body wider than the view.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(heading);
    layout->setContentsMargins(8, 12, 8, 6);
    layout->setSpacing(8);
    const QColor ink = FullDesktopPalette::text(this);
    layout->addWidget(new ShortcutGlyphView(
        line.collapsed ? Icon::shortcutChevronRight : Icon::chevronDown, 16, ink, heading));
    layout->addWidget(new ShortcutGlyphView(line.category->icon, 16, ink, heading));
    auto *title = new FinancialText(name, {.style = shortcutTextStyle(14, 700)}, heading);
    setShortcutTextColour(title, ink);
    layout->addWidget(title, 1);
    return heading;
}

// Builds one row with the label and scope, the keys, and the buttons or a lock. Like a group
// heading, it gets its parent when the caller adds it to the body.
QWidget *FullDesktopShortcutSettings::commandRow(const DesktopShortcutCommand &command)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("shortcut-row-") + command.id);
    // The row takes the table's width; long texts are cut, never widen it.
    row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->setMinimumHeight(rowMinimumHeight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Label and scope share these limits and differ in style alone. Both are held to one line and
    // end in an ellipsis when too long.
    const FinancialTextOptions oneLine{.maxLines = 1, .overflow = TextOverflow::ellipsis};
    FinancialTextOptions labelOptions = oneLine;
    labelOptions.style = shortcutTextStyle(14);
    auto *label = new FinancialText(command.label, labelOptions, row);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setShortcutTextColour(label, FullDesktopPalette::text(this));
    texts->addWidget(label);
    FinancialTextOptions scopeOptions = oneLine;
    scopeOptions.style = shortcutTextStyle(10);
    auto *scope = new FinancialText(ShortcutCategories::scopeText(command.scope), scopeOptions, row);
    scope->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setShortcutTextColour(scope, FullDesktopPalette::muted(this));
    texts->addWidget(scope);
    layout->addLayout(texts, 5);

    // The keys are looked up against the draft, so an edit shows in the row at once, before the
    // owner saves anything.
    QWidget *chords = ShortcutKeycap::row(logic_->registry().bindings(command.id, logic_->draft()()), row);
    chords->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(chords, 4);

    auto *actions = new QWidget(row);
    actions->setFixedWidth(actionColumnWidth);
    auto *actionLayout = new QHBoxLayout(actions);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    actionLayout->setSpacing(2);
    if (!command.customizable) {
        auto *lock = new ShortcutGlyphView(Icon::shortcutLock, 16, FullDesktopPalette::muted(this), actions);
        lock->setObjectName(QStringLiteral("shortcut-locked-") + command.id);
        // The lock must receive the mouse for its tooltip to appear, so letting events pass
        // through is switched off.
        lock->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        lock->setToolTip(fullDesktopText(QStringLiteral("系统及基础编辑快捷键保持默认，不可修改")));
        actionLayout->addStretch(1);
        actionLayout->addWidget(lock);
        actionLayout->addStretch(1);
    } else {
        // The handlers keep a copy of the id, because the command reference belongs to the caller
        // and a click comes long after this method has returned.
        const QString id = command.id;
        QToolButton *edit = iconButton(Icon::shortcutEdit, QStringLiteral("shortcut-edit-") + id,
                                       QStringLiteral("编辑快捷键"), actions);
        connect(edit, &QToolButton::clicked, this,
                [this, id] { startDetached(logic_->edit(id), QStringLiteral("editing a shortcut")); });
        QToolButton *reset = iconButton(Icon::restore, QStringLiteral("shortcut-reset-") + id,
                                        QStringLiteral("恢复此项默认"), actions);
        // Worked out once when the row is built. That stays right because a changed draft rebuilds
        // the table and asks again.
        reset->setEnabled(logic_->canReset(id));
        connect(reset, &QToolButton::clicked, this, [this, id] { logic_->reset(id); });
        actionLayout->addStretch(1);
        actionLayout->addWidget(edit);
        actionLayout->addWidget(reset);
    }
    layout->addWidget(actions);
    return row;
}

// Builds a complete new body from the logic's lines and swaps it in, keeping the scroll position.
// The full rebuild means no row has to be updated in place.
void FullDesktopShortcutSettings::refreshTable()
{
    // Read before the swap, since replacing the body can move the bar.
    const int scrolled = tableScroll_->verticalScrollBar()->value();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("shortcut-table-body"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    const QList<ShortcutTableLine> lines = logic_->lines();
    if (lines.isEmpty()) {
        auto *none = new FinancialText(QStringLiteral("没有匹配的快捷键"),
                                       {.style = shortcutTextStyle(13), .textAlign = Qt::AlignCenter}, body);
        none->setObjectName(QStringLiteral("shortcut-no-match"));
        setShortcutTextColour(none, FullDesktopPalette::muted(this));
        // Equal stretches above and below put the message in the middle of the free height.
        layout->addStretch(1);
        layout->addWidget(none);
        layout->addStretch(1);
    }
    // A line is either a heading or a command, and the command pointer is followed only after
    // isHeading has ruled the heading out.
    for (const ShortcutTableLine &line : lines)
        layout->addWidget(line.isHeading() ? groupHeading(line) : commandRow(*line.command));
    // Takes up the spare height, so a few rows stay together at the top rather than being spread
    // over the view.
    if (!lines.isEmpty())
        layout->addStretch(1);
    // The old body goes with the event that replaced it.
    if (QWidget *old = tableScroll_->takeWidget())
        old->deleteLater();
    // The old body had to be taken out first: setWidget deletes a widget it still holds on the
    // spot, and that could be the one whose button is being clicked.
    tableScroll_->setWidget(body);
    // The bar limits the value to its range, so an old position of 300 in a range ending at 120
    // becomes 120.
    tableScroll_->verticalScrollBar()->setValue(scrolled);
}

// Looks for the toast host under the top-level window at the time of the call. If there is none,
// the text is not shown.
void FullDesktopShortcutSettings::message(const QString &text)
{
    if (ToastHost *host = window()->findChild<ToastHost *>())
        host->showNotice(text, noticeDuration);
}

// Confirming yields true through the callback. A dialog that ends without an answer counts as a
// refusal, so the shortcuts are restored only after a clear yes.
QCoro::Task<bool> FullDesktopShortcutSettings::confirmRestore()
{
    auto *body = new FinancialText(QStringLiteral("所有快捷键将恢复默认，点击完成后生效。"), {.softWrap = true});
    const std::optional<bool> answer = co_await showFullDesktopDialog<bool>(
        this, QStringLiteral("恢复默认快捷键"), body, QStringLiteral("恢复默认"), [] { return true; });
    co_return answer.value_or(false);
}

} // namespace tavrin
