/*
 * Shows the settings as a panel centred on a barrier that covers the host window. Widgets send
 * what the user does to the logic object, and subscriptions to its observables rebuild the
 * sidebar, the section and the footer, so no handler changes those parts by itself. Escape, the
 * two close buttons, a click on the barrier and a close event all lead to requestClose(), and the
 * logic calls end() once closing is agreed. end() completes the result that
 * showFullDesktopSettingsDialog() awaits and leaves the deletion to the event loop.
 */
#include "app/modules/home/widgets/settings_dialog/full_desktop_settings_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/home/widgets/settings_dialog/settings_dialog_sections.h"
#include "app/modules/home/widgets/settings_dialog/settings_section_view.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_file_picker.h"
#include "app/modules/home/widgets/shortcut_editor/full_desktop_shortcut_settings.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/system_brightness.h"
#include "theme/desktop_dialog_role_colors.h"
#include "theme/kit_role_colors.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Both colours come from the dark scheme, whichever scheme the application shows.
constexpr QRgb barrierColor = kitRoleColors(Brightness::dark).dialogBarrier;
constexpr QRgb dangerColor = desktopDialogRoleColors(Brightness::dark).settingsError;

// One flag for the whole process: it is set before a dialog is built and cleared once its result
// is in or an exception leaves the wait.
bool dialogOpen = false;

struct Section {
    const char *label;
    Icon icon;
};

// The position is the section's index: it must agree with the cases in rebuildSection() and with
// shortcutsSection, which is 4. Moving a row here alone would open another section than its label
// says.
constexpr Section sections[SettingsDialogLogic::sectionCount] = {
    {"通用", Icon::shortcutSettings},
    {"外观", Icon::palette},
    {"语言", Icon::language},
    {"行情与交易", Icon::shortcutLineChart},
    {"快捷键", Icon::keyboard},
};

// The line has no colour of its own. It fills itself with its palette's Window colour, which
// refreshFooter() sets, so a new line must join lines_ to follow the theme.
QWidget *lineWidget(QWidget *parent, bool horizontal)
{
    auto *line = new QWidget(parent);
    if (horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    return line;
}

// Empties a layout for a rebuild. Spacers have no widget, so for them only the item is deleted.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // A click on a sidebar tile leads to the rebuild that removes that same tile, so its
            // widget must outlive the handler. It is hidden at once because deleteLater() waits
            // for the event loop, and old and new widgets would show together until then.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
}

} // namespace

FullDesktopSettingsDialog::FullDesktopSettingsDialog(QWidget *context, int initialSection, FullDesktopSettingsDialogServices services)
    : QDialog(context ? context->window() : nullptr), window_(context ? context->window() : nullptr),
      services_(std::move(services))
{
    setObjectName(QStringLiteral("full-desktop-settings-dialog"));
    // Qt::Widget replaces QDialog's window type, so with a parent this is a child laid over the
    // window's contents and not a window of its own.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    // The barrier is painted here; a dialog background from the application's
    // style sheet would hide the window under it.
    setStyleSheet(QStringLiteral("#full-desktop-settings-dialog { background: transparent; }"));
    DesktopShortcutSettings &shortcuts =
        services_.shortcuts ? *services_.shortcuts : DesktopShortcutSettings::instance();
    settings_ = services_.settings ? services_.settings : registeredController<SystemLogic>([] {
        return std::make_shared<SystemLogic>(DependencyContainer::instance(),
                                             [] { return SystemBrightness::current() == Brightness::dark; });
    });
    SettingsDialogLogic::Hooks hooks;
    hooks.confirmDiscard = [this] { return askDiscard(); };
    hooks.finishClose = [this] { end(); };
    // The logic must exist before build(), which reads the section, the draft and the saving state
    // from it.
    logic_ = std::make_unique<SettingsDialogLogic>(shortcuts, initialSection, std::move(hooks));
    // The widgets must exist before the watches below, whose handlers use them without a null
    // check, apart from the editor.
    build();

    watches_.push_back(logic_->sectionIndex().subscribe([this](int) {
        rebuildSidebar();
        rebuildSection();
        refreshFooter();
        // Placed again because the shortcuts section has a larger panel than the others.
        place();
    }));
    // An edit goes from the editor to the logic's draft and comes back here, so the editor and the
    // footer both follow the one draft.
    watches_.push_back(logic_->shortcutDraft().subscribe([this](const DesktopShortcutBindings &draft) {
        if (editor_)
            editor_->setDraft(draft);
        refreshFooter();
    }));
    watches_.push_back(logic_->saving().subscribe([this](bool saving) {
        // The header and footer lie outside body_; refreshFooter() disables their buttons for the
        // same time.
        body_->setAttribute(Qt::WA_TransparentForMouseEvents, saving);
        refreshFooter();
    }));
    watches_.push_back(logic_->saveError().subscribe([this](const auto &) { refreshFooter(); }));
    if (window_)
        window_->installEventFilter(this);
}

// The dialog can also go without end(), for example when its parent window is destroyed.
// Completing the result here lets the waiting coroutine go on and clear dialogOpen.
FullDesktopSettingsDialog::~FullDesktopSettingsDialog()
{
    result_.complete(QVariant(true));
}

void FullDesktopSettingsDialog::build()
{
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("settings-dialog-panel"));
    auto *column = new QVBoxLayout(panel_);
    // Leaves one pixel free on each side for the border that paintEvent() draws under the panel.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *header = new QWidget(panel_);
    header->setFixedHeight(62);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(22, 0, 16, 0);
    headerRow->setSpacing(10);
    headerRow->addWidget(new ShortcutGlyphView(Icon::shortcutSettings, 20, FullDesktopPalette::text(this), header));
    headerRow->addWidget(new FinancialText(QStringLiteral("系统设置"), {.style = shortcutTextStyle(18, 700)}, header));
    headerRow->addStretch(1);
    closeIcon_ = new QToolButton(header);
    closeIcon_->setObjectName(QStringLiteral("settings-dialog-close"));
    closeIcon_->setAutoRaise(true);
    closeIcon_->setIconSize(QSize(18, 18));
    closeIcon_->setCursor(Qt::PointingHandCursor);
    connect(closeIcon_, &QToolButton::clicked, this, &FullDesktopSettingsDialog::requestClose);
    headerRow->addWidget(closeIcon_);
    column->addWidget(header);
    lines_.append(lineWidget(panel_, true));
    column->addWidget(lines_.last());

    body_ = new QWidget(panel_);
    auto *bodyRow = new QHBoxLayout(body_);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    sidebar_ = new QWidget(body_);
    sidebarLayout_ = new QVBoxLayout(sidebar_);
    sidebarLayout_->setContentsMargins(12, 16, 12, 16);
    sidebarLayout_->setSpacing(6);
    bodyRow->addWidget(sidebar_);
    lines_.append(lineWidget(body_, false));
    bodyRow->addWidget(lines_.last());
    auto *contentBox = new QWidget(body_);
    contentLayout_ = new QVBoxLayout(contentBox);
    contentLayout_->setContentsMargins(28, 22, 28, 16);
    bodyRow->addWidget(contentBox, 1);
    column->addWidget(body_, 1);

    lines_.append(lineWidget(panel_, true));
    column->addWidget(lines_.last());
    footer_ = new QWidget(panel_);
    auto *footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(22, 0, 22, 0);
    footerRow->setSpacing(12);
    status_ = new FinancialText(QString(), {.style = shortcutTextStyle(12)}, footer_);
    status_->setObjectName(QStringLiteral("settings-dialog-status"));
    footerRow->addWidget(status_, 1);
    closeText_ = new QPushButton(footer_);
    closeText_->setObjectName(QStringLiteral("settings-dialog-close-text"));
    closeText_->setFlat(true);
    closeText_->setCursor(Qt::PointingHandCursor);
    connect(closeText_, &QPushButton::clicked, this, &FullDesktopSettingsDialog::requestClose);
    footerRow->addWidget(closeText_);
    done_ = new QPushButton(footer_);
    done_->setObjectName(QStringLiteral("settings-dialog-done"));
    done_->setCursor(Qt::PointingHandCursor);
    // A click handler cannot await, so the save runs detached. Its progress and a failure come
    // back through the saving and saveError watches.
    connect(done_, &QPushButton::clicked, this,
            [this] { startDetached(logic_->save(), QStringLiteral("saving the shortcut settings")); });
    footerRow->addWidget(done_);
    column->addWidget(footer_);

    rebuildSidebar();
    rebuildSection();
    refreshFooter();
}

// Makes all the tiles anew instead of updating them, since the selection and the shortcuts section
// change their fills, fonts and heights. With shortcuts open the bar is 220 px wide with tiles at
// least 46 px high, otherwise 190 and 40.
void FullDesktopSettingsDialog::rebuildSidebar()
{
    clearLayout(sidebarLayout_);
    const bool large = logic_->inShortcuts();
    sidebar_->setFixedWidth(large ? 220 : 190);
    for (int index = 0; index < SettingsDialogLogic::sectionCount; ++index) {
        const bool selected = logic_->sectionIndex()() == index;
        // The index is captured by value because the loop variable is gone by the time a tile is
        // clicked. The click only tells the logic; the sidebar is rebuilt by the section watch.
        auto *tile = new ShortcutClickRow([this, index] { logic_->selectSection(index); }, sidebar_);
        tile->setObjectName(QStringLiteral("settings-section-%1").arg(index));
        tile->setMinimumHeight(large ? 46 : 40);
        if (selected)
            tile->setFill(QColor::fromRgba(accentGreen), 6);
        const QColor ink = selected ? QColor::fromRgba(accentGreenText) : FullDesktopPalette::text(this);
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(12, 6, 12, 6);
        row->setSpacing(10);
        row->addWidget(new ShortcutGlyphView(sections[index].icon, 18, ink, tile));
        auto *label = new FinancialText(
            QString::fromUtf8(sections[index].label),
            {.style = shortcutTextStyle(large ? 14 : 12, selected ? 700 : 500), .maxLines = 2,
             .overflow = TextOverflow::ellipsis, .softWrap = true},
            tile);
        setShortcutTextColour(label, ink);
        row->addWidget(label, 1);
        sidebarLayout_->addWidget(tile);
    }
    sidebarLayout_->addStretch(1);
}

void FullDesktopSettingsDialog::rebuildSection()
{
    // The old editor is only scheduled for deletion below. Without this reset the draft watch
    // would go on using it, and later a dangling pointer, once another section is shown.
    editor_ = nullptr;
    clearLayout(contentLayout_);
    KlinePreferences &chart = services_.chart ? *services_.chart : KlinePreferences::instance();
    QWidget *section = nullptr;
    switch (logic_->sectionIndex()()) {
    case 0:
        section = buildGeneralSection(*settings_, this);
        break;
    case 1:
        section = buildAppearanceSection(*settings_, chart, this);
        break;
    case 2:
        section = buildLanguageSection(*settings_, this);
        break;
    case 3:
        section = buildMarketSection(*settings_, this);
        break;
    // Stands for index 4 alone, since the logic clamps the initial section and ignores a selection
    // outside 0 to 4.
    default: {
        std::unique_ptr<ShortcutFilePicker> picker = services_.filePicker ? services_.filePicker() : nullptr;
        // The editor starts from the logic's draft and not from the saved bindings, so unsaved
        // edits survive a visit to another section and a rebuild.
        editor_ = new FullDesktopShortcutSettings(
            logic_->shortcuts(), logic_->shortcutDraft()(),
            [this](DesktopShortcutBindings next) { logic_->setShortcutDraft(std::move(next)); }, std::move(picker),
            this);
        section = editor_;
        break;
    }
    }
    content_ = section;
    // The section was created as a child of the dialog; adding it here moves it under the content
    // box, the layout's own widget.
    contentLayout_->addWidget(section);
}

// Brings all that depends on the saving state, the draft, the section, the language or the theme
// up to date in one go. It can run at any time after build() has made the widgets, and running it
// twice does no harm.
void FullDesktopSettingsDialog::refreshFooter()
{
    const bool large = logic_->inShortcuts();
    const bool saving = logic_->saving()();
    footer_->setFixedHeight(large ? 74 : 58);
    // An error takes the place of the notice of unsaved changes. The next edit or the next save
    // clears it, and the notice can show again.
    if (const std::optional<QString> error = logic_->saveError()()) {
        status_->setSourceText(*error);
        setShortcutTextColour(status_, QColor::fromRgba(dangerColor));
    } else {
        status_->setSourceText(logic_->dirty() ? QStringLiteral("快捷键有未保存的修改") : QString());
        setShortcutTextColour(status_, FullDesktopPalette::muted(this));
    }
    closeText_->setText(fullDesktopText(QStringLiteral("关闭")));
    closeText_->setEnabled(!saving);
    closeIcon_->setEnabled(!saving);
    closeIcon_->setToolTip(fullDesktopText(QStringLiteral("关闭")));
    const QColor closeInk = large ? FullDesktopPalette::gold(this) : FullDesktopPalette::text(this);
    closeText_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                             "padding: 0 10px; font-size: 13px; font-weight: 600; min-height: 30px; }"
                                             "QPushButton:disabled { color: %2; }")
                                  .arg(closeInk.name(), FullDesktopPalette::muted(this).name()));
    closeIcon_->setIcon(singleScaleBoxIcon(Icon::shortcutClose, FullDesktopPalette::text(this)));
    done_->setText(fullDesktopText(saving ? QStringLiteral("保存中…") : QStringLiteral("完成")));
    done_->setEnabled(!saving);
    done_->setMinimumSize(90, large ? 42 : 34);
    done_->setFont(shortcutTextStyle(13, 700).toFont());
    // The first arg() call fills %1 to %3 with colours together, and the second puts the height in
    // %4. The height repeats the minimum size set above: 42 in the shortcuts section, 34
    // elsewhere.
    done_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px; "
                                        "padding: 0 16px; min-width: 58px; min-height: %4px; font-size: 13px; }"
                                        " QPushButton:disabled { background: %3; }")
                             .arg(QColor::fromRgba(accentGreen).name(), QColor::fromRgba(accentGreenText).name(),
                                  FullDesktopPalette::line(this).name())
                             .arg(large ? 42 : 34));
    for (QWidget *line : lines_) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, FullDesktopPalette::line(this));
        line->setPalette(palette);
    }
}

// Placed before it is shown, so that it first appears at its final size. The focus lets the dialog
// receive keys such as Escape.
void FullDesktopSettingsDialog::present()
{
    place();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void FullDesktopSettingsDialog::place()
{
    // Must come before the size is worked out, which reads the dialog's own size. Without a window
    // the dialog keeps the size it has.
    if (window_)
        setGeometry(window_->rect());
    const QSize size = SettingsDialogLogic::dialogSize(this->size(), logic_->sectionIndex()());
    // In a 1400 x 900 window a common section gets 980 x 720 at (210, 90), and the shortcuts
    // section 1280 x 826 at (60, 37).
    panel_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    // The panel's ground, border and shadow are painted by the dialog, so a moved panel needs the
    // dialog painted again.
    update();
}

// QDialog calls this on Escape. The base version would hide the dialog at once, without the
// question about unsaved edits.
void FullDesktopSettingsDialog::reject()
{
    requestClose();
}

// May be called repeatedly: the logic drops a request while it is saving or while its question is
// still open.
void FullDesktopSettingsDialog::requestClose()
{
    startDetached(logic_->close(), QStringLiteral("closing the settings dialog"));
}

// Runs as the logic's finishClose hook, at most once to effect.
void FullDesktopSettingsDialog::end()
{
    if (result_.isComplete())
        return;
    result_.complete(QVariant(true));
    hide();
    // Deleting the dialog right here would destroy the logic, which it owns, while one of the
    // logic's own methods is still on the stack.
    deleteLater();
}

QCoro::Task<bool> FullDesktopSettingsDialog::askDiscard()
{
    auto *body = new FinancialText(QStringLiteral("关闭将放弃本次快捷键修改。"), {.softWrap = true});
    FullDesktopDialogOptions options;
    options.cancelLabel = QStringLiteral("继续编辑");
    const std::optional<bool> answer = co_await showFullDesktopDialog<bool>(
        this, QStringLiteral("尚未保存快捷键修改"), body, QStringLiteral("放弃修改"), [] { return true; }, options);
    // A question that ends without an answer counts as a wish to go on editing, so the draft is
    // kept.
    co_return answer.value_or(false);
}

void FullDesktopSettingsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The constructor's setStyleSheet() can already bring a style change here, before the logic
    // and the widgets exist.
    if (!done_)
        return; // still being set up
    // The rebuild sets style sheets and palettes itself. The flag keeps a style change that
    // arrives during it from starting another.
    if (event->type() == QEvent::StyleChange && !restyling_) {
        restyling_ = true;
        rebuildSidebar();
        refreshFooter();
        update();
        // In the shortcuts section a language change rebuilds nothing here, so the open editor
        // keeps its widgets.
        restyling_ = false;
    } else if (event->type() == QEvent::LanguageChange && !logic_->inShortcuts()) {
        rebuildSection();
        refreshFooter();
    }
}

// A close event is only accepted after finishClose() has set allowPop. Before that it is turned
// into a request, which may first ask about the draft.
void FullDesktopSettingsDialog::closeEvent(QCloseEvent *event)
{
    if (logic_->allowPop()) {
        event->accept();
        return;
    }
    event->ignore();
    requestClose();
}

bool FullDesktopSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only follows the window's size: the event is not consumed, and the window still handles it.
    if (watched == window_ && event->type() == QEvent::Resize)
        place();
    return QDialog::eventFilter(watched, event);
}

void FullDesktopSettingsDialog::mousePressEvent(QMouseEvent *event)
{
    // Outside the panel lies the barrier, where a press asks to close. Both the panel's geometry
    // and the event's position are in the dialog's coordinates.
    if (!panel_->geometry().contains(event->position().toPoint())) {
        event->accept();
        requestClose();
        return;
    }
    QDialog::mousePressEvent(event);
}

// Paints the barrier first and the panel's box over it. The dialog draws the box because the
// shadow reaches beyond the panel's own rectangle, where the panel could not paint.
void FullDesktopSettingsDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(barrierColor));
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration decoration;
    decoration.color = FullDesktopPalette::panel(this);
    decoration.radius = 9;
    decoration.borderColor = FullDesktopPalette::line(this);
    decoration.borderWidth = 1;
    decoration.shadow = BoxShadow{QColor::fromRgba(desktopDialogRoleColors(Brightness::dark).settingsShadow), QPointF(0, 16), 30};
    decoration.paint(painter, QRectF(panel_->geometry()));
}

bool settingsDialogOpen()
{
    return dialogOpen;
}

// Resumes its caller once the dialog has ended. A call while one is open returns at once, and its
// context and services go unused.
QCoro::Task<void> showFullDesktopSettingsDialog(QWidget *context, FullDesktopSettingsDialogServices services)
{
    if (dialogOpen)
        co_return;
    dialogOpen = true;
    // The constructor can throw as well as the wait. Were the flag left set, no settings dialog
    // could open again in this process.
    try {
        auto *dialog = new FullDesktopSettingsDialog(context, 0, std::move(services));
        // Held in this coroutine rather than read from the dialog later, because the dialog
        // deletes itself after it ends.
        const RouteResult closed = dialog->result();
        dialog->present();
        co_await closed;
    } catch (...) {
        dialogOpen = false;
        throw;
    }
    dialogOpen = false;
}

} // namespace tavrin
