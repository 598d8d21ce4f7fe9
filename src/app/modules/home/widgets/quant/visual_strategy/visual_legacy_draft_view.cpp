/*
 * Stacks a bar with a back button over a QuantVisualStrategyEditor and wires the caller's two
 * callbacks to them: back runs when the chip is clicked, and save is called by the editor. The
 * document is passed on to the editor by reference, so no copy of the draft is made here.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_legacy_draft_view.h"

#include "app/modules/home/widgets/quant/visual_strategy/quant_visual_strategy_editor.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

QWidget *visualLegacyDraftView(VisualStrategyDocument &document, std::function<QCoro::Task<void>()> save,
                               std::function<void()> back, QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("composition-legacy-draft"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(view);
    bar->setObjectName(QStringLiteral("composition-legacy-bar"));
    bar->setFixedHeight(40);
    // A plain widget paints the palette's window colour set below only with this on.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, visualColors(parent).panel);
    bar->setPalette(palette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    auto *leave = new VisualChipButton(QStringLiteral("返回策略编排"), Icon::arrowBack, bar);
    leave->setObjectName(QStringLiteral("composition-legacy-back"));
    // An empty back function would leave the chip disabled, since setAction() enables it by
    // whether there is something to run.
    leave->setAction(std::move(back));
    row->addWidget(leave);
    row->addStretch(1);
    column->addWidget(bar);
    // The adapter owns the moved save function, drops its argument and returns the task, so the
    // editor can wait for the save to finish.
    column->addWidget(new QuantVisualStrategyEditor(
                          document, [save = std::move(save)](JsonObject) { return save(); }, view),
                      1);
    return view;
}

} // namespace tavrin
