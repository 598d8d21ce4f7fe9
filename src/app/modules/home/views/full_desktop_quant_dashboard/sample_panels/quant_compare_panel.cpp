/*
 * Builds a static table once in the constructor: a header bar, then one line for each entry of the
 * constant array, with a tick on the entry marked current. Nothing is updated afterwards, so the
 * colours are those of the palette at construction. Header and lines are separate layouts, and
 * their columns line up only because they use the same stretch weights.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_compare_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// The figures are finished display text, not numbers, so nothing here computes, rounds or
// translates them.
struct CompareRow {
    const char *version;
    const char *parameters;
    const char *annual;
    const char *sharpe;
    bool current;
};

constexpr CompareRow rows[] = {{"v2.3", "20 / 120", "+32.40%", "1.68", true},
                               {"v2.2", "25 / 120", "+31.87%", "1.64", false},
                               {"v2.1", "20 / 150", "+30.56%", "1.58", false},
                               {"v2.0", "20 / 100", "+28.91%", "1.52", false}};

} // namespace

QuantComparePanel::QuantComparePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quant-compare-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("quant-compare-header"));
    QHBoxLayout *headerRow = quantBarRow(header, 25);
    // The weights 1, 2, 2, 1 are repeated by the cells of each line below and must change together
    // with them. Of 6 shares the parameters and the annual return get 2 each, the outer columns 1
    // each.
    const std::pair<const char *, int> headings[] = {{"版本", 1}, {"参数", 2}, {"年化收益", 2}, {"夏普", 1}};
    for (const auto &[text, weight] : headings)
        headerRow->addWidget(new QuantCell(fullDesktopText(QString::fromUtf8(text)), QuantTextStyle::muted, header), weight);
    column->addWidget(header);
    for (const CompareRow &entry : rows) {
        auto *line = new QWidget(this);
        line->setFixedHeight(28);
        auto *cells = new QHBoxLayout(line);
        cells->setContentsMargins(8, 0, 8, 0);
        // Latin-1 decoding is enough because the row values are plain ASCII; the headings above
        // are Chinese and need UTF-8.
        cells->addWidget(new QuantCell(QString::fromLatin1(entry.version), QuantTextStyle::small, line), 1);
        cells->addWidget(new QuantCell(QString::fromLatin1(entry.parameters), QuantTextStyle::small, line), 2);
        auto *annual = new QuantCell(QString::fromLatin1(entry.annual), QuantTextStyle::figure, line);
        // The positive tone is fixed for all rows, which fits because every annual figure in the
        // array is a gain.
        annual->setColor(quantToneColor(QuantSampleTone::positive, this));
        cells->addWidget(annual, 2);
        // The figure and its tick share one column widget, so the row with the tick has the same
        // four columns as the others and stays aligned with the header.
        auto *sharpe = new QWidget(line);
        auto *sharpeRow = new QHBoxLayout(sharpe);
        sharpeRow->setContentsMargins(0, 0, 0, 0);
        sharpeRow->addWidget(new QuantCell(QString::fromLatin1(entry.sharpe), QuantTextStyle::small, sharpe), 1);
        if (entry.current) {
            auto *mark = new QLabel(QStringLiteral("✓"), sharpe);
            mark->setObjectName(QStringLiteral("quant-compare-current"));
            mark->setStyleSheet(QStringLiteral("color:%1;font-weight:bold").arg(quantToneColor(QuantSampleTone::positive, this).name()));
            sharpeRow->addWidget(mark);
        }
        cells->addWidget(sharpe, 1);
        column->addWidget(line);
    }
    column->addStretch(1);
}

} // namespace tavrin
