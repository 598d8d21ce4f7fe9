#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_type.h"

#include "app/modules/home/widgets/quant_monitor/quant_local_runtime_card.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/font_readiness.h"

#include <QApplication>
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

// The application's font at a size and weight, as a style sheet that sets
// only those gives it.
QFont applicationFont(int pixelSize, int weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// What the sections' texts hold in every font: Chinese, Latin, digits and
// the marks beside them (the ranking's winner star among them).
QString sample()
{
    return QStringLiteral("量化策略运行监控 Aa 0123456789 ·—…▾◌★");
}

const QList<QFont> &preparedFonts();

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
            all << applicationFont(pixels, sizes.weight);
    for (const Sizes &sizes : workbench)
        for (const int pixels : sizes.pixels)
            all << quantWorkbenchFont(pixels, sizes.weight);
    for (const Sizes &sizes : interAlone) {
        for (const int pixels : sizes.pixels) {
            QFont inter = applicationFont(pixels, sizes.weight);
            inter.setFamily(QStringLiteral("Inter"));
            all << inter;
        }
    }
    for (const int pixels : {10, 11}) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPixelSize(pixels);
        all << fixed;
    }
    return all;
}

namespace {

const QList<QFont> &preparedFonts()
{
    static const QList<QFont> all = QuantDashboardType::fonts();
    return all;
}

} // namespace

bool QuantDashboardType::prepareNext()
{
    qsizetype &next = nextStep();
    // Step 0 is the logo; then one font a step.
    const QList<QFont> &all = preparedFonts();
    if (next > all.size())
        return false;
    if (next == 0)
        QuantLocalRuntimeCard::pythonLogo();
    else
        readyFontsFor(sample(), {all.at(next - 1)});
    ++next;
    return next <= all.size();
}

bool QuantDashboardType::ready()
{
    return nextStep() > preparedFonts().size();
}

} // namespace tavrin
