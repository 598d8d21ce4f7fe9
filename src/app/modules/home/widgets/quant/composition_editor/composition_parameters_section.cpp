/*
 * Shows the strategy's parameters as a list of editable cards and keeps that list in step with the
 * composition. Edits go from a card's control to the parameter editing functions, addressed by
 * parameter id; refresh() brings the resulting state back into the cards. Cards are reused by id
 * and not rebuilt, so a control survives a refresh as long as its parameter exists. The layout
 * keeps a fixed frame, with the empty notice first and a stretch last, and the card positions are
 * counted from it.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_parameters_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_field.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_message_strip.h"
#include "app/modules/home/widgets/quant/controllers/composition_function_form.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/widgets/containers/wrap_layout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace tavrin {

// One parameter's controls. The constructor builds them for a fixed id and leaves most of them
// blank; display() fills them and has to be called after construction and after each change. The
// callbacks keep a reference to the editor, which must outlive the card.
class CompositionParameterCard : public CompositionFramedBox {
public:
    CompositionParameterCard(QuantCompositionEditorController &editor, const CompositionParameter &parameter,
                             QWidget *parent)
        : CompositionFramedBox(parent), id_(parameter.id)
    {
        setObjectName(QStringLiteral("composition-parameter-") + id_);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(8);
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(compositionText(id_, this, 11, true, false, true));
        used_ = compositionText(QString(), this, 11, false, true, true);
        head->addWidget(used_);
        head->addStretch(1);
        QAbstractButton *remove = compositionIconButton(
            QStringLiteral("删除参数"), Icon::compositionBin,
            [&editor, id = CompositionParameterId(id_)] {
                editor.act([&editor, id] { CompositionParameterEditing::removeParameter(*editor.d(), id); });
            },
            this);
        remove->setObjectName(QStringLiteral("composition-parameter-delete-") + id_);
        head->addWidget(remove);
        column->addLayout(head);

        auto *wrap = new WrapLayout(12, 8);
        // Makes one text input whose key is the id plus a suffix and whose edits go to the named
        // field. For a parameter with id "p1", the suffix "-min" with the name "minimum" gives the
        // key "p1-min" and edits "minimum". The outer captures are by reference because the helper
        // runs only inside this constructor; the inner callback copies the id and the field name
        // because it is called later.
        const auto field = [&](const QString &label, const QString &suffix, const QString &fieldName, int width) {
            auto *input = new CompositionField(
                label, QString(), id_ + suffix,
                [&editor, id = CompositionParameterId(id_), fieldName](const QString &text) {
                    CompositionParameterEditing::editParameter(*editor.d(), id, fieldName, text);
                },
                this);
            input->setFixedWidth(width);
            wrap->addWidget(input);
            return input;
        };
        label_ = field(QStringLiteral("显示名称"), QStringLiteral("-label"), QStringLiteral("label"), 160);
        QList<std::pair<QString, QString>> types = compositionValueTypeChoices();
        // The select starts with the parameter's type, whereas the text fields start empty and
        // wait for display().
        type_ = new QuantWorkbenchSelect({QStringLiteral("类型"), parameter.type, types,
                                          [&editor, id = CompositionParameterId(id_)](const QString &value) {
                                              editor.act([&editor, id, value] {
                                                  CompositionParameterEditing::editParameter(
                                                      *editor.d(), id, QStringLiteral("type"), value);
                                              });
                                          },
                                          QStringLiteral("composition-select-") + id_ + QStringLiteral("-type"),
                                          QStringLiteral("composition-option-"), true},
                                         this);
        type_->setFixedWidth(160);
        wrap->addWidget(type_);
        value_ = field(QStringLiteral("默认值"), QStringLiteral("-default"), QStringLiteral("value"), 160);
        minimum_ = field(QStringLiteral("最小值"), QStringLiteral("-min"), QStringLiteral("minimum"), 120);
        maximum_ = field(QStringLiteral("最大值"), QStringLiteral("-max"), QStringLiteral("maximum"), 120);
        step_ = field(QStringLiteral("步长"), QStringLiteral("-step"), QStringLiteral("step"), 120);
        optimize_ = new QCheckBox(fullDesktopText(QStringLiteral("参与优化")), this);
        optimize_->setObjectName(QStringLiteral("composition-parameter-optimize-") + id_);
        optimize_->setFont(compositionFont(11));
        // clicked is sent for a user's click but not for setChecked(), so display() can set the
        // box without writing the value back to the composition. The state is passed as the text
        // "true" or "false" because editParameter() takes its value as a string.
        connect(optimize_, &QCheckBox::clicked, this, [&editor, id = CompositionParameterId(id_)](bool on) {
            editor.act([&editor, id, on] {
                CompositionParameterEditing::editParameter(*editor.d(), id, QStringLiteral("optimize"),
                                                           on ? QStringLiteral("true") : QStringLiteral("false"));
            });
        });
        wrap->addWidget(optimize_);
        column->addLayout(wrap);
    }

    // Copies the parameter's current state into the controls. The parameter has to be the one the
    // card was built for, since the edits go on using the stored id. Whether it is in use is
    // worked out from the composition's content at each call.
    void display(const StrategyComposition &composition, const CompositionParameter &parameter)
    {
        used_->setText(fullDesktopText(CompositionReferences::parameterUsed(composition.content(), parameter.id)
                                           ? QStringLiteral("已被节点引用")
                                           : QStringLiteral("尚未引用")));
        label_->setValue(parameter.label);
        type_->setValue(parameter.type);
        value_->setValue(parameter.value);
        minimum_->setValue(parameter.minimum);
        maximum_->setValue(parameter.maximum);
        step_->setValue(parameter.step);
        optimize_->setChecked(parameter.optimize);
        // A parameter of type "bool" cannot have its optimise box clicked. The tick itself still
        // follows the stored flag, so a flag set before the type was changed shows as ticked but
        // disabled if it is still stored.
        optimize_->setEnabled(parameter.type != u"bool");
    }


private:
    // Set once and never changed: the object names, the input keys and the callbacks are all
    // derived from it.
    QString id_;
    QLabel *used_ = nullptr;
    CompositionField *label_ = nullptr;
    QuantWorkbenchSelect *type_ = nullptr;
    CompositionField *value_ = nullptr;
    CompositionField *minimum_ = nullptr;
    CompositionField *maximum_ = nullptr;
    CompositionField *step_ = nullptr;
    QCheckBox *optimize_ = nullptr;
};

CompositionParametersSection::CompositionParametersSection(QuantCompositionEditorController &editor, QWidget *parent)
    : QWidget(parent), controller_(editor)
{
    setObjectName(QStringLiteral("composition-parameters"));
    const CompositionColors colors = CompositionColors::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QHBoxLayout *row = compositionSectionBar(column, this);
    // The bar's layout belongs to a widget of its own, which becomes the parent of the count and
    // the button.
    QWidget *bar = row->parentWidget();
    count_ = compositionText(QString(), bar, 11, true, false, true);
    row->addWidget(count_);
    row->addStretch(1);
    QAbstractButton *add = compositionButton(
        QStringLiteral("添加参数"), Icon::compositionAdd,
        [this] { controller_.act([this] { CompositionParameterEditing::addParameter(*controller_.d()); }); }, bar,
        true);
    add->setObjectName(QStringLiteral("composition-parameter-add"));
    row->addWidget(add);
    auto *note = new CompositionMessageStrip({}, this);
    note->setText(QStringLiteral("节点的配置值可以引用参数；参数节点也能作为条件输入。被引用的参数不能直接删除。"));
    column->addWidget(note);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    list_ = new QWidget(scroll);
    cards_ = new QVBoxLayout(list_);
    cards_->setContentsMargins(12, 12, 12, 12);
    cards_->setSpacing(12);
    empty_ = new QWidget(list_);
    empty_->setObjectName(QStringLiteral("composition-parameters-empty"));
    auto *emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(24, 24, 24, 24);
    auto *glyph = new QLabel(empty_);
    glyph->setPixmap(compositionGlyphIcon(Icon::compositionChart, colors.muted, 38).pixmap(38, 38));
    emptyColumn->addWidget(glyph, 0, Qt::AlignHCenter);
    emptyColumn->addSpacing(14);
    emptyColumn->addWidget(compositionText(QStringLiteral("尚无策略参数"), empty_, 16, true), 0, Qt::AlignHCenter);
    emptyColumn->addSpacing(10);
    emptyColumn->addWidget(compositionText(QStringLiteral("添加参数后，在节点属性中选择引用。"), empty_, 11, false, true), 0,
                           Qt::AlignHCenter);
    empty_->setMaximumWidth(500);
    // The notice holds index 0 of the layout even while hidden, so parameter i belongs at index i
    // + 1. Adding another fixed widget ahead of the cards means changing that offset in refresh().
    cards_->addWidget(empty_, 0, Qt::AlignHCenter);
    // Cards are inserted before this stretch, which keeps them packed at the top of the scroll
    // area.
    cards_->addStretch(1);
    scroll->setWidget(list_);
    column->addWidget(scroll, 1);
    // The first fill uses the count label, the notice and the card layout, so it comes after all
    // of them exist.
    refresh();
}

// Brings the cards in line with the parameter list in two passes: the first creates, moves and
// fills a card for each parameter, the second drops the cards whose id was not met. Ids have to be
// unique, since two parameters with the same id would share one card, placed and filled for the
// later of them.
void CompositionParametersSection::refresh()
{
    // With no composition the count and the cards stay as they were.
    const StrategyComposition *composition = controller_.d();
    if (!composition)
        return;
    const QList<CompositionParameter> &parameters = composition->parameters();
    count_->setText(fullDesktopText(QStringLiteral("策略参数 · ")) + QString::number(parameters.size()));
    empty_->setVisible(parameters.isEmpty());
    QSet<QString> present;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const CompositionParameter &parameter = parameters[i];
        present.insert(parameter.id);
        // An id without a card yields a null pointer, which leads to a new card being made and
        // remembered.
        CompositionParameterCard *card = byId_.value(parameter.id);
        if (!card) {
            card = new CompositionParameterCard(controller_, parameter, list_);
            byId_.insert(parameter.id, card);
        }
        // A new card has index -1 and so is always inserted. With cards A, B, C and the new order
        // C, A, B, card C sits at 3 but belongs at 1 and is moved; A and B are then already at 2
        // and 3 and stay put.
        if (cards_->indexOf(card) != int(i) + 1) {
            cards_->removeWidget(card);
            cards_->insertWidget(int(i) + 1, card);
        }
        card->display(*composition, parameter);
    }
    // The iterator moves on in two ways: by ++ for a card that stays, and by the return value of
    // erase() for one that goes, since erasing makes the old iterator invalid.
    for (auto it = byId_.begin(); it != byId_.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // The card disappears from view at once, but deleteLater() keeps the object alive until
        // the event loop runs. A refresh made during a click on the card's own delete button can
        // thus return into a live widget.
        it.value()->hide();
        it.value()->deleteLater();
        cards_->removeWidget(it.value());
        it = byId_.erase(it);
    }
}

} // namespace tavrin
