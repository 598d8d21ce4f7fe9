/*
 * Converts between a stored function and the editable text of its form. forFunction() writes one
 * name:type line per input, and validate() parses those lines back and compiles the result.
 */
#include "app/modules/home/widgets/quant/controllers/composition_function_form.h"

#include "app/utils/errors/exceptions.h"

#include <QStringList>

namespace tavrin {

const QList<std::pair<QString, QString>> &compositionValueTypeChoices()
{
    static const QList<std::pair<QString, QString>> choices{
        {QStringLiteral("price"), QStringLiteral("价格")},
        {QStringLiteral("ratio"), QStringLiteral("比率 / 指标数值")},
        {QStringLiteral("quantity"), QStringLiteral("数量")},
        {QStringLiteral("money"), QStringLiteral("金额 / 账户权益")},
        {QStringLiteral("integer"), QStringLiteral("正整数")},
        {QStringLiteral("bool"), QStringLiteral("条件真假")},
    };
    return choices;
}

CompositionFunctionForm CompositionFunctionForm::forFunction(const StrategyComposition &composition,
                                                             const std::optional<CompositionFunction> &function)
{
    if (function) {
        QStringList lines;
        for (const auto &[name, type] : function->inputs)
            lines << name + u':' + type;
        return {function->id, function->name, lines.join(u'\n'), function->body, function->outputType};
    }
    int n = 1;
    // Takes the lowest free number: if only function_2 exists, the new one is function_1.
    while (composition.function(QStringLiteral("function_") + QString::number(n)))
        ++n;
    const QString number = QString::number(n);
    // The form lists body before output type, while CompositionFunction in validate() takes them
    // the other way round.
    return {QStringLiteral("function_") + number, QStringLiteral("自定义条件 ") + number,
            QStringLiteral("x:ratio\nthreshold:ratio"), QStringLiteral("x > threshold"), QStringLiteral("bool")};
}

CompositionFunction CompositionFunctionForm::validate() const
{
    CompositionTextMap map;
    for (const QString &line : inputs.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList parts = line.split(u':');
        // Names are trimmed before the duplicate test, so "x:ratio" and "x :price" clash. "x"
        // gives one part and "x:a:b" three, and both are refused.
        if (parts.size() != 2 || map.contains(parts[0].trimmed()))
            throw FormatException(QStringLiteral("输入须每行 name:type，名称不可重复"));
        map.insert(parts[0].trimmed(), parts[1].trimmed());
    }
    CompositionFunction function{id, name, map, outputType, body};
    // Compiled only to let its errors reach the caller before the function is returned; the type
    // names are not checked above.
    function.compile();
    return function;
}

} // namespace tavrin
