/*
 * Builds the settings column for an optimisation run and keeps it in step with the form and the
 * editor. The constructor creates the fixed widgets once and wires their changes straight into the
 * form; refresh() then reads values back from the form and the editor into those widgets. Only the
 * dimension boxes are made anew, and only when their shown content differs from the last build.
 * The selects are matched to the form's choices by position, so both lists have to keep one order.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_optimization_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_field.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_message_strip.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

CompositionOptimizationSection::CompositionOptimizationSection(QuantCompositionEditorController &editor, QWidget *parent)
    : QWidget(parent), editor_(editor), form_(editor)
{
    setObjectName(QStringLiteral("composition-optimization"));
    QVBoxLayout *column = compositionScrollingColumn(this, 16);
    // The layout's parent is the content widget of the column, so the rows are created as its
    // children and not as children of the section itself.
    QWidget *content = column->parentWidget();
    column->addWidget(compositionText(QStringLiteral("参数优化"), content, 16, true));
    column->addSpacing(8);
    column->addWidget(compositionText(QStringLiteral("使用当前项目的参数引用和范围配置。"), content, 11, false, true));
    column->addSpacing(12);
    for (const CompositionOptimizationForm::Choice &choice : form_.choices()) {
        QuantWorkbenchSelect::Settings settings;
        settings.label = choice.label;
        settings.value = choice.value;
        settings.options = choice.choices;
        settings.key = QStringLiteral("composition-select-") + choice.label;
        settings.itemKeyPrefix = QStringLiteral("composition-option-");
        // Dataset labels are the records' own texts.
        settings.translateOptions = !choice.key.endsWith(u"Dataset");
        // The key is copied because the list returned by choices() is a temporary that ends with
        // the loop, while the callback lives as long as the select.
        settings.onChanged = [this, key = choice.key](const QString &value) { form_.choose(key, value); };
        auto *select = new QuantWorkbenchSelect(std::move(settings), content);
        // The order of insertion matters: refresh() gives choices_[i] the value of the form's
        // choice number i.
        choices_ << select;
        column->addWidget(select);
        column->addSpacing(8);
    }
    budget_ = new CompositionField(QStringLiteral("试验预算"), form_.budget(), QStringLiteral("optimization-budget"),
                                   [this](const QString &text) { form_.setBudget(text); }, content);
    column->addWidget(budget_);
    // The boxes get a host widget with a layout of their own, so a rebuild can empty that layout
    // without disturbing the rows above and below.
    dimensions_ = new QWidget(content);
    dimensionRows_ = new QVBoxLayout(dimensions_);
    dimensionRows_->setContentsMargins(0, 0, 0, 0);
    dimensionRows_->setSpacing(0);
    column->addWidget(dimensions_);
    column->addSpacing(20);
    auto *limits = new CompositionMessageStrip({}, content);
    limits->setText(fullDesktopText(QStringLiteral("使用原生有界网格搜索：只按训练结果选参，再用独立验证数据评估。每次优化最多 100 个试验、4 "
                                                   "个参数，全部试验与验证合计最多 200000 根数据。")));
    column->addWidget(limits);
    column->addSpacing(12);
    diagnostics_ = new CompositionMessageStrip({}, content);
    diagnostics_->setObjectName(QStringLiteral("composition-optimization-diagnostics"));
    column->addWidget(diagnostics_);
    column->addSpacing(12);
    QAbstractButton *freeze = compositionButton(QStringLiteral("生成优化请求"), Icon::compositionChecklist,
                                                [this] { form_.freeze(); }, content, true);
    freeze->setObjectName(QStringLiteral("composition-optimization-freeze"));
    column->addWidget(freeze, 0, Qt::AlignLeft);
    column->addSpacing(12);
    // The text is set once here; refresh() only shows or hides the strip according to the form's
    // frozen state.
    frozen_ = new CompositionMessageStrip({}, content);
    frozen_->setObjectName(QStringLiteral("composition-optimization-frozen"));
    frozen_->setText(fullDesktopText(QStringLiteral("优化请求已冻结；确认执行后产生真实试验排行。")));
    column->addWidget(frozen_);
    column->addSpacing(12);
    auto *line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    column->addSpacing(8);
    // The composition and the strategy name are read at this moment, when the section is built;
    // refresh() does not hand them over again.
    column->addWidget(new ZivCompositionExecution(
        {.composition = editor_.d(), .strategyName = editor_.document().name(), .optimize = true, .play = false}, content));
    column->addStretch(1);
    // This has to stay last, because refresh() uses the budget field, the dimension layout and
    // both strips without testing them for null.
    refresh();
}

// Compares a flat list of the texts to be shown with the list from the last build and returns
// early when they match, so frequent refreshes do not recreate the boxes. Anything new that a box
// displays has to be added to that list, or a change in it will not appear.
void CompositionOptimizationSection::rebuildDimensions()
{
    const QList<CompositionOptimizationForm::Dimension> dimensions = form_.dimensions();
    QStringList shown;
    for (const CompositionOptimizationForm::Dimension &dimension : dimensions)
        shown << dimension.title << dimension.range << QString::number(dimension.bound);
    // The last entry tells an empty result from a section never built. Without it, no dimensions
    // would give an empty list, equal to the initial shownDimensions_, and the note below would
    // never be made. With it, the empty case gives one entry, "1", while a single bound dimension
    // gives title, range, "1", "0".
    shown << QString::number(dimensions.isEmpty());
    if (shown == shownDimensions_)
        return;
    shownDimensions_ = shown;
    // takeAt() hands over the layout item but not its widget, which stays a child of the host. The
    // widget is therefore hidden at once and deleted later by the event loop, while the item is
    // deleted here. Spacing items have no widget and skip the inner block.
    while (QLayoutItem *item = dimensionRows_->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const CompositionColors colors = CompositionColors::of(this);
    for (const CompositionOptimizationForm::Dimension &dimension : dimensions) {
        dimensionRows_->addSpacing(12);
        auto *box = new CompositionFramedBox(dimensions_);
        box->setObjectName(QStringLiteral("composition-optimization-dimension-") + dimension.id);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(4);
        column->addWidget(compositionText(dimension.title, box, 11, true, false, true));
        column->addWidget(compositionText(dimension.range, box, 11, false, false, true));
        QLabel *bound = compositionText(dimension.bound ? QStringLiteral("已绑定") : QStringLiteral("未绑定"), box);
        QPalette palette = bound->palette();
        palette.setColor(QPalette::WindowText, dimension.bound ? colors.success : colors.warning);
        bound->setPalette(palette);
        column->addWidget(bound);
        dimensionRows_->addWidget(box);
    }
    // The note lives in the same layout as the boxes, so the next rebuild clears it in the same
    // way.
    if (dimensions.isEmpty()) {
        dimensionRows_->addSpacing(12);
        auto *note = new CompositionMessageStrip({}, dimensions_);
        note->setObjectName(QStringLiteral("composition-optimization-no-dimensions"));
        note->setText(fullDesktopText(QStringLiteral("请到指标设置选择参与优化的参数，并设置范围和步长。")));
        dimensionRows_->addWidget(note);
    }
}

// Without a composition the widgets keep what they last showed. Otherwise values flow only from
// the form and the editor into the widgets here.
void CompositionOptimizationSection::refresh()
{
    if (!editor_.d())
        return;
    const QList<CompositionOptimizationForm::Choice> choices = form_.choices();
    // The loop is bounded by both lists, so a differing number of choices cannot index past the
    // selects that were built.
    for (qsizetype i = 0; i < choices.size() && i < choices_.size(); ++i)
        choices_[i]->setValue(choices[i].value);
    budget_->setValue(form_.budget());
    rebuildDimensions();
    diagnostics_->setText(editor_.diagnosticsBoxText());
    frozen_->setVisible(form_.frozen());
}

} // namespace tavrin
