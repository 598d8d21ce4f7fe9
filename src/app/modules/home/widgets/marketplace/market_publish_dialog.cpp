/*
 * Builds the body of the publish dialog, runs its asynchronous work and shows it in a modal frame.
 * The controls write each edit into form_, and rebuild() makes the current step's page anew from
 * it, so typed text carries over between steps. The coroutines loadRuns, selectRun, pickCover and
 * save report results and failures through form_ and rebuild; a successful save emits finished
 * instead. After awaiting, they check that the dialog still exists before touching a member.
 * showMarketPublishDialog turns the finished signal into the result its caller awaits.
 */
#include "app/modules/home/widgets/marketplace/market_publish_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/modules/home/widgets/marketplace/market_cover.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_backtest.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/modules/home/workbench/marketplace/market_backtest_source.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/quant/presentation/quant_modal_route.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/quant/ziv/result_projection.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtConcurrent>

namespace tavrin {

namespace {

// A cover file's size and, when it may be one, its bytes, read on a worker.
struct CoverFile {
    qint64 size = 0;
    QByteArray bytes;
};

// Touches no widget, so it can run on a pool thread. A missing file gives size 0 and no bytes, and
// one that cannot be opened gives its size and no bytes; neither throws.
CoverFile readCover(const QString &path)
{
    CoverFile cover;
    cover.size = QFileInfo(path).size();
    // An oversized file is reported by its size alone, without loading it.
    if (cover.size > MarketPublishForm::coverLimit)
        return cover;
    QFile file(path);
    // The read is capped at one byte past the limit: a file that grew after the size check cannot
    // fill the memory, yet still shows as too long.
    if (file.open(QIODevice::ReadOnly))
        cover.bytes = file.read(MarketPublishForm::coverLimit + 1);
    return cover;
}

} // namespace

MarketPublishDialog::MarketPublishDialog(std::shared_ptr<RemoteStrategyMarketplaceStore> store,
                                         std::shared_ptr<MarketBacktestSource> backtests, MarketPublishForm::Opening opening,
                                         QWidget *parent)
    : QWidget(parent), store_(std::move(store)), backtests_(std::move(backtests)),
      form_(*store_, [&] {
          // Members are initialised in declaration order, so store_ and backtests_ are ready here.
          // The test must read the member, because the parameter of nearly the same name has
          // already been moved from.
          opening.hasBacktestSource = backtests_ != nullptr;
          return std::move(opening);
      }())
{
    setObjectName(QStringLiteral("market-publish-dialog"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    const ModelDetailColours colours = ModelDetailColours::of(this);
    // The source label and the step row take layout places 0 and 1; rebuild() counts on that when
    // it inserts the page at 2 and the error line at 3.
    column_->addWidget(modelDetailLabel(fullDesktopText(QStringLiteral("来源：")) + form_.opening().title,
                                        {.color = colours.muted, .translate = false}, this));
    QWidget *stepRow = marketRow(this);
    const char *const names[] = {"作品介绍", "使用与授权", "预览"};
    for (int i = 0; i < 3; ++i) {
        auto *button = quantWorkbenchButton(QStringLiteral("%1. %2").arg(i + 1).arg(fullDesktopText(QString::fromUtf8(names[i]))),
                                            QStringLiteral("outlined"), stepRow);
        button->setObjectName(QStringLiteral("market-publish-step-%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { showStep(i); });
        stepRow->layout()->addWidget(button);
        steps_ << button;
    }
    static_cast<QHBoxLayout *>(stepRow->layout())->addStretch(1);
    column_->addWidget(stepRow);
    // Not added to the column here: the first rebuild() gives the line its place.
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("market-publish-error"));
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: %1;").arg(colours.red.name()));
    // The three actions start without a parent, since actions() hands them to a dialog frame.
    // Until a parent takes them, the destructor is what frees them.
    cancel_ = quantWorkbenchButton(QStringLiteral("取消"), QStringLiteral("outlined"), nullptr);
    saveDraft_ = quantWorkbenchButton(QStringLiteral("保存发布草稿"), QStringLiteral("outlined"), nullptr);
    saveDraft_->setObjectName(QStringLiteral("market-save-draft"));
    submit_ = quantWorkbenchButton(QStringLiteral("提交审核"), QStringLiteral("filled"), nullptr);
    submit_->setObjectName(QStringLiteral("market-submit"));
    // The actions sit in the dialog frame's row, outside the body's look.
    for (QPushButton *action : {cancel_.data(), saveDraft_.data(), submit_.data()})
        QuantWorkbenchScope::apply(*action);
    connect(cancel_.data(), &QPushButton::clicked, this, [this] { emit finished(false); });
    connect(saveDraft_.data(), &QPushButton::clicked, this, [this] { startDetached(save(false), QStringLiteral("a publication draft")); });
    connect(submit_.data(), &QPushButton::clicked, this, [this] { startDetached(save(true), QStringLiteral("a publication")); });
    // Has to follow the creation of the step buttons, the error line and the actions, because
    // rebuild() updates them all.
    rebuild();
    if (backtests_)
        startDetached(loadRuns(), QStringLiteral("the runs of a publication"));
}

MarketPublishDialog::~MarketPublishDialog()
{
    // A null pointer means the button was already destroyed, for instance with its frame. One that
    // has a parent is left to that parent, so neither case is deleted twice.
    for (const QPointer<QPushButton> &action : {cancel_, saveDraft_, submit_}) {
        if (action && !action->parent())
            delete action.data();
    }
}

QList<QWidget *> MarketPublishDialog::actions() const
{
    return {cancel_.data(), saveDraft_.data(), submit_.data()};
}

void MarketPublishDialog::showStep(int step)
{
    // A step change is dropped, not queued, while a save or a run load is under way.
    if (busy_)
        return;
    // Out-of-range steps land on the nearest page: 5 shows the preview (2) and -1 the introduction
    // (0).
    step_ = std::clamp(step, 0, 2);
    rebuild();
}

void MarketPublishDialog::setBusy(bool busy)
{
    // Set before rebuild(), which reads busy_ to enable or disable the controls. The signal goes
    // last, so a listener finds both the flag and the widgets up to date.
    busy_ = busy;
    rebuild();
    emit busyChanged(busy);
}

// Brings the whole body in line with step_, busy_, loadingRuns_ and form_. Call it after changing
// any of these from code; plain edits skip it, as replacing the page would take the focus from the
// field being typed in.
void MarketPublishDialog::rebuild()
{
    for (int i = 0; i < steps_.size(); ++i) {
        steps_[i]->setEnabled(!busy_);
        steps_[i]->setStyleSheet(i == step_ ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px; padding: 0 12px; }")
                                                  .arg(ModelDetailColours::action.name(), ModelDetailColours::ink.name())
                                            : QString());
    }
    for (const QPointer<QPushButton> &action : {cancel_, saveDraft_, submit_}) {
        if (action)
            action->setEnabled(!busy_);
    }
    if (submit_)
        submit_->setText(fullDesktopText(busy_ ? QStringLiteral("保存中…") : QStringLiteral("提交审核")));
    if (content_) {
        // A control of the old step may be the one that asked for this.
        column_->removeWidget(content_);
        // deleteLater() only acts once control is back in the event loop, so the old page is
        // hidden now to keep it from showing over the new one until then.
        content_->hide();
        content_->deleteLater();
    }
    content_ = step_ == 0 ? introduction() : step_ == 1 ? usage() : preview();
    column_->insertWidget(2, content_);
    error_->setVisible(form_.error.has_value());
    error_->setText(form_.error ? fullDesktopText(*form_.error) : QString());
    // Removing a widget the layout does not hold does nothing, which makes this pair work on the
    // first call too, when error_ is not in the column yet.
    column_->removeWidget(error_);
    column_->insertWidget(3, error_);
}

// Makes a captioned field bound to one form key. One line gives a QLineEdit, more give a
// QPlainTextEdit. The box has no parent at first; adding it to a page's layout gives it one, and
// it is then destroyed with the page.
QWidget *MarketPublishDialog::textField(const QString &key, const QString &label, int lines)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(modelDetailLabel(label, {.size = 11, .color = ModelDetailColours::of(this).muted}, box));
    if (lines == 1) {
        auto *edit = new QLineEdit(form_.text(key), box);
        edit->setObjectName(QStringLiteral("market-publish-") + key);
        // textEdited fires for the user's typing only, not for text set by code.
        connect(edit, &QLineEdit::textEdited, this, [this, key](const QString &text) { form_.setText(key, text); });
        column->addWidget(edit);
    } else {
        auto *edit = new QPlainTextEdit(form_.text(key), box);
        edit->setObjectName(QStringLiteral("market-publish-") + key);
        // Height grows by 18 pixels a line plus 14 for the frame: 5 lines make 104 pixels, 2 lines
        // make 50.
        edit->setFixedHeight(18 * lines + 14);
        // The initial text was given in the constructor, before this connection, so building the
        // page does not write back to the form.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, key, edit] { form_.setText(key, edit->toPlainText()); });
        column->addWidget(edit);
    }
    return box;
}

QWidget *MarketPublishDialog::select(const QString &key, const QString &label, const QStringList &choices)
{
    QList<std::pair<QString, QString>> options;
    // The same string fills both halves of the pair, so no separate table of values and captions
    // has to be kept in step.
    for (const QString &choice : choices)
        options.append({choice, choice});
    auto *field = new QuantWorkbenchSelect({.label = label,
                                            .value = form_.text(key),
                                            .options = options,
                                            .onChanged = [this, key](const QString &value) { form_.setText(key, value); },
                                            .key = QStringLiteral("market-publish-") + key,
                                            .translateOptions = true});
    field->setEnabled(!busy_);
    return field;
}

QWidget *MarketPublishDialog::introduction()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(textField(QStringLiteral("title"), QStringLiteral("作品名称 *"), 1));
    column->addWidget(textField(QStringLiteral("summary"), QStringLiteral("一句话简介 *"), 2));
    column->addWidget(textField(QStringLiteral("description"), QStringLiteral("策略逻辑与特点 *"), 5));
    QWidget *choices = marketRow(page, 12);
    // Equal stretch factors make the two selects share the row's width evenly.
    static_cast<QHBoxLayout *>(choices->layout())->addWidget(select(QStringLiteral("category"), QStringLiteral("策略类型"), MarketPublishForm::categories()), 1);
    static_cast<QHBoxLayout *>(choices->layout())->addWidget(select(QStringLiteral("asset"), QStringLiteral("适用市场"), MarketPublishForm::assets()), 1);
    column->addWidget(choices);
    column->addWidget(textField(QStringLiteral("timeframe"), QStringLiteral("适用周期 *"), 1));
    column->addWidget(textField(QStringLiteral("video"), QStringLiteral("演示视频地址（可选）"), 1));
    QWidget *coverRow = marketRow(page);
    auto *pick = quantWorkbenchButton(QStringLiteral("选择封面图片"), QStringLiteral("outlined"), coverRow);
    pick->setObjectName(QStringLiteral("market-publish-cover"));
    pick->setEnabled(!busy_);
    connect(pick, &QPushButton::clicked, this, [this] { startDetached(pickCover(), QStringLiteral("a cover pick")); });
    coverRow->layout()->addWidget(pick);
    if (!form_.cover().isEmpty()) {
        auto *remove = quantWorkbenchButton(QStringLiteral("移除封面"), QStringLiteral("outlined"), coverRow);
        remove->setObjectName(QStringLiteral("market-publish-cover-remove"));
        connect(remove, &QPushButton::clicked, this, [this] {
            // This runs inside the clicked signal of a button on the page that rebuild() replaces.
            // It is sound because the old page is deleted later, not on the spot. The new page
            // then has neither the remove button nor the picture.
            form_.setCover(QString());
            rebuild();
        });
        coverRow->layout()->addWidget(remove);
    }
    static_cast<QHBoxLayout *>(coverRow->layout())->addStretch(1);
    column->addWidget(coverRow);
    if (!form_.cover().isEmpty())
        column->addWidget(marketCover(form_.cover(), page));
    return page;
}

QWidget *MarketPublishDialog::usage()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(textField(QStringLiteral("usage"), QStringLiteral("使用方法与参数说明 *"), 4));
    column->addWidget(textField(QStringLiteral("risks"), QStringLiteral("风险与适用限制 *"), 3));
    column->addWidget(textField(QStringLiteral("notes"), QStringLiteral("本次版本说明 *"), 2));
    // The select shows the run that is actually attached. After a failed load nothing is attached,
    // so it falls back to the empty id.
    const QString attached = form_.backtest ? resultText(form_.backtest->value(u"runId")) : QString();
    auto *runs = new QuantWorkbenchSelect({.label = QStringLiteral("附加已完成回测（可选）"),
                                           .value = attached,
                                           .options = form_.runOptions(fullDesktopText(QStringLiteral("不附加回测结果"))),
                                           .onChanged = [this](const QString &value) {
                                               startDetached(selectRun(value), QStringLiteral("a publication's run"));
                                           },
                                           .key = QStringLiteral("market-backtest-select")});
    // Also disabled while the list itself is loading, when the dialog as a whole is not busy and
    // the other controls stay usable.
    runs->setEnabled(!busy_ && !loadingRuns_);
    column->addWidget(runs);
    if (const std::optional<QString> note = form_.runNote(loadingRuns_))
        column->addWidget(modelDetailLabel(*note, {.size = 11, .color = colours.muted}, page));
    if (form_.backtest) {
        column->addWidget(modelDetailLabel(QStringLiteral("已附加回测结果"), {.weight = 600}, page));
        column->addWidget(backtestSummary(*form_.backtest));
    }
    column->addWidget(modelDetailLabel(QStringLiteral("免费 · 可查看逻辑、修改自用；不会分享你的账户或历史行情。"), {.size = 11, .color = colours.muted}, page));
    // Each tuple pairs a caption with a pointer to the form's flag and an object name. The
    // pointers go into form_, a member of this dialog, so they stay valid for as long as a
    // checkbox can be toggled.
    for (const auto &[label, flag, key] : {std::tuple{"允许保留来源后再次发布", &form_.allowRepublish, "market-publish-republish"},
                                           std::tuple{"允许商业使用", &form_.allowCommercial, "market-publish-commercial"}}) {
        auto *check = new QCheckBox(fullDesktopText(QString::fromUtf8(label)), page);
        check->setObjectName(QString::fromLatin1(key));
        // Set before the connection below, so showing the stored state does not count as a toggle.
        check->setChecked(*flag);
        check->setEnabled(!busy_);
        connect(check, &QCheckBox::toggled, this, [flag](bool on) { *flag = on; });
        column->addWidget(check);
    }
    return page;
}

QWidget *MarketPublishDialog::preview()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *card = new ModelDetailPanel(page);
    card->setObjectName(QStringLiteral("market-publish-preview"));
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(14, 14, 14, 14);
    inside->setSpacing(6);
    // Shown untranslated, since the title is the user's own text and not one of the interface's.
    inside->addWidget(modelDetailLabel(form_.text(QStringLiteral("title")), {.size = 15, .weight = 600, .translate = false}, card));
    const QStringList lines = form_.previewLines();
    // The second preview line, index 1, is the muted one; a change to the order in previewLines()
    // has to be matched here.
    for (int i = 0; i < lines.size(); ++i)
        inside->addWidget(modelDetailLabel(lines[i], {.color = i == 1 ? colours.muted : colours.text, .translate = false}, card));
    column->addWidget(card);
    if (form_.backtest) {
        column->addWidget(modelDetailLabel(QStringLiteral("回测结果"), {.weight = 600}, page));
        column->addWidget(backtestSummary(*form_.backtest));
    } else {
        column->addWidget(modelDetailLabel(QStringLiteral("未提供回测成绩"), {.color = colours.muted}, page));
    }
    return page;
}

// The attached record as a release shows it.
QWidget *MarketPublishDialog::backtestSummary(const JsonObject &record)
{
    // Created without a parent: the layout that each caller adds it to takes it over.
    return new QuantMarketplaceBacktest(record);
}

// Fills the list of runs offered on the usage page. It needs a non-null backtests_, which the
// constructor checks before starting it. It uses loadingRuns_ and not busy_, so the user can go on
// writing, saving or cancelling meanwhile.
QCoro::Task<void> MarketPublishDialog::loadRuns()
{
    // The watch, the guarded pointer and the shared source live in the coroutine's frame, not in
    // the dialog. The dialog may be destroyed during the wait, and these are what can still be
    // used afterwards.
    const AliveToken::Watch alive = alive_.watch();
    const QPointer<MarketPublishDialog> self(this);
    const std::shared_ptr<MarketBacktestSource> source = backtests_;
    loadingRuns_ = true;
    rebuild();
    try {
        QList<JsonObject> runs = co_await source->list();
        if (alive.expired() || !self)
            co_return;
        form_.runs = std::move(runs);
    } catch (const std::exception &failure) {
        if (alive.expired() || !self)
            co_return;
        // A failed listing only sets the error line; form_.runs keeps what it held and publishing
        // without a run remains possible.
        form_.error = exceptionText(failure);
    }
    loadingRuns_ = false;
    rebuild();
}

// Attaches the chosen run to the form. The id is taken by value because the caller's string, a
// reference in the select's callback, may be gone when the coroutine resumes.
QCoro::Task<void> MarketPublishDialog::selectRun(QString runId)
{
    const AliveToken::Watch alive = alive_.watch();
    const QPointer<MarketPublishDialog> self(this);
    // An empty id stands for no run: it detaches at once, without going busy or asking the source.
    if (runId.isEmpty()) {
        form_.backtest.reset();
        rebuild();
        co_return;
    }
    form_.error.reset();
    // The earlier record is dropped before loading, so a failed load leaves no run attached
    // instead of the previous one under a new choice.
    form_.backtest.reset();
    setBusy(true);
    try {
        // Thrown inside the try so that a missing source reaches the error line by the same path
        // as a failed load, and setBusy(false) still runs.
        if (!backtests_)
            throw StateError(QStringLiteral("请从我的策略打开发布，以选择本机回测记录。"));
        const std::shared_ptr<MarketBacktestSource> source = backtests_;
        JsonObject record = co_await source->load(runId);
        if (alive.expired() || !self)
            co_return;
        form_.backtest = std::move(record);
    } catch (const std::exception &failure) {
        if (alive.expired() || !self)
            co_return;
        form_.error = exceptionText(failure);
    }
    setBusy(false);
}

QCoro::Task<void> MarketPublishDialog::pickCover()
{
    const AliveToken::Watch alive = alive_.watch();
    const QPointer<MarketPublishDialog> self(this);
    try {
        QCoro::Task<std::optional<QString>> choosing = QuantFilePicker::current()->openFile(this, QStringLiteral("png jpg jpeg"));
        const std::optional<QString> path = co_await std::move(choosing);
        // A dismissed picker gives no path; the cover and the page then stay as they are.
        if (!path || alive.expired() || !self)
            co_return;
        // Reading on a pool thread keeps a slow disk from freezing the window. The path is copied
        // into the call.
        const CoverFile file = co_await QtConcurrent::run(readCover, *path);
        if (alive.expired() || !self)
            co_return;
        // Inside the try, so an exception from coverFrom becomes the error line's text and the
        // earlier cover is kept.
        form_.setCover(MarketPublishForm::coverFrom(file.size, file.bytes));
    } catch (const std::exception &failure) {
        if (alive.expired() || !self)
            co_return;
        form_.error = exceptionText(failure);
    }
    rebuild();
}

// Stores the draft and, when asked, submits it. Success ends the dialog through finished(true); a
// failure leaves it open with the message and the form's contents, ready for another attempt.
QCoro::Task<void> MarketPublishDialog::save(bool submit)
{
    // The flag is set before the first wait, so a second press during a save returns here and
    // cannot store or submit twice.
    if (busy_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const QPointer<MarketPublishDialog> self(this);
    // A copy of its own keeps the store alive until both requests are done, even if the dialog
    // goes first.
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = store_;
    form_.error.reset();
    setBusy(true);
    try {
        QCoro::Task<QString> saving
            = store->saveDraft(form_.opening().contents, form_.values(), form_.listingId(), form_.opening().sourceId);
        const QString draftId = co_await std::move(saving);
        // Submission works on the id the store has just returned, so it must wait for the draft.
        // If it fails, the draft is already stored. The dialog's existence is checked only after
        // this step, so its closing does not cut a submission short.
        if (submit)
            co_await store->submit(draftId);
        if (alive.expired() || !self)
            co_return;
        // Cleared before the signal, because the mayClose callback of the modal route refuses to
        // close while busy() is true. setBusy(false) is not used here, as it would rebuild a page
        // that is about to go.
        busy_ = false;
        emit finished(true);
        co_return;
    } catch (const std::exception &failure) {
        if (alive.expired() || !self)
            co_return;
        form_.error = exceptionText(failure);
    }
    setBusy(false);
}

QCoro::Task<std::optional<bool>> showMarketPublishDialog(QWidget *context, QString contents, QString title, QString sourceId,
                                                          std::shared_ptr<RemoteStrategyMarketplaceStore> store,
                                                          std::shared_ptr<MarketBacktestSource> backtests,
                                                          std::optional<JsonObject> draft)
{
    auto *body = new MarketPublishDialog(std::move(store), std::move(backtests),
                                         {.contents = std::move(contents), .title = std::move(title), .sourceId = std::move(sourceId),
                                          .draft = std::move(draft)});
    QuantWorkbenchScope::apply(*body);
    FullDesktopDialog<bool> dialog = FullDesktopDialog<bool>::withActions(QStringLiteral("发布策略"), body, body->actions(),
                                                                          {.key = QStringLiteral("market-publish"), .maxWidth = 760});
    FullDesktopDialogFrame *frame = dialog.buildFrame();
    // Starts as none and is shared between the signal handler and this coroutine, so it stays
    // valid whichever ends first.
    auto saved = std::make_shared<std::optional<bool>>();
    // Only a save writes the result; a cancel leaves none. Both then dismiss the frame the same
    // way, and other ways of closing also end with none.
    QObject::connect(body, &MarketPublishDialog::finished, frame, [saved, frame](bool done) {
        if (done)
            *saved = true;
        frame->pressDismiss();
    });
    // The frame's close control is disabled while a save or a run load runs.
    if (QAbstractButton *close = frame->closeButton())
        QObject::connect(body, &MarketPublishDialog::busyChanged, close, [close](bool busy) { close->setEnabled(!busy); });
    // The route may ask mayClose after the body is destroyed; a body that is gone counts as free
    // to close.
    const QPointer<MarketPublishDialog> guard(body);
    QCoro::Task<void> showing
        = QuantModalRoute::show(context, frame, {.barrierCloses = false, .mayClose = [guard] { return !guard || !guard->busy(); }});
    co_await std::move(showing);
    co_return *saved;
}

} // namespace tavrin
