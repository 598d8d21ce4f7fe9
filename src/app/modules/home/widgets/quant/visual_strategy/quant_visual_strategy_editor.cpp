/*
 * Builds the editor's page around one controller and keeps its views in step with the draft.
 * Notifications do not touch the views directly: they queue a single refresh, which runs on the
 * next turn of the event loop and passes over the header and the panels. User actions go the other
 * way, through callbacks into the controller or the draft, whose notifications then bring the
 * refresh. Dialogs are coroutines started detached, so the editor may be destroyed while one is
 * waiting. A palette change replaces the whole page, while the controller and its view state stay.
 */
#include "app/modules/home/widgets/quant/visual_strategy/quant_visual_strategy_editor.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_canvas_toolbar.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_canvas.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_console.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_library.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_properties.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The draft's name with a pencil; a tap opens the rename dialog.
class VisualNameButton : public QWidget {
public:
    // The limit of 320 pixels belongs with the elision width in refreshHeader: change one and the
    // other must follow.
    VisualNameButton(std::function<void()> tapped, QWidget *parent) : QWidget(parent), tapped_(std::move(tapped))
    {
        setObjectName(QStringLiteral("visual-strategy-name"));
        setCursor(Qt::PointingHandCursor);
        setMaximumWidth(320);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release and only inside the widget, so pressing and then dragging away
        // cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            tapped_();
    }

private:
    std::function<void()> tapped_;
};

// Hands the widget back so that the width can be set inside an addWidget call.
QWidget *fixedWidth(QWidget *widget, int width)
{
    widget->setFixedWidth(width);
    return widget;
}

} // namespace

// The order matters: the views built at the end take the controller by reference, and build() adds
// its page to the layout made just before it. The document is held by reference through the
// controller and must outlive the editor.
QuantVisualStrategyEditor::QuantVisualStrategyEditor(VisualStrategyDocument &document,
                                                     VisualStrategyEditorController::SaveCallback onSave, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("visual-strategy-editor"));
    controller_ = std::make_unique<VisualStrategyEditorController>(document, std::move(onSave));
    // The controller is owned by this editor, so the captured `this` is valid as long as the
    // controller can call it.
    controller_->saveFailed = [this] { return showSaveFailure(); };
    subscription_ = controller_->subscribe([this] { schedule(); });
    // Kept apart from the subscription above, which also fires for pure view changes such as
    // panning. This flag tells refresh() whether the draft itself notified. Which of the two is
    // called first does not matter, since the refresh runs in a later turn.
    documentChanged_ = connect(&document, &VisualStrategyDocument::changed, this, [this] { draftChanged_ = true; });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    build();
}

// Listening ends first, so that nothing schedules a refresh during the teardown, and dispose()
// ends the controller's waits.
QuantVisualStrategyEditor::~QuantVisualStrategyEditor()
{
    subscription_ = Subscription();
    disconnect(documentChanged_);
    controller_->dispose();
    // The views read the controller while they go.
    delete content_;
    content_ = nullptr;
}

// Makes the page from nothing, at construction and again after a palette change. Deleting the old
// page deletes its views as well, so each view pointer set here or in buildHeader() is stale until
// it is assigned anew; nothing may use them in between. On the first call `content_` is null and
// the delete does nothing.
void QuantVisualStrategyEditor::build()
{
    delete content_;
    const VisualEditorColors colors = visualColors(this);
    auto *scroll = new QScrollArea(this);
    content_ = scroll;
    scroll->setObjectName(QStringLiteral("visual-strategy-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The page grows with the window, but never below its minimum of 980 x 560; in a smaller
    // window the scroll bars take over.
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("visual-strategy-page"));
    page->setMinimumSize(980, 560);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colors.page);
    palette.setColor(QPalette::WindowText, colors.text);
    page->setPalette(palette);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(8);
    column->addWidget(buildHeader(page));

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *libraryFrame = new VisualFrame(page);
    // Library and toolbar both add nodes through the editor's own add(), not the controller's, so
    // that a fit follows.
    library_ = new VisualStrategyLibrary(*controller_, [this](VisualNodeKind kind) { add(kind); }, libraryFrame);
    libraryFrame->column()->addWidget(library_);
    row->addWidget(fixedWidth(libraryFrame, 190));

    auto *centre = new QVBoxLayout;
    centre->setSpacing(8);
    auto *stageFrame = new VisualFrame(page);
    QVBoxLayout *stageColumn = stageFrame->column();
    toolbar_ = new VisualCanvasToolbar(*controller_,
                                       {.add = [this](VisualNodeKind kind) { add(kind); },
                                        .autoLayout = [this] { controller_->autoLayout(); },
                                        .fit = [this] { controller_->fit(); }},
                                       stageFrame);
    stageColumn->addWidget(toolbar_);
    stage_ = new QStackedWidget(stageFrame);
    canvas_ = new VisualStrategyCanvas(*controller_, stage_);
    // The first fit is put off to a later turn, as it needs the viewport size that the layout is
    // only now settling.
    canvas_->firstLayout = [this] { fitLater(); };
    code_ = new VisualStrategyCodeView(*controller_, stage_);
    stage_->addWidget(canvas_);
    stage_->addWidget(code_);
    stageColumn->addWidget(stage_, 1);
    // Stage and console share the centre's height by stretch, 7 to 3, as far as their minimum
    // sizes allow.
    centre->addWidget(stageFrame, 7);
    auto *consoleFrame = new VisualFrame(page);
    console_ = new VisualStrategyConsole(*controller_, consoleFrame);
    consoleFrame->column()->addWidget(console_);
    centre->addWidget(consoleFrame, 3);
    row->addLayout(centre, 1);

    auto *propertiesFrame = new VisualFrame(page);
    properties_ = new VisualStrategyProperties(*controller_, [this] { startDetached(help(), QStringLiteral("visual editor help")); },
                                               propertiesFrame);
    propertiesFrame->column()->addWidget(properties_);
    row->addWidget(fixedWidth(propertiesFrame, 232));
    column->addLayout(row, 1);
    scroll->setWidget(page);
    layout()->addWidget(scroll);
    // The new code view has shown nothing yet, so the draft counts as changed even if it did not
    // notify. The refresh runs at once instead of being scheduled, so the page never appears with
    // empty labels.
    draftChanged_ = true;
    refresh();
}

// Lays out the fixed parts and stores the labels and buttons that vary. Name, save status and the
// save button's action stay empty here; refreshHeader() fills them, so it must run after every
// build.
QWidget *QuantVisualStrategyEditor::buildHeader(QWidget *parent)
{
    const VisualEditorColors colors = visualColors(this);
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("visual-strategy-header"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(2, 0, 2, 0);
    column->setSpacing(4);
    auto *crumbs = new QHBoxLayout;
    crumbs->setSpacing(4);
    crumbs->addWidget(visualText(QStringLiteral("策略编辑器"), header, {.size = 10, .muted = true, .maxLines = 1}));
    auto *chevron = new QLabel(header);
    chevron->setPixmap(boxIcon(Icon::visualChevronRight, colors.muted, 12).pixmap(12, 12));
    crumbs->addWidget(chevron);
    crumbs->addWidget(visualText(QStringLiteral("可视化编辑"), header, {.size = 10, .maxLines = 1}));
    crumbs->addStretch(1);
    crumbs->addWidget(visualText(QStringLiteral("策略草稿"), header, {.size = 10, .muted = true, .maxLines = 1}));
    column->addLayout(crumbs);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The button is a plain widget with its own layout: the name label and the pencil lie inside
    // it, and a click on either reaches the button, as a QLabel with plain text leaves mouse
    // events to its parent.
    auto *nameButton = new VisualNameButton([this] { startDetached(rename(), QStringLiteral("visual editor rename")); }, header);
    auto *nameRow = new QHBoxLayout(nameButton);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(6);
    name_ = visualLabel(nameButton, {.size = 16, .bold = true});
    name_->setObjectName(QStringLiteral("visual-strategy-name-text"));
    nameRow->addWidget(name_, 1);
    auto *pencil = new QLabel(nameButton);
    pencil->setPixmap(boxIcon(Icon::pencil, colors.muted, 14).pixmap(14, 14));
    nameRow->addWidget(pencil);
    row->addWidget(nameButton);
    row->addWidget(visualBadge(QStringLiteral("v1.0.0"), header));
    row->addWidget(visualBadge(QStringLiteral("草稿"), header));
    row->addStretch(1);
    statusIcon_ = new QLabel(header);
    row->addWidget(statusIcon_);
    status_ = visualLabel(header, {.size = 10, .muted = true});
    status_->setObjectName(QStringLiteral("visual-save-status"));
    row->addWidget(status_);
    auto *docs = new VisualChipButton(QStringLiteral("说明文档"), Icon::document, header);
    docs->setObjectName(QStringLiteral("visual-help"));
    docs->setAction([this] { startDetached(help(), QStringLiteral("visual editor help")); });
    row->addWidget(docs);
    codeToggle_ = new VisualChipButton(QStringLiteral("节点 JSON"), Icon::visualCode, header);
    codeToggle_->setObjectName(QStringLiteral("visual-code-toggle"));
    codeToggle_->setAction([this] { controller_->toggleCode(); });
    row->addWidget(codeToggle_);
    save_ = new VisualChipButton(QStringLiteral("保存草稿"), Icon::save, header, true);
    save_->setObjectName(QStringLiteral("visual-save"));
    row->addWidget(save_);
    column->addLayout(row);
    return header;
}

// Folds a burst of notifications into one refresh: if a drag notifies five times before the loop
// turns, the first call starts the timer and the other four return. The timer is bound to `this`,
// so it is dropped if the editor goes first.
void QuantVisualStrategyEditor::schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void QuantVisualStrategyEditor::refresh()
{
    // Both flags are cleared before any view is updated. A notification raised during the updates
    // below then schedules a new refresh, and a draft change among them is kept for it; clearing
    // them at the end would lose both.
    scheduled_ = false;
    const bool changed = std::exchange(draftChanged_, false);
    stage_->setCurrentWidget(controller_->showCode() ? static_cast<QWidget *>(code_) : canvas_);
    // A hidden canvas is not synced. Leaving the code view changes the controller's state, which
    // notifies and so brings a refresh that syncs it.
    if (!controller_->showCode())
        canvas_->sync();
    // Called even while the canvas is shown, because the draft flag is already used up: a change
    // not passed on now would not be reported again.
    code_->refresh(changed);
    toolbar_->refresh();
    library_->refresh();
    properties_->refresh();
    console_->refresh();
    refreshHeader();
}

// Runs on every refresh, panning included, so the name and the status icon are touched only when
// what they show differs.
void QuantVisualStrategyEditor::refreshHeader()
{
    const VisualEditorColors colors = visualColors(this);
    const VisualStrategyDocument &document = controller_->document();
    // Only the default name is a text of the system; any other is the user's.
    const QString name =
        document.name() == VisualStrategyDocument::defaultName ? fullDesktopText(document.name()) : document.name();
    // Name and pencil take at most 320: a long name elides.
    const QString shownName = name_->fontMetrics().elidedText(name, Qt::ElideRight, 296);
    if (name_->text() != shownName) {
        name_->setText(shownName);
        name_->setFixedWidth(name_->fontMetrics().horizontalAdvance(shownName) + 2);
    }
    // Saved means that the draft stands at the revision last marked as saved. An edit made while a
    // save is running moves the revision on, so the draft still reads as unsaved when that save
    // ends.
    const bool saved = document.revision() == document.savedRevision();
    status_->setText(fullDesktopText(saved ? QStringLiteral("已保存") : QStringLiteral("未保存")));
    if (shownSaved_ != saved) {
        shownSaved_ = saved;
        statusIcon_->setPixmap(boxIcon(saved ? Icon::visualCheckCircle : Icon::pencil,
                                               saved ? colors.success : colors.warning, 14)
                                   .pixmap(14, 14));
    }
    codeToggle_->setLabel(controller_->showCode() ? QStringLiteral("返回画布") : QStringLiteral("节点 JSON"));
    codeToggle_->setSelected(controller_->showCode());
    save_->setLabel(controller_->saving() ? QStringLiteral("保存中") : QStringLiteral("保存草稿"));
    // While a save runs the button has no action, so a second click cannot start another one
    // beside it. The action comes back with the refresh after the saving flag falls.
    if (controller_->saving())
        save_->setAction({});
    else
        save_->setAction([this] { startDetached(controller_->save(), QStringLiteral("visual editor save")); });
}

void QuantVisualStrategyEditor::add(VisualNodeKind kind)
{
    controller_->add(kind);
    fitLater();
}

// The refresh comes first so that the views already hold a node just added when the fit is
// computed. It also clears the scheduled flag; a refresh still queued simply runs once more. The
// fit's own change of the transformation reaches the views through the usual notification.
void QuantVisualStrategyEditor::fitLater()
{
    // After the next frame, and only while the editor is shown.
    QTimer::singleShot(0, this, [this] {
        refresh();
        controller_->fit();
    });
}

// The coroutine is suspended while the dialog is open, and the editor may be destroyed meanwhile.
// After the wait, `alive` must therefore be tested before any member is used.
QCoro::Task<void> QuantVisualStrategyEditor::rename()
{
    const QPointer<QuantVisualStrategyEditor> alive(this);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("visual-rename-field"));
    field->setText(controller_->document().name());
    field->setPlaceholderText(fullDesktopText(QStringLiteral("输入策略名称")));
    field->setMaxLength(80);
    field->setStyleSheet(visualFieldStyle(visualColors(this), 12));
    // Focus is asked for one turn later, once the dialog has been put up around the field. With
    // the field as context the call is dropped if the field goes first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    FullDesktopDialogOptions options;
    // A name of spaces alone cannot be confirmed: "   " trims to an empty text.
    options.canConfirm = [field] { return !field->text().trimmed().isEmpty(); };
    options.confirmButtonKey = QStringLiteral("visual-rename-confirm");
    // The result is read through a guarded pointer, which gives an empty text instead of reading a
    // field already destroyed.
    const QPointer<QLineEdit> watched(field);
    QCoro::Task<std::optional<QString>> dialog = showFullDesktopDialog<QString>(
        this, QStringLiteral("策略名称"), field, QStringLiteral("保存"), [watched] { return watched ? watched->text() : QString(); },
        options);
    const std::optional<QString> chosen = co_await std::move(dialog);
    // No value means that the dialog ended without a confirmed name; the draft keeps its old one.
    if (!alive || !chosen)
        co_return;
    controller_->document().rename(*chosen);
}

// Nothing of the editor is used after the wait, so unlike rename() this needs no guard on `this`.
QCoro::Task<void> QuantVisualStrategyEditor::help()
{
    constexpr int helpWidth = 372;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("visual-help-body"));
    body->setFixedWidth(helpWidth);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const QString &line :
         {QStringLiteral("从节点库添加节点，拖动调整位置。"), QStringLiteral("点击输出端口，再点击目标输入端口完成连线。"),
          QStringLiteral("选择节点后，在右侧编辑参数或移除连线。"), QStringLiteral("使用撤销、重做及自动布局整理画布。"),
          QStringLiteral("保存草稿会写入本机；代码视图展示节点图配置。"),
          QStringLiteral("回测配置可将受支持节点映射为本地执行模型；未支持规则会明确拒绝。")}) {
        // Wrapped to the dialog's width, as tall as its lines need.
        QLabel *text = visualLabel(body, {.muted = true});
        // Wrapping and text must both be set before the height is measured, or it would be that of
        // another layout. The width measured for is the body's fixed one, which the zero margins
        // leave whole to the label.
        text->setWordWrap(true);
        text->setText(fullDesktopText(line));
        text->setMinimumHeight(text->heightForWidth(helpWidth));
        column->addWidget(text);
    }
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.confirmButtonKey = QStringLiteral("visual-help-confirm");
    QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(
        this, QStringLiteral("可视化策略编辑器"), body, QStringLiteral("知道了"), [] { return true; }, options);
    co_await std::move(dialog);
}

// The controller awaits this from its save, so that task ends only after the dialog is closed. As
// in help(), no member is read after the wait.
QCoro::Task<void> QuantVisualStrategyEditor::showSaveFailure()
{
    FinancialText *body = visualText(QStringLiteral("无法保存草稿，请重试。"), nullptr, {.maxLines = 3});
    body->setObjectName(QStringLiteral("visual-save-failure"));
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.confirmButtonKey = QStringLiteral("visual-save-failure-confirm");
    QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(
        this, QStringLiteral("保存失败"), body, QStringLiteral("确定"), [] { return true; }, options);
    co_await std::move(dialog);
}

void QuantVisualStrategyEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Without a page there is nothing to replace. The rebuild waits for the next turn because Qt
    // is still passing the palette on to the child widgets, and deleting them within this handler
    // would pull them from under it.
    if (event->type() == QEvent::PaletteChange && content_)
        // Style sheets carry the scheme's colours: lay the views out anew.
        QTimer::singleShot(0, this, [this] { build(); });
    else if (event->type() == QEvent::LanguageChange)
        schedule();
}

} // namespace tavrin
