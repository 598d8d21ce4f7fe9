#pragma once

#include "app/modules/home/workbench/strategy/description/composition_describer.h"

#include <functional>

namespace tavrin {

// The one-sentence rule of an action node: when this condition holds, do
// that. The condition part stands unchanged inside the sentence, so the
// editor can replace it by its own richer rendering. Each sentence is
// filled from templates of the translation tables: with a translator the
// whole sentence reads in the interface language, without one in Chinese.
class CompositionActionDescriber {
public:
    using Translator = std::function<QString(const QString &)>;

    // The sentences share one step count, that of the describer inside.
    explicit CompositionActionDescriber(const CompositionContent &content, Translator translate = {});

    // The rule sentence of an "entry", "exit" or "cancelOrders" node.
    QString actionSummary(const CompositionNode &node);
    // "该方向空仓时开多" or, for adding, "已有多仓时加仓（最多 N 次）".
    QString entryDescription(const CompositionNode &node) const;
    // The order type with its prices, time in force, trigger and tag.
    QString orderDescription(const CompositionNode &node);
    // The sentence of an exit or a cancellation for a condition text.
    QString extendedActionSummary(const CompositionNode &node, const QString &condition);

private:
    QString tr(const QString &text) const { return translate_ ? translate_(text) : text; }
    // The translated template with "{n}" replaced by values[n].
    QString filled(const QString &source, const QStringList &values) const;
    QString resolved(const CompositionNode &node, QStringView key) const;
    bool fed(const CompositionNode &node, const QString &input) const;
    // describeInput when the input is wired or has a literal, else the
    // resolved setting of the same name.
    QString inputOrSetting(const CompositionNode &node, const QString &input);

    const CompositionContent &content_;
    CompositionDescriber describer_;
    Translator translate_;
};

} // namespace tavrin
