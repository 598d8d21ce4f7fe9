/*
 * Builds one page of desktop widgets in chosen states, all from fixed values, so that it looks the
 * same at each run. Small helpers draw the icons, turn keys and number texts into labels and
 * decimals, and wrap a body under a section header; Gallery lays the resulting panels out in a
 * two-column grid. The counters are driven by a clock that only this code advances. Resizing
 * passes the window's size on to the screen adapter and switches the top header between its full
 * and compact form.
 */
#include "screenshots/desktop_kit_gallery.h"

#include "app/localization/key_translator.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/badge/badge_tip.h"
#include "app/widgets/desktop_kit/desktop_action_button.h"
#include "app/widgets/desktop_kit/desktop_empty_state.h"
#include "app/widgets/desktop_kit/desktop_panel.h"
#include "app/widgets/desktop_kit/desktop_section_header.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "app/widgets/numbers/animated_counter.h"
#include "app/widgets/numbers/underline_widget.h"
#include "app/widgets/numbers/up_down_num_widget.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <functional>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

const QMargins kPanelPadding(22, 20, 22, 20);
// Below this window width the workspace header goes compact.
constexpr int kCompactBelow = 1450;

QString text(const char *key) { return keyText(QString::fromLatin1(key)); }

// Values come in as text so that a figure such as 128450.7391 keeps its exact digits and never
// passes through a double.
Decimal dec(const char *value) { return Decimal::parse(QByteArrayView(value)); }

// A simple line glyph drawn at 64 px; the views tint it.
QIcon glyph(const std::function<void(QPainter &)> &draw)
{
    QPixmap canvas(64, 64);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 6 px pen on the 64 px canvas comes out about 2 px wide at the 22 px that iconTile() asks
    // for (6 * 22 / 64).
    painter.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    return QIcon(canvas);
}

QIcon searchGlyph()
{
    return glyph([](QPainter &p) {
        p.drawEllipse(QPointF(27, 27), 16, 16);
        p.drawLine(QPointF(39, 39), QPointF(54, 54));
    });
}

QIcon focusGlyph()
{
    return glyph([](QPainter &p) {
        for (const QPointF corner : {QPointF(10, 10), QPointF(54, 10), QPointF(54, 54), QPointF(10, 54)}) {
            // Both arms point towards the middle of the canvas. The corner (54, 10) gets dx = -14
            // and dy = 14, which gives the line (54, 24), (54, 10), (40, 10).
            const double dx = corner.x() < 32 ? 14 : -14;
            const double dy = corner.y() < 32 ? 14 : -14;
            p.drawPolyline(QPolygonF({corner + QPointF(0, dy), corner, corner + QPointF(dx, 0)}));
        }
        p.drawEllipse(QPointF(32, 32), 6, 6);
    });
}

QIcon bellGlyph()
{
    return glyph([](QPainter &p) {
        QPainterPath bell;
        bell.moveTo(14, 46);
        bell.cubicTo(20, 40, 16, 14, 32, 12);
        bell.cubicTo(48, 14, 44, 40, 50, 46);
        // Closing the path draws the bell's lower edge, from (50, 46) back to (14, 46).
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawLine(QPointF(27, 54), QPointF(37, 54));
    });
}

QIcon chatGlyph()
{
    return glyph([](QPainter &p) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(8, 10, 48, 34), 10, 10);
        p.drawPath(bubble);
        p.drawPolyline(QPolygonF({QPointF(20, 44), QPointF(16, 56), QPointF(30, 44)}));
    });
}

QIcon chartGlyph()
{
    return glyph([](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(8, 48), QPointF(22, 32), QPointF(34, 40), QPointF(56, 16)}));
        p.drawLine(QPointF(8, 56), QPointF(56, 56));
    });
}

// A panel with a section header above its body.
DesktopPanel *sectionPanel(DesktopSectionHeader *header, QWidget *body)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(header);
    // The body may be null, which leaves a panel with a header alone, as the workspace panel at
    // the top has it.
    if (body)
        column->addWidget(body);
    // Takes the spare height when the grid makes the panel taller than its content, so header and
    // body stay at the top.
    column->addStretch(1);
    return new DesktopPanel(content, kPanelPadding);
}

DesktopSectionHeader *header(const char *eyebrow, const char *title, const char *subtitle, QWidget *trailing = nullptr)
{
    // An empty widget fills the trailing place when the caller has nothing for it, so the header
    // is handed a widget either way.
    return new DesktopSectionHeader({text(eyebrow), text(title), text(subtitle)}, trailing ? trailing : new QWidget);
}

QWidget *row(const QList<QWidget *> &items, int spacing = 10, bool centred = false)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // With a stretch at both ends the items sit in the middle; with the closing one alone they are
    // packed to the left.
    if (centred)
        layout->addStretch(1);
    for (QWidget *item : items)
        layout->addWidget(item);
    layout->addStretch(1);
    return holder;
}

QWidget *workspaceActions()
{
    return row({new DesktopActionButton({focusGlyph(), text("gallery_focus"), [] {}}),
                new DesktopActionButton({searchGlyph(), text("gallery_search"), [] {}})});
}

// Counters: two caught mid-count on a stopped clock, one settled.
QWidget *counters(QWidget *context)
{
    TextStyle amount = TextSchemeExtension::titleLargeTextStyle(context);
    amount.color.reset();
    amount.fontWeight = 800;
    TextStyle label = TextSchemeExtension::labelMediumTextStyle(context);
    label.color = ColorSchemeExtension::onSurfaceVariantColor(context).rgba();
    const QColor line = ColorSchemeExtension::primaryColor(context);

    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(24);
    layout->setVerticalSpacing(12);
    VirtualClock stopped;
    // Declared after the clock it refers to, so it is destroyed first when the function returns.
    // The counters have to be created and given their values inside this scope to run on the
    // stopped clock.
    Clock::Override onStoppedClock(stopped);
    struct Counter {
        const char *label;
        const char *value;
        std::chrono::milliseconds duration;
        const char *state;
    };
    // The order matters: the code below addresses the counters by index, and the state label of
    // each row has to match what is done there. Rows 0 and 1 are stopped on the way, row 2 ends
    // settled.
    const Counter rows[] = {
        {"gallery_balance", "128450.7391", 1000ms, "gallery_counting"},
        {"gallery_netValue", "96210.05", 900ms, "gallery_counting"},
        {"gallery_usableMargin", "32240.689", 1000ms, "gallery_settled"},
    };
    QList<AnimatedCounter *> shown;
    for (int i = 0; i < 3; ++i) {
        const Counter &c = rows[i];
        layout->addWidget(new UnderlineWidget(text(c.label), label, line), i, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto *counter = new AnimatedCounter(dec(c.value), c.duration, amount);
        shown << counter;
        layout->addWidget(counter, i, 1, Qt::AlignLeft | Qt::AlignVCenter);
        auto *state = new UnderlineWidget(text(c.state), label, ColorSchemeExtension::outlineVariantColor(context));
        layout->addWidget(state, i, 2, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Column 3 holds nothing and takes all the spare width, which keeps the label, number and
    // state columns close together.
    layout->setColumnStretch(3, 1);
    // The settled one is rebuilt with a new value after it has finished.
    stopped.advanceBy(1000ms);
    shown[2]->setValue(dec("32240.689"));
    // The first two get a new value and are caught on the way there.
    shown[0]->setValue(dec("131002.5"));
    shown[1]->setValue(dec("94875.3"));
    // The 1000 ms advanced before cover the longest duration, so the first run of each counter is
    // over. These 432 ms are 43.2 % of the first counter's 1000 ms and 48 % of the second's 900
    // ms, so both are still under way. A step of 900 ms or more would let the second one finish.
    stopped.advanceBy(432ms);
    return grid;
}

UpDownNumWidget *change(const char *value, int digits, QWidget *context, bool filled = false, const char *suffix = "",
                        bool asAmount = false)
{
    UpDownNumWidget::Settings settings;
    settings.value = dec(value);
    settings.style = TextSchemeExtension::titleMediumTextStyle(context);
    settings.style.fontWeight = 700;
    settings.fractionDigits = digits;
    settings.filled = filled;
    settings.suffix = QString::fromLatin1(suffix);
    settings.asAmount = asAmount;
    return new UpDownNumWidget(settings);
}

QWidget *changes(QWidget *context)
{
    auto *grid = new QWidget;
    auto *layout = new QVBoxLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    // The first three values test the sign around zero: at two digits 0.001 and -0.001 both round
    // to 0.00, yet only the middle value is really zero. The fourth shows four digits as an
    // amount, the fifth a suffix.
    layout->addWidget(row({change("0.001", 2, context), change("0", 2, context), change("-0.001", 2, context),
                           change("1234.5678", 4, context, false, "", true), change("-2.345", 2, context, false, "%")},
                          22));
    layout->addWidget(row({change("3.27", 2, context, true, "%"), change("-1.08", 2, context, true, "%")}, 12));
    layout->addStretch(1);
    return grid;
}

// An icon on a small tile, the way navigation items carry their badges.
QWidget *iconTile(const QIcon &icon, QWidget *context)
{
    auto *tile = new QLabel;
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    // The tint is fixed into the pixmap here, so a later change of the colour scheme does not
    // reach a tile already built.
    tile->setPixmap(tintedIcon(icon, QSize(22, 22), ColorSchemeExtension::onSurfaceColor(context)));
    return tile;
}

QWidget *badges(QWidget *context)
{
    QList<QWidget *> tips;
    // One icon for each count in the loop below, which steps through both together. A count added
    // there needs an icon here, or the index runs past the end of the array.
    const QIcon icons[] = {bellGlyph(), chatGlyph(), chartGlyph(), bellGlyph(), chatGlyph()};
    int i = 0;
    // The counts sit where the number of digits changes: none unread, the last single digit and
    // the first double one, then 99 and the first with three digits.
    for (const int count : {0, 9, 10, 99, 100})
        tips << new BadgeTip(iconTile(icons[i++], context), count);
    return row(tips, 28);
}

QWidget *emptyStates()
{
    return row({new DesktopEmptyState(chartGlyph(), text("gallery_noMarketSummary")),
                new DesktopEmptyState(chatGlyph(), text("gallery_noConversations"))},
               24, true);
}

class Gallery : public QWidget {
public:
    Gallery()
    {
        // Comes before any widget is built, because text() looks its key up at once and the
        // widgets receive finished strings.
        KeyTranslator::install();
        workspace_ = header("gallery_quotes", "gallery_marketWorkspace", "gallery_marketSubtitle", workspaceActions());
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(16, 16, 16, 16);
        grid->setSpacing(4);
        grid->addWidget(sectionPanel(workspace_, nullptr), 0, 0, 1, 2);
        grid->addWidget(sectionPanel(header("gallery_portfolio", "gallery_balances", "gallery_balancesSubtitle"),
                                     counters(this)),
                        1, 0);
        grid->addWidget(sectionPanel(header("gallery_markets", "gallery_changes", "gallery_changesSubtitle"),
                                     changes(this)),
                        1, 1);
        grid->addWidget(sectionPanel(header("gallery_notices", "gallery_unreadCounts", "gallery_unreadSubtitle"),
                                     badges(this)),
                        2, 0);
        grid->addWidget(new DesktopPanel(emptyStates(), kPanelPadding), 2, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        // Rows 1 and 2 share the spare height equally, while the header row above them keeps the
        // height it needs.
        grid->setRowStretch(1, 1);
        grid->setRowStretch(2, 1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // What the application window tells the screen adapter.
        ScreenAdapter::instance().setSize(QSizeF(window()->size()));
        // The width of the whole window decides, not that of this widget, which sits inside the
        // root frame. At 1449 px the header is compact, at 1450 px it is full.
        workspace_->setCompact(window()->width() < kCompactBelow);
        QWidget::resizeEvent(event);
    }

private:
    // Set in the constructor before the layout exists, which is why resizeEvent() uses it without
    // a null check.
    DesktopSectionHeader *workspace_ = nullptr;
};

} // namespace

std::unique_ptr<QWidget> desktopKitGallery() { return std::make_unique<DesktopRootFrame>(new Gallery); }

} // namespace tavrin
