#pragma once

// A strategy draft whose project file is just under the 8 MiB limit, for
// the benchmarks of the project file and of what carries it.

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/utils/errors/exceptions.h"

#include <memory>

namespace tavrin {

// Source text of a given length: Python lines with Chinese comments, so
// that UTF-8 and the JSON escapes of line breaks both weigh.
inline QString sourceText(qsizetype length, int seed)
{
    const QString line = QStringLiteral("    value_%1 = compute(bar.close, window=%2)  # 计算移动平均并检查风控条件\n")
                             .arg(seed)
                             .arg(seed % 97);
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += line;
    text.truncate(length);
    return text;
}

// A visual draft at the reader's limits - 200 legacy nodes, 1,000 edges,
// 200 registry parameters, 2,000,000 characters of code (mostly Chinese,
// three UTF-8 bytes each) and the example composition - whose project
// file is brought just under 8 MiB by the length of the parameters'
// descriptions.
inline std::unique_ptr<VisualStrategyDocument> draftAtTheLimit()
{
    VisualStrategyDocument seed;
    seed.createComposition(true);
    JsonObject json = seed.toJson();
    const JsonObject node = json.value(u"nodes").asArray().at(1).asObject();
    JsonArray nodes;
    for (int i = 0; i < 200; ++i) {
        JsonObject copy = node;
        copy.insert(QStringLiteral("id"), QStringLiteral("ema-%1").arg(i));
        nodes.append(copy);
    }
    JsonArray edges;
    for (int i = 0; i < 1000; ++i)
        edges.append(JsonObject{{QStringLiteral("from"), QStringLiteral("ema-%1").arg(i % 200)},
                                {QStringLiteral("to"), QStringLiteral("ema-%1").arg((i * 7 + 1) % 200)}});
    JsonObject files{{QStringLiteral("strategy.py"), sourceText(100000, 0)}};
    for (int i = 1; i < 4; ++i)
        files.insert(QStringLiteral("modules/part_%1.py").arg(i), sourceText(i < 3 ? 500000 : 400000, i));
    json.insert(QStringLiteral("nodes"), nodes);
    json.insert(QStringLiteral("edges"), edges);
    json.insert(QStringLiteral("codeFiles"), files);
    const JsonObject parameter = json.value(u"parameterRegistry").asArray().at(0).asObject();
    const auto withDescriptions = [&](qsizetype length) {
        JsonArray registry;
        for (int i = 0; i < 200; ++i) {
            JsonObject copy = parameter;
            copy.insert(QStringLiteral("description"), QString(length, QChar(u'说')));
            registry.append(copy);
        }
        json.insert(QStringLiteral("parameterRegistry"), registry);
        return std::make_unique<VisualStrategyDocument>(json);
    };
    qsizetype low = 0;
    qsizetype high = 20000;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        try {
            StrategyProjectFile::encode(*withDescriptions(middle));
            low = middle;
        } catch (const FormatException &) {
            high = middle - 1;
        }
    }
    return withDescriptions(low);
}

} // namespace tavrin
