/*
 * Runs one node edit as a coroutine: it opens a session on the node, builds a body of panels over
 * it, waits for the dialog and then lets the session go. The coroutine holds the session by a
 * strong pointer, while the row sources and the confirm check hold weak ones and so cannot prolong
 * its life. Changes in the session reach the panels through subscriptions that end with each
 * panel. A failure of the dialog is passed on only after the session has been released.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_node_edit_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_property_panel.h"
#include "app/modules/home/widgets/quant/controllers/composition_node_edit_session.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace tavrin {

namespace {

// A body of rows that follows the working copy and the error line.
CompositionPropertyPanel *sessionPanel(CompositionCanvasController &canvas,
                                       const std::shared_ptr<CompositionNodeEditSession> &session,
                                       CompositionPropertyPanel::Source source, QWidget *parent)
{
    auto *panel = new CompositionPropertyPanel(canvas, {}, parent, std::move(source));
    // The controls take their sizes from the workbench scope when made.
    QuantWorkbenchScope::apply(*panel);
    // The callback holds a bare pointer to the panel, so the subscription must not outlive it. The
    // destroyed handler owns the subscription through the shared pointer and replaces it with an
    // empty one when the panel goes.
    auto subscription = std::make_shared<Subscription>(session->subscribe([panel] { panel->refresh(); }));
    QObject::connect(panel, &QObject::destroyed, [subscription]() mutable { *subscription = Subscription(); });
    panel->refresh();
    return panel;
}

} // namespace

QCoro::Task<void> editCompositionNode(QWidget *context, CompositionCanvasController &canvas, QString nodeId)
{
    // A node for which no session opens, or a null context, ends the task without a dialog.
    std::shared_ptr<CompositionNodeEditSession> session = CompositionNodeEditSession::open(canvas.editor(), nodeId);
    if (!session || !context)
        co_return;
    // The height is read once, and the body gets a fixed height from it, so resizing the window
    // later does not change an open dialog's body.
    const int windowHeight = context->window() ? context->window()->height() : 800;
    QWidget *body = nullptr;
    if (session->isAction()) {
        auto *tabs = new QTabWidget;
        tabs->setObjectName(QStringLiteral("composition-node-edit-tabs"));
        tabs->setDocumentMode(true);
        const CompositionColors colors = CompositionColors::of(context);
        tabs->setStyleSheet(QStringLiteral("QTabWidget::pane{border:none;background:transparent;}"
                                           "QTabBar::tab{background:transparent;color:%1;padding:6px 14px;border:none;}"
                                           "QTabBar::tab:selected{color:%2;border-bottom:2px solid %3;}")
                                .arg(colors.muted.name(), colors.text.name(), colors.accent.name()));
        const QStringList names = session->tabs();
        for (int index = 0; index < names.size(); ++index) {
            // Each page asks for its rows by its own index, copied into the source. Once the
            // session is gone the lock fails and the page gets an empty list, so a late refresh
            // touches nothing that was freed.
            std::weak_ptr<CompositionNodeEditSession> weak = session;
            CompositionPropertyPanel *page = sessionPanel(canvas, session, [weak, index](CompositionPropertyForm &form) {
                const std::shared_ptr<CompositionNodeEditSession> alive = weak.lock();
                return alive ? alive->tradePage(form, index) : QList<CompositionPropertyRow>();
            }, tabs);
            page->setObjectName(QStringLiteral("composition-node-edit-page-") + QString::number(index));
            tabs->addTab(page, fullDesktopText(names.at(index)));
        }
        // For example, a window 600 high gives 350, one 400 high gives 150 and is raised to 180,
        // and one 900 high gives 650 and is cut to 520.
        tabs->setFixedHeight(std::clamp(windowHeight - 250, 180, 520));
        body = tabs;
    } else {
        std::weak_ptr<CompositionNodeEditSession> weak = session;
        CompositionPropertyPanel *panel = sessionPanel(canvas, session, [weak](CompositionPropertyForm &form) {
            const std::shared_ptr<CompositionNodeEditSession> alive = weak.lock();
            return alive ? alive->body(form) : QList<CompositionPropertyRow>();
        }, nullptr);
        panel->setObjectName(QStringLiteral("composition-node-edit-body"));
        // The node form is long (inputs, settings, outputs, wires): the body
        // takes its whole height and scrolls.
        panel->setFixedHeight(std::clamp(windowHeight - 230, 120, 560));
        body = panel;
    }
    FullDesktopDialogOptions options;
    options.subtitle = session->subtitle();
    options.maxWidth = 640;
    options.confirmButtonKey = QStringLiteral("composition-node-edit-save");
    std::weak_ptr<CompositionNodeEditSession> checking = session;
    // The check does the saving itself: save() runs when the dialog asks whether it may confirm,
    // and a false result refuses. That is why the dialog's own result is a plain true that nobody
    // reads below.
    options.canConfirm = [checking] {
        const std::shared_ptr<CompositionNodeEditSession> alive = checking.lock();
        return alive && alive->save();
    };
    // C++ does not allow co_await inside a catch handler, so the exception is stored here, the
    // delay runs for success and failure alike, and the rethrow comes last.
    std::exception_ptr failure;
    try {
        co_await showFullDesktopDialog<bool>(context, session->title(), body, QStringLiteral("保存"), [] { return true; },
                                             options);
    } catch (...) {
        failure = std::current_exception();
    }
    // The rows of a closing dialog may still reach the copy this turn.
    co_await Clock::current().delay(std::chrono::milliseconds(250));
    // From here on the weak pointers taken above no longer keep anything reachable through this
    // coroutine. Resetting before the rethrow releases the session on the failure path at the same
    // point as on success.
    session.reset();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tavrin
