/*
 * Builds one table of starting settings on the first call and hands out the same constant table
 * afterwards. Numbers are held as texts like everything else, so whoever needs an amount has to
 * parse it. A caller that wants to edit the settings works on its own copy, as the document
 * constructor does.
 */
#include "app/modules/home/workbench/strategy/document/default_composition_context.h"

namespace tavrin {

const CompositionTextMap &defaultCompositionContext()
{
    // The order of these lines is the key order of a new document's context, since the map keeps
    // insertion order; moving a line changes the order of the keys in the JSON made from it.
    static const CompositionTextMap context{
        {QStringLiteral("accountMode"), QStringLiteral("cash")},
        {QStringLiteral("capitalModel"), QStringLiteral("cash")},
        {QStringLiteral("leverage"), QStringLiteral("1")},
        {QStringLiteral("entryPercent"), QStringLiteral("10")},
        {QStringLiteral("positionMode"), QStringLiteral("net")},
        {QStringLiteral("symbol"), QString()},
        {QStringLiteral("productScope"), QStringLiteral("any")},
        {QStringLiteral("timeframe"), QStringLiteral("15m")},
        {QStringLiteral("trigger"), QStringLiteral("bar_close")},
        {QStringLiteral("initialCash"), QStringLiteral("100000.00")},
        {QStringLiteral("feeBps"), QStringLiteral("10")},
        {QStringLiteral("slippageBps"), QStringLiteral("10")},
        {QStringLiteral("dataset"), QString()},
        {QStringLiteral("start"), QString()},
        {QStringLiteral("end"), QString()},
        {QStringLiteral("warmupBars"), QStringLiteral("0")},
        {QStringLiteral("stopLoss"), QString()},
        {QStringLiteral("takeProfit"), QString()},
        {QStringLiteral("trainingDataset"), QString()},
        {QStringLiteral("validationDataset"), QString()},
        {QStringLiteral("maxTrials"), QStringLiteral("100")},
        {QStringLiteral("objective"), QStringLiteral("total_return")},
        {QStringLiteral("direction"), QStringLiteral("maximize")},
        {QStringLiteral("searchMethod"), QStringLiteral("grid")},
    };
    return context;
}

} // namespace tavrin
