/*
 * Builds a fixed log view once in the constructor: a bar of right-aligned action words, then one
 * ruled line for each constant entry. Entries appear in array order, which is newest first, and
 * are neither sorted nor added to later.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_logs_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// Time and level are ASCII and are read as Latin-1; the message holds Chinese text, so it is read
// as UTF-8 and looked up for translation as one whole sentence.
struct LogEntry {
    const char *time;
    const char *level;
    const char *message;
};

constexpr LogEntry entries[] = {
    {"2024-11-06 15:32:18.426", "INFO", "回测完成：区间 2018-01-01 至 2024-11-01，年化收益 32.40%，最大回撤 -8.72%，夏普 1.68"},
    {"2024-11-06 15:27:50.003", "INFO", "参数优化完成：共 1,200 组，耗时 4 分 27 秒，最优组合 short_ma=20, long_ma=120"},
    {"2024-11-06 15:27:49.892", "INFO", "策略已保存：Dual MA Momentum v2.3"}};

// Gives a column the same width on every line, so the messages start at the same position: 8
// pixels of margin, 130 for the time and 30 for the level put them at 168.
QuantCell *fixedWidthCell(const QString &text, int width, QWidget *parent)
{
    auto *cell = new QuantCell(text, QuantTextStyle::muted, parent);
    cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    cell->setFixedWidth(width);
    return cell;
}

} // namespace

QuantLogsPanel::QuantLogsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quant-logs-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("quant-logs-bar"));
    QHBoxLayout *barRow = quantBarRow(bar, 27);
    barRow->setSpacing(10);
    // The stretch takes the spare width and pushes the action words to the right edge.
    barRow->addStretch(1);
    // Labels only: the sample log has nothing to clear or export.
    for (const char *action : {"清空日志", "导出日志"}) {
        auto *label = new QuantCell(fullDesktopText(QString::fromUtf8(action)), QuantTextStyle::muted, bar);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        barRow->addWidget(label);
    }
    column->addWidget(bar);
    // The ARGB form keeps the alpha of the line colour; the default name() would drop it and draw
    // an opaque rule.
    const QString border = FullDesktopPalette::line(this).name(QColor::HexArgb);
    for (const LogEntry &entry : entries) {
        auto *line = new QWidget(this);
        line->setObjectName(QStringLiteral("quant-logs-entry"));
        line->setFixedHeight(26);
        // The object name in the selector keeps the border on the line itself, so the cells inside
        // it do not each draw one.
        line->setStyleSheet(QStringLiteral("#quant-logs-entry{border-bottom:1px solid %1}").arg(border));
        // A plain QWidget needs this attribute to paint the border given by its style sheet.
        line->setAttribute(Qt::WA_StyledBackground);
        auto *cells = new QHBoxLayout(line);
        cells->setContentsMargins(8, 0, 8, 0);
        cells->setSpacing(0);
        cells->addWidget(fixedWidthCell(QString::fromLatin1(entry.time), 130, line));
        cells->addWidget(fixedWidthCell(QString::fromLatin1(entry.level), 30, line));
        cells->addWidget(new QuantCell(fullDesktopText(QString::fromUtf8(entry.message)), QuantTextStyle::small, line), 1);
        column->addWidget(line);
    }
    column->addStretch(1);
}

} // namespace tavrin
