#include "app/modules/home/widgets/marketplace/market_detail_type.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/font_readiness.h"


#include <vector>

namespace tavrin {

namespace {

struct Prepared {
    qsizetype next = 0;
    std::vector<QFont> fonts;
};

Prepared &prepared()
{
    static Prepared kept;
    return kept;
}

// What the page's texts hold in every font.
QString sample()
{
    return QStringLiteral("模型市场 Aa 0123456789 ·");
}

} // namespace

const QList<MarketDetailType::Face> &MarketDetailType::faces()
{
    // Each symbol only in the fonts that draw it: loading every symbol's
    // fallback font for every size cost several times the page's own use.
    static const QList<Face> all{{9, 600},
                                 {10, 400},
                                 {10, 700},
                                 {11, 400, QStringLiteral("←")},
                                 {11, 600},
                                 {12, 400, QStringLiteral("•")},
                                 {12, 600, QStringLiteral("♡♥⇪＋✓↗⧉")},
                                 {13, 400, QStringLiteral("✓⊘")},
                                 {13, 600},
                                 {13, 700, QStringLiteral("⚠ⓘ")},
                                 {14, 400, QStringLiteral("ⓘ⛨◔▦▤◫❐⚠✉▶☰↺")},
                                 {15, 700},
                                 {16, 400, QStringLiteral("⤓◉▦↺👤")},
                                 {16, 700},
                                 {20, 700},
                                 {24, 400},
                                 {24, 700},
                                 {30, 400, QStringLiteral("⌘")}};
    return all;
}

bool MarketDetailType::prepareNext()
{
    Prepared &kept = prepared();
    if (kept.next >= faces().size())
        return false;
    if (kept.next == 0) {
        // The translation tables' templates are read on the first lookup
        // that needs them, as the page's "v1" does.
        fullDesktopText(QStringLiteral("v1"));
    }
    const Face &face = faces().at(kept.next++);
    QFont font = quantWorkbenchFont(face.size, face.weight);
    readyFontsFor(sample() + face.symbols, {font});
    kept.fonts.push_back(std::move(font));
    return kept.next < faces().size();
}

bool MarketDetailType::ready()
{
    return prepared().next >= faces().size();
}

} // namespace tavrin
