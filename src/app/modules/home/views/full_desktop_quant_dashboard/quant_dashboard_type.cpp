#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_type.h"

#include "app/modules/home/widgets/quant/source_workspace/source_workspace_type.h"
#include "app/modules/home/widgets/quant_monitor/quant_local_runtime_card.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/font_readiness.h"

#include <QFontDatabase>

#include <initializer_list>

namespace tavrin {

namespace {

// The next step; the fonts stay in preparedFonts(), whose copies share
// the engines loaded for them.
qsizetype &nextStep()
{
    static qsizetype next = 0;
    return next;
}

// What the sections' texts hold in every font: Chinese, Latin, digits and
// the marks beside them (the ranking's winner star among them).
QString sample()
{
    return QStringLiteral("量化策略运行监控 Aa 0123456789 ·—…▾◌★");
}

// A font and the characters it is readied for.
struct PreparedFont {
    QFont font;
    QString sample;
};

const QList<PreparedFont> &preparedFonts();

} // namespace

QList<QFont> QuantDashboardType::fonts()
{
    // Pixel sizes by weight, as the sections' widgets resolve them: the
    // application's font under the panels' own style sheets, the
    // workbench's "Inter" before it, "Inter" alone in the workbench's
    // scopes, and the fixed font of the consoles.
    struct Sizes {
        int weight;
        std::initializer_list<int> pixels;
    };
    const Sizes application[] = {{400, {7, 8, 9, 10, 11, 12}}, {600, {8, 9, 11, 12, 14}}, {700, {6, 7, 8, 9, 10, 11, 12, 13}}};
    const Sizes workbench[] = {{400, {9, 10, 11, 12, 13}}, {600, {9, 11, 12, 13, 14, 17}}, {700, {9, 12, 13, 16, 24}}};
    const Sizes interAlone[] = {{400, {10, 11, 12}}, {500, {11}}, {600, {11, 12, 14, 17}}, {700, {13, 15}}};
    QList<QFont> all;
    for (const Sizes &sizes : application)
        for (const int pixels : sizes.pixels)
            all << applicationFontAt(pixels, sizes.weight);
    for (const Sizes &sizes : workbench)
        for (const int pixels : sizes.pixels)
            all << quantWorkbenchFont(pixels, sizes.weight);
    for (const Sizes &sizes : interAlone) {
        for (const int pixels : sizes.pixels) {
            QFont inter = applicationFontAt(pixels, sizes.weight);
            inter.setFamily(QStringLiteral("Inter"));
            all << inter;
        }
    }
    for (const int pixels : {10, 11}) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPixelSize(pixels);
        all << fixed;
    }
    // "我的策略"'s Python workspace.
    for (const QFont &font : SourceWorkspaceType::panelFonts())
        if (!all.contains(font))
            all << font;
    return all;
}

namespace {

const QList<PreparedFont> &preparedFonts()
{
    static const QList<PreparedFont> all = [] {
        QList<PreparedFont> fonts;
        // The Python workspace's panels set whole words, in English too.
        const QList<QFont> panels = SourceWorkspaceType::panelFonts();
        for (const QFont &font : QuantDashboardType::fonts())
            fonts.append({font, panels.contains(font) ? sample() + SourceWorkspaceType::asciiSample() : sample()});
        for (const QFont &font : SourceWorkspaceType::codeFonts())
            fonts.append({font, SourceWorkspaceType::asciiSample()});
        return fonts;
    }();
    return all;
}

} // namespace

bool QuantDashboardType::prepareNext()
{
    qsizetype &next = nextStep();
    // Step 0 is the logo; then one font a step.
    const QList<PreparedFont> &all = preparedFonts();
    if (next > all.size())
        return false;
    if (next == 0)
        QuantLocalRuntimeCard::pythonLogo();
    else
        readyFontsFor(all.at(next - 1).sample, {all.at(next - 1).font});
    ++next;
    return next <= all.size();
}

bool QuantDashboardType::ready()
{
    return nextStep() > preparedFonts().size();
}

} // namespace tavrin
