/*
 * Shows a constant table of headlines under a header with tabs. The constructor turns each entry
 * into one row of tag chip, headline and time, and nothing changes the rows afterwards: choosing a
 * tab only moves the tab selection. Chips and rows paint their own background and rule from the
 * palette at each paint.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/news_panel.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Plain UTF-16 pointers let the table be constexpr; the QStrings are made when a row is built.
struct NewsItem {
    const char16_t *tag;
    const char16_t *headline;
    const char16_t *time;
};

constexpr NewsItem kItems[] = {
    {u"即时", u"美联储：维持利率不变，暗示仍将观察通胀路径", u"19:18"},
    {u"10-5", u"Apple 发布新一代芯片，AI性能提升显著", u"17:42"},
    {u"10-5", u"NVIDIA 获得新的数据中心订单，股价上行", u"16:20"},
    {u"10-5", u"日本央行：维持宽松政策，关注汇率波动", u"14:07"},
};

constexpr int kRowHeight = 40;
constexpr double kSmall = 9;
constexpr double kHeadline = 10.5;

bool isAlert(const QString &tag) { return tag == QStringLiteral("即时"); }

// The tag in its chip: the alert red for breaking news, else the raised tone.
class TagChip : public ChromeLabel {
public:
    TagChip(const QString &tag, QWidget *parent) : ChromeLabel(tag, kSmall, &TradeDeskPalette::text, parent)
    {
        setAlignment(Qt::AlignCenter);
        if (isAlert(tag))
            setFixedColor(Qt::white);
    }

    // Leaves 5 px left and right and 2 px above and below the centred text.
    QSize sizeHint() const override { return ChromeLabel::sizeHint() + QSize(10, 4); }
    // Keeps the layout from squeezing the chip below its text; a narrow panel takes the room from
    // the headline instead.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isAlert(source()) ? TradeDeskPalette::loss(this) : FullDesktopPalette::raised(this));
        painter.drawRoundedRect(QRectF(rect()), 3, 3);
        // Only one painter may be active on a widget, so this one has to end before the label
        // paints its text over the chip.
        painter.end();
        ChromeLabel::paintEvent(event);
    }
};

// One headline row with its bottom rule.
class NewsRow : public QWidget {
public:
    NewsRow(const NewsItem &item, QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(kRowHeight);
        auto *row = new QHBoxLayout(this);
        // The 1 px at the bottom keeps the labels off the rule that paintEvent() draws there.
        row->setContentsMargins(12, 0, 12, 1);
        row->setSpacing(0);
        row->addWidget(new TagChip(QString::fromUtf16(item.tag), this), 0, Qt::AlignVCenter);
        row->addSpacing(8);
        // The only stretching item of the row, so it takes the width that the chip and the time
        // leave.
        row->addWidget(new ChromeLabel(QString::fromUtf16(item.headline), kHeadline, &TradeDeskPalette::text, this), 1,
                       Qt::AlignVCenter);
        row->addSpacing(6);
        auto *time = new ChromeLabel(QString::fromUtf16(item.time), kSmall, &TradeDeskPalette::muted, this);
        time->setTranslated(false);
        row->addWidget(time, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), TradeDeskPalette::line(this));
    }
};

// Built at the first call and shared from then on, so the reference stays valid.
const QStringList &tabLabels()
{
    static const QStringList labels{QStringLiteral("要闻"), QStringLiteral("公告"), QStringLiteral("研究"),
                                    QStringLiteral("财报"), QStringLiteral("日历")};
    return labels;
}

} // namespace

NewsPanel::NewsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("newsPanel"));
    // The callback reads tabs_ through this when it is called, so it can be written here although
    // tabs_ is assigned only once the SectionTabs exists.
    tabs_ = new SectionTabs({.tabs = tabLabels(), .selected = tabLabels().first(), .onSelected = [this](const QString &tab) {
                                 tabs_->setSelected(tab);
                             }});
    QWidget *header = PanelHeader::above(QStringLiteral("资讯"), tabs_);

    auto *body = new QWidget;
    auto *column = flushColumn(body);
    for (const NewsItem &item : kItems) {
        auto *row = new NewsRow(item, body);
        rows_.append(row);
        column->addWidget(row);
    }
    // Takes the height left over, so the fixed-height rows stay together at the top.
    column->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalPanel(body, {}, header));
}

} // namespace tavrin
