/*
 * Chooses its content once, at construction: a results view if the document has a composition,
 * otherwise a scrolling placeholder with a name and a hint. The name follows the document's
 * changed signal and the hint follows the language through restyle(). In the results case name_
 * and hint_ stay null, which turns restyle() into a no-op.
 */
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_project_status.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/ziv/results/ziv_composition_results.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

QuantStrategyProjectStatus::QuantStrategyProjectStatus(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("quant-strategy-project-status"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build();
}

// Adds to the layout the constructor has just set, so it must run after that. Without a document
// the panel stays empty and showsResults() stays false.
void QuantStrategyProjectStatus::build()
{
    VisualStrategyDocument *document = inputs_.document;
    if (!document)
        return;
    if (StrategyComposition *composition = document->composition()) {
        showsResults_ = true;
        ZivCompositionResults::Inputs results;
        results.composition = composition;
        results.controller = inputs_.results;
        results.section = inputs_.view;
        results.onSaved = inputs_.onSave;
        layout()->addWidget(new ZivCompositionResults(std::move(results), this));
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("quant-strategy-project-placeholder"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    name_ = compositionText(document->name(), inner, 12, true, false, true);
    name_->setObjectName(QStringLiteral("quant-strategy-project-name"));
    column->addWidget(name_);
    column->addSpacing(8);
    hint_ = compositionText(QStringLiteral("尚未创建统一策略编排，请从可视化页开始。"), inner, 11, false, true);
    hint_->setObjectName(QStringLiteral("quant-strategy-project-hint"));
    hint_->setWordWrap(true);
    column->addWidget(hint_);
    column->addStretch(1);
    scroll->setWidget(inner);
    layout()->addWidget(scroll);
    restyle();
    // The placeholder follows the draft's name; a composition made later
    // shows when the dashboard builds the panel again.
    connect(document, &VisualStrategyDocument::changed, this, [this] {
        // Only the name is updated; a composition that appears later does not replace the
        // placeholder here.
        if (name_ && inputs_.document)
            name_->setText(inputs_.document->name());
    });
}

// Translates from the source text each time, not from what the label shows, so the language can be
// switched any number of times.
void QuantStrategyProjectStatus::restyle()
{
    if (!hint_)
        return;
    hint_->setText(fullDesktopText(QStringLiteral("尚未创建统一策略编排，请从可视化页开始。")));
    hint_->setStyleSheet(QStringLiteral("line-height:150%;"));
}

void QuantStrategyProjectStatus::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        restyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
