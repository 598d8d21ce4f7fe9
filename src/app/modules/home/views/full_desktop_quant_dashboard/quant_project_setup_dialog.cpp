/*
 * Lets the user edit copies of a strategy project's replay settings and writes them to the live
 * project when saved. rebuild() brings the error line, the buttons and the body in line with the
 * current flags and project. Leaving or switching first asks about unsaved changes, while save()
 * checks the copy, stores it and then applies it. Each way out goes through finish(), which
 * records one end. showQuantProjectSetup() hosts the dialog in a frame, waits for it to go and
 * then acts on that end.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_setup_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_setup_body.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/presentation/quant_modal_route.h"
#include "app/quant/presentation/workbench/quant_settings_form_scope.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The text of a failure as the dialog shows it: a state error without its
// prefix.
QString failureText(const std::exception &failure)
{
    QString text = exceptionText(failure);
    // The prefix is 11 characters long, so "Bad state: no model" becomes "no model"; other texts
    // pass unchanged.
    if (text.startsWith(u"Bad state: "))
        text.remove(0, 11);
    return text;
}

} // namespace

// drafts_ starts from the member inputs_, since the parameter has already been moved from. It gets
// a function to look up live documents by name, so copies can be made later for projects chosen in
// the dialog.
QuantProjectSetupDialog::QuantProjectSetupDialog(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players,
                                                 Inputs inputs, QWidget *parent)
    : QWidget(parent), state_(state), players_(players), inputs_(std::move(inputs)),
      drafts_([&state](const QString &name) -> VisualStrategyDocument & { return state.documentFor(name); },
              inputs_.project)
{
    setObjectName(u"replay-project-setup"_s);
    QuantWorkbenchScope::apply(*this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    errorLine_ = new QLabel(this);
    errorLine_->setObjectName(u"replay-project-setup-error"_s);
    errorLine_->setTextFormat(Qt::PlainText);
    errorLine_->setWordWrap(true);
    errorLine_->setStyleSheet(
        u"font-size: 11px; color: %1;"_s.arg(QuantWorkbenchPalette::of(this).error.name(QColor::HexArgb)));
    errorLine_->hide();
    column->addWidget(errorLine_);
    // The composition editor below scrolls itself: the body only bounds it.
    holder_ = new QWidget(this);
    holder_->setFixedHeight(inputs_.bodyHeight);
    new QVBoxLayout(holder_);
    holder_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder_);

    // The buttons have no parent here: actions() hands them to the frame's row, and the destructor
    // deletes them.
    cancel_ = quantWorkbenchButton(u"取消"_s, u"outlined"_s, nullptr);
    cancel_->setObjectName(u"replay-settings-cancel"_s);
    done_ = quantWorkbenchButton(u"保存设置"_s, u"filled"_s, nullptr);
    done_->setObjectName(u"replay-settings-done"_s);
    // The row of the frame is outside the body's look.
    QuantWorkbenchScope::apply(*cancel_);
    QuantWorkbenchScope::apply(*done_);
    connect(cancel_, &QPushButton::clicked, this, [this] { startDetached(close(), u"the replay setup's close"_s); });
    connect(done_, &QPushButton::clicked, this, [this] { startDetached(save(), u"the replay setup's save"_s); });
    // Sets the button and error states at once; the body follows with the first show.
    rebuild();
}

QuantProjectSetupDialog::~QuantProjectSetupDialog()
{
    // The editors go before the copies they edit.
    delete content_;
    delete cancel_;
    delete done_;
}

QList<QWidget *> QuantProjectSetupDialog::actions() const { return {cancel_, done_}; }

// Called after each change of flags, error or project. The body is remade just for a first build
// or another project, so saving or a refused save keeps the editors and what was typed in them.
void QuantProjectSetupDialog::rebuild()
{
    errorLine_->setText(error_ ? fullDesktopText(*error_) : QString());
    errorLine_->setVisible(error_.has_value());
    cancel_->setEnabled(!saving_);
    done_->setEnabled(!saving_);
    done_->setText(fullDesktopText(saving_ ? u"正在保存…"_s : u"保存设置"_s));
    const std::optional<QString> &project = drafts_.selected();
    // The body waits until the dialog shows in its frame over the window:
    // made before, every widget of it would be restyled by each move.
    if (!built_ && !isVisible())
        return;
    // built_ is tested apart from the project because select() clears it to force a new body.
    // Without that, picking the same project again would leave the old body on a copy that has
    // been dropped.
    if (!built_ || project != contentFor_) {
        built_ = true;
        contentFor_ = project;
        if (content_) {
            // A switch comes from inside the old body: it goes after this turn.
            content_->hide();
            // Without a parent the old body leaves the holder's layout, so the new one does not
            // share the space with it until the deletion.
            content_->setParent(nullptr);
            content_->deleteLater();
        }
        // Both stay null when no project is selected, and the body is then made without a copy to
        // edit.
        QuantSettingsFormController *form = nullptr;
        VisualStrategyDocument *draft = nullptr;
        if (project) {
            QuantProjectSetupDrafts::Draft &made = drafts_.draftFor(*project);
            form = &made.form;
            draft = made.document.get();
        }
        // The callbacks go into the body and start coroutines, so they check this guarded pointer
        // instead of relying on the dialog still being there.
        const QPointer<QuantProjectSetupDialog> self(this);
        QuantReplaySetupBody::Inputs body{
            .staged = true,
            .projectName = project,
            .draft = draft,
            .selectModel = [self](const QString &value) {
                if (self)
                    startDetached(self->select(value), u"the replay setup's model"_s);
            },
            .onImportModel = [self] {
                if (self)
                    startDetached(self->importModel(), u"the replay setup's import"_s);
            },
            .onDataManagement = [self] {
                if (self)
                    startDetached(self->close(true), u"the replay setup's data management"_s);
            },
            .importReplayModel = inputs_.importReplayModel};
        // Made in place: a body made apart and then moved under the
        // dialog's style sheet has every widget in it restyled.
        auto *scope = new QuantSettingsFormScope(form, nullptr, holder_);
        body_ = new QuantReplaySetupBody(state_, players_, std::move(body), scope);
        scope->layout()->addWidget(body_);
        content_ = scope;
        holder_->layout()->addWidget(scope);
        // Shown now rather than a turn later, so the first paint has it.
        if (holder_->isVisible())
            scope->show();
    }
    // Locks the editors during a save, so the copy cannot be edited while it is being written.
    if (content_)
        content_->setEnabled(!saving_);
}

void QuantProjectSetupDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Makes the body the constructor held back; later shows keep the one that exists.
    if (!built_)
        rebuild();
}

void QuantProjectSetupDialog::setSaving(bool saving)
{
    saving_ = saving;
    // The dialog's own controls are updated before the signal, through which the frame's close
    // button follows.
    rebuild();
    emit savingChanged(saving);
}

// The first end wins, and later calls do nothing. end_ is set before the signal because the slots
// read it through end().
void QuantProjectSetupDialog::finish(QuantProjectSetupEnd end)
{
    if (ended_)
        return;
    ended_ = true;
    end_ = end;
    emit finished();
}

// Gives true when the edits may go: at once if there are none, otherwise after the user agrees. A
// question dismissed without an answer counts as a refusal, so the edits stay.
QCoro::Task<bool> QuantProjectSetupDialog::discard()
{
    if (!drafts_.dirty())
        co_return true;
    auto *text = new QLabel(fullDesktopText(u"这些修改尚未保存。"_s));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    FullDesktopDialogOptions options;
    options.cancelLabel = u"继续编辑"_s;
    options.confirmButtonKey = u"replay-settings-discard"_s;
    std::function<bool()> confirm = [] { return true; };
    QCoro::Task<std::optional<bool>> asking =
        showFullDesktopDialog<bool>(this, u"放弃未保存的设置？"_s, text, u"放弃修改"_s, std::move(confirm), options);
    const std::optional<bool> answer = co_await std::move(asking);
    co_return answer.value_or(false);
}

// The common gate for closing, switching and importing. An empty result means the question could
// not be settled here, false means keep editing, and true means the edits may be dropped. With a
// question already open, a second Escape gets the empty result instead of opening another one.
QCoro::Task<std::optional<bool>> QuantProjectSetupDialog::askWhenFree()
{
    if (saving_ || waiting_ || ended_)
        co_return std::nullopt;
    const QPointer<QuantProjectSetupDialog> self(this);
    waiting_ = true;
    QCoro::Task<bool> asking = discard();
    const bool answer = co_await std::move(asking);
    // The dialog may be destroyed while the question is open. The empty result makes the callers
    // return without touching its members.
    if (!self)
        co_return std::nullopt;
    waiting_ = false;
    co_return answer;
}

QCoro::Task<void> QuantProjectSetupDialog::close(bool dataManagement)
{
    QCoro::Task<std::optional<bool>> asking = askWhenFree();
    const std::optional<bool> answer = co_await std::move(asking);
    // A refused or unsettled question leaves the dialog as it is. The data management section
    // itself is opened by showQuantProjectSetup() once the frame has gone.
    if (answer.value_or(false))
        finish(dataManagement ? QuantProjectSetupEnd::dataManagement : QuantProjectSetupEnd::closed);
}

// Handles a pick in the model picker. A value starting with "project:" switches the body within
// this dialog, and another value ends it so that the caller can open the other setup. The value is
// taken by copy, because the body that sent it may be gone before the question is answered.
QCoro::Task<void> QuantProjectSetupDialog::select(QString value)
{
    QCoro::Task<std::optional<bool>> asking = askWhenFree();
    const std::optional<bool> answer = co_await std::move(asking);
    if (!answer)
        co_return;
    if (!*answer || ended_) {
        // The picker shows the project still edited; the edits stay as they are.
        if (body_)
            body_->resetPicker();
        co_return;
    }
    // The body on the copy goes after this turn, and the copy, with the
    // form its editors leave, only after that body.
    QPointer<QWidget> old = content_;
    std::shared_ptr<QuantProjectSetupDrafts::Draft> dropped;
    if (const std::optional<QString> project = drafts_.selected())
        dropped = drafts_.drop(*project);
    // The slot does nothing, but its capture shares ownership of the copy. The connection, and
    // with it that share, lasts until the old body is destroyed, so the editors do not outlive
    // what they edit.
    if (dropped && old)
        connect(old, &QObject::destroyed, [dropped] {});
    if (value.startsWith(u"project:")) {
        // The value carries an id while the drafts go by name, so the names are searched: a
        // strategy with id 7 matches "project:7". If none matches, chosen stays empty and the body
        // is made without a project.
        std::optional<QString> chosen;
        for (const QString &name : state_.strategies().names()) {
            if (u"project:"_s + state_.strategyId(name) == value) {
                chosen = name;
                break;
            }
        }
        drafts_.select(chosen);
        error_.reset();
        // Forces a new body even if the same project was picked, because its copy has just been
        // dropped.
        built_ = false;
        rebuild();
        co_return;
    }
    // Stored before finish(), whose slots read the chosen model.
    chosen_ = value;
    finish(QuantProjectSetupEnd::otherModel);
}

QCoro::Task<void> QuantProjectSetupDialog::importModel()
{
    QCoro::Task<std::optional<bool>> asking = askWhenFree();
    const std::optional<bool> answer = co_await std::move(asking);
    // The import runs after the dialog: this just records the end that makes
    // showQuantProjectSetup() call it.
    if (answer.value_or(false))
        finish(QuantProjectSetupEnd::import);
}

// Flushes, checks, writes and then applies, in that order. A refusal or a failed write throws into
// the handler below, which shows the text and unlocks the dialog with the copy intact. With no
// project selected there is nothing to write, and the dialog ends as saved.
QCoro::Task<void> QuantProjectSetupDialog::save()
{
    if (saving_ || ended_)
        co_return;
    const QPointer<QuantProjectSetupDialog> self(this);
    error_.reset();
    setSaving(true);
    try {
        if (const std::optional<QString> project = drafts_.selected()) {
            const QString name = *project;
            QuantProjectSetupDrafts::Draft &draft = drafts_.draftFor(name);
            // Pending form input goes into the copy first, so the checks and the write see the
            // same values.
            draft.form.flush();
            if (std::optional<QString> refused = drafts_.unchangedError(name))
                throw StateError(*refused);
            if (std::optional<QString> refused =
                    QuantProjectSetupDrafts::configurationError(*QuantProjectSetupDrafts::graphOf(*draft.document)))
                throw StateError(*refused);
            const QString id = state_.strategyId(name);
            QCoro::Task<void> writing = state_.saveDocument(draft.document.get(), id);
            co_await std::move(writing);
            // Both the dialog and the dashboard may have gone during the write, so neither is used
            // before this test.
            if (!self || !state_.isMounted())
                co_return;
            // Reached only after the write succeeded: a failed one skips both applying the copy
            // and selecting the project for replay.
            drafts_.applyToLive(name);
            players_.selectModel(u"project:"_s + id);
        }
        if (!self)
            co_return;
        // saving_ stays set here, so the controls remain locked while the frame goes.
        finish(QuantProjectSetupEnd::saved);
    } catch (const std::exception &failure) {
        if (!self)
            co_return;
        // Set before setSaving(), whose rebuild() puts the text on the error line.
        error_ = failureText(failure);
        setSaving(false);
    }
}

// Runs the whole visit: opens the dialog in a modal frame, waits until it is gone, tells the
// player about changed settings and then carries out the chosen end. The follow-up waits until
// after the modal, so a section or another setup does not open underneath it.
QCoro::Task<void> showQuantProjectSetup(QWidget *context, FullDesktopQuantDashboardState &state, QuantReplayPlayers &players,
                                        std::function<void()> importReplayModel,
                                        std::function<QCoro::Task<void>()> showLegacySetup)
{
    const QPointer<QWidget> host(context);
    // The property marks a host with an open setup, so a second request on the same host returns
    // at once, as does a missing host.
    if (!host || host->property(quantReplaySetupOpenProperty).toBool())
        co_return;
    host->setProperty(quantReplaySetupOpenProperty, true);
    FullDesktopQuantDashboardState *dashboard = &state;
    QuantReplayPlayers *sources = &players;
    const std::optional<QString> source = players.source();
    // The revision is taken before any editing, to be compared after the dialog; without a source
    // it stays empty.
    const std::optional<QString> before =
        source ? QuantReplayPlayers::replayRevision(state.documentFor(*source)) : std::nullopt;

    const int windowHeight = host->window() ? host->window()->height() : 800;
    auto *dialog = new QuantProjectSetupDialog(
        state, players, {.project = source, .bodyHeight = std::clamp(windowHeight - 240, 120, 680), .importReplayModel = importReplayModel});
    FullDesktopDialogSpec spec;
    spec.maxWidth = 1000;
    spec.title = u"回放设置"_s;
    spec.body = dialog;
    spec.actions = dialog->actions();
    const QPointer<QuantProjectSetupDialog> guard(dialog);
    // The close control asks first, like the cancel button.
    spec.onClose = [guard] {
        if (guard)
            startDetached(guard->close(), u"the replay setup's close"_s);
    };
    auto *frame = new FullDesktopDialogFrame(std::move(spec));
    frame->setObjectName(u"replay-project-setup-frame"_s);
    QObject::connect(dialog, &QuantProjectSetupDialog::finished, frame, [frame] { emit frame->dismissed(); });
    if (QAbstractButton *closeButton = frame->closeButton())
        QObject::connect(dialog, &QuantProjectSetupDialog::savingChanged, closeButton,
                         [closeButton](bool saving) { closeButton->setEnabled(!saving); });
    // Shared with the slot below and read after the wait, when the dialog that held the values may
    // already be deleted.
    auto end = std::make_shared<QuantProjectSetupEnd>(QuantProjectSetupEnd::closed);
    auto chosen = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog, &QuantProjectSetupDialog::finished, dialog, [dialog, end, chosen] {
        *end = dialog->end();
        *chosen = dialog->chosenModel();
    });
    // Escape asks as the close control does; a tap beside the box does nothing.
    QCoro::Task<void> showing = QuantModalRoute::show(host, frame, {.barrierCloses = false, .mayClose = [guard] {
                                                                        if (guard)
                                                                            startDetached(guard->close(),
                                                                                          u"the replay setup's close"_s);
                                                                        // The answer is needed at once but the question
                                                                        // takes time, so Escape is refused here. If the user
                                                                        // agrees, close() ends the dialog through finished.
                                                                        return false;
                                                                    }});
    co_await std::move(showing);
    if (!host)
        co_return;
    // Cleared before the follow-up, so a setup opened by one of the steps below is not turned away
    // by this mark.
    host->setProperty(quantReplaySetupOpenProperty, false);
    if (!dashboard->isMounted())
        co_return;
    if (const std::optional<QString> now = sources->source(); now && dashboard->strategies().names().contains(*now)) {
        VisualStrategyDocument &document = dashboard->documentFor(*now);
        // The player is told just when something it replays has changed: opening on one project
        // and saving another does so, while closing with the same source and revision leaves it
        // alone.
        if (now != source || QuantReplayPlayers::replayRevision(document) != before) {
            if (ZivProjectPlayback *player = sources->playerFor(document))
                player->configurationChanged();
        }
    }
    // The dashboard is brought up to date before a section or another setup opens on it.
    dashboard->rebuild();
    switch (*end) {
    case QuantProjectSetupEnd::dataManagement:
        dashboard->openSection(QuantDashboardSections::dataManagement);
        break;
    case QuantProjectSetupEnd::otherModel:
        if (*chosen) {
            // The model is selected first, so the setup opened next starts with it as the current
            // choice.
            sources->selectModel(**chosen);
            QCoro::Task<void> legacy = showLegacySetup();
            co_await std::move(legacy);
        }
        break;
    case QuantProjectSetupEnd::import:
        if (importReplayModel)
            importReplayModel();
        break;
    case QuantProjectSetupEnd::closed:
    // Nothing is left to do for these two: save() has already applied its copy, and a plain close
    // leaves the live project as it was.
    case QuantProjectSetupEnd::saved:
        break;
    }
}

} // namespace tavrin
