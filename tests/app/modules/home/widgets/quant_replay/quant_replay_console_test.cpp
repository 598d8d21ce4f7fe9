#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"

#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/quant/presentation/replay/quant_replay_log_store.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/paint_counts.h"
#include "theme/app_theme_builder.h"
#include "theme/desktop_role_colors.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>

#include <chrono>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using K = QuantReplayLogCategory;

// A run log of the size the run monitor keeps: once full, each new entry
// drops the oldest.
class QuantReplayConsoleTest : public ::testing::Test {
protected:
    static constexpr int kept = 1000;

    // Entries of the three categories in turn; the very first is the
    // widest, so that the list narrows once it leaves.
    void take(int count)
    {
        for (int at = 0; at < count; ++at, ++taken_) {
            QuantReplayLog entry;
            entry.id = u"live-"_s + QString::number(taken_);
            entry.time = u"2026-12-31 00:00:00"_s;
            entry.title = u"模型已执行"_s;
            entry.message = taken_ == 0 ? QString(300, u'w') : u"BTCUSDT · rt · "_s + QString::number(taken_);
            entry.barIndex = -1;
            entry.sequence = taken_;
            entry.category = K(taken_ % 3);
            store_.append(std::move(entry));
        }
    }

    QuantReplayConsole::Inputs inputs(std::set<K> categories) const
    {
        return {.logs = store_.list(), .categories = std::move(categories), .onCategoryChanged = [](K, bool) {},
                .translate = [](const QString &text) { return text; }};
    }

    QuantReplayConsole *shownConsole(QWidget &host, std::set<K> categories)
    {
        return shownConsole(host, inputs(std::move(categories)));
    }

    QuantReplayConsole *shownConsole(QWidget &host, QuantReplayConsole::Inputs given)
    {
        auto *console = new QuantReplayConsole(std::move(given), &host);
        console->setGeometry(0, 0, 600, 300);
        host.resize(600, 300);
        host.show();
        // Every row measured: a bounded number joins in each frame.
        frames(60);
        return console;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock_.advanceBy(17ms);
            QApplication::processEvents();
        }
    }

    static QStringList rowIds(const QuantReplayConsole &console)
    {
        QStringList ids;
        const QAbstractItemModel *model = console.list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row, 0).data(Qt::UserRole).toString();
        return ids;
    }

    static QImage picture(const QuantReplayConsole &console)
    {
        return console.list()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    VirtualClock clock_;
    Clock::Override useClock_{clock_};
    QuantReplayLogStore store_{kept};
    int taken_ = 0;
};

// The list's ground follows the scheme both ways: a new scheme is in place
// only when its style change is announced, after its palette's change.
TEST_F(QuantReplayConsoleTest, TheGroundFollowsTheSchemeBothWays)
{
    take(1);
    QWidget host;
    QuantReplayConsole *console = shownConsole(host, {K::runtime, K::order, K::position});
    for (const Brightness brightness : {Brightness::light, Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        ThemeScope::setApplicationTheme(buildAppTheme(brightness));
        frames(2);
        const QImage shown = picture(*console);
        EXPECT_EQ(shown.pixel(shown.width() - 2, shown.height() - 2), FullDesktopPalette::panel(console).rgba());
    }
    ThemeScope::setApplicationTheme(nullptr);
}

// A row's time draws the same whatever script its title is in: laid out in
// one run with a title in kana, its digits took the kana's fallback face.
TEST_F(QuantReplayConsoleTest, ARowsTimeDrawsAsEveryOtherRowsWhateverItsTitlesScript)
{
    for (const K category : {K::runtime, K::position}) {
        QuantReplayLog entry;
        entry.id = u"live-"_s + QString::number(int(category));
        entry.time = u"2026-12-31 05:49:30"_s;
        entry.title = u"x"_s;
        entry.barIndex = -1;
        entry.category = category;
        store_.append(std::move(entry));
    }
    QuantReplayConsole::Inputs shown = inputs({K::runtime, K::order, K::position});
    shown.translate = [](const QString &text) {
        if (text == quantReplayLogCategoryLabel(K::runtime))
            return u"実行情報"_s;
        if (text == quantReplayLogCategoryLabel(K::position))
            return u"ポジションイベント"_s;
        return text;
    };
    QWidget host;
    QuantReplayConsole *console = shownConsole(host, std::move(shown));
    const QImage rows = picture(*console);
    const int height = QuantReplayConsole::rowHeight;
    // The padding and the time (19 characters of about six pixels), short
    // of the title.
    const QRect time(0, 0, 118, height);
    const QImage first = rows.copy(time);
    EXPECT_EQ(rows.copy(time.translated(0, height)), first);
    EXPECT_NE(first, rows.copy(time.translated(0, 2 * height))) << "the rows drew no time";
}

// New entries move the rows of a full log without setting the list afresh:
// the oldest rows leave and the new ones join; the list follows them in the
// same turn with one paint, and shows what a console opened on the log now
// shows.
TEST_F(QuantReplayConsoleTest, AFullLogTakingEntriesMovesItsRowsAndShowsWhatAFreshConsoleShows)
{
    struct Case {
        const char *name;
        std::set<K> categories;
        int more;
    };
    for (const Case &c : {Case{"every category, one entry", {K::runtime, K::order, K::position}, 1},
                          Case{"every category, a few", {K::runtime, K::order, K::position}, 7},
                          Case{"two categories, one entry", {K::runtime, K::order}, 1},
                          Case{"two categories, a few", {K::runtime, K::order}, 7}}) {
        SCOPED_TRACE(c.name);
        store_.clear();
        taken_ = 0;
        take(kept);
        QWidget host;
        QuantReplayConsole *console = shownConsole(host, c.categories);
        QAbstractItemView *list = console->list();
        ASSERT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        const int wideWidth = console->contentWidth();

        QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(list->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
        test::PaintCounts paints;
        paints.watch(list->viewport());
        take(c.more);
        console->setInputs(inputs(c.categories));
        QApplication::processEvents();
        EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum())
            << "at the newest row before the next frame";
        frames(2);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(removed.count(), 1);
        EXPECT_EQ(inserted.count(), 1);
        EXPECT_EQ(paints.of(list->viewport()), 1);
        EXPECT_LT(console->contentWidth(), wideWidth) << "the widest row left";

        QWidget freshHost;
        QuantReplayConsole *fresh = shownConsole(freshHost, c.categories);
        EXPECT_EQ(rowIds(*console), rowIds(*fresh));
        EXPECT_EQ(console->contentWidth(), fresh->contentWidth());
        EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        EXPECT_EQ(picture(*console), picture(*fresh));
    }
}


// A full log at its end taking an entry drops its oldest row and adds one:
// the scroll range ends where it was, so neither it nor the scroll moves
// on the way (the bar and the list answered both changes before), the
// pixels move up a row once and only the new row is painted, and the list
// shows what a console opened on the log now shows, in either scheme.
TEST_F(QuantReplayConsoleTest, AFullLogAtItsEndTakingAnEntryLeavesItsRangeAndPaintsOnlyTheNewRow)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        ThemeScope::setApplicationTheme(buildAppTheme(brightness));
        store_.clear();
        taken_ = 0;
        take(kept + 1);
        QWidget host;
        QuantReplayConsole *console = shownConsole(host, {K::runtime, K::order, K::position});
        QAbstractItemView *list = console->list();
        QScrollBar *bar = list->verticalScrollBar();
        ASSERT_EQ(bar->value(), bar->maximum());
        const int maximum = bar->maximum();
        list->viewport()->repaint();

        QSignalSpy ranges(bar, &QScrollBar::rangeChanged);
        QSignalSpy values(bar, &QScrollBar::valueChanged);
        test::PaintedRegions painted(list->viewport());
        take(1);
        console->setInputs(inputs({K::runtime, K::order, K::position}));
        frames(2);
        EXPECT_EQ(ranges.count(), 0);
        EXPECT_EQ(values.count(), 0);
        EXPECT_EQ(bar->maximum(), maximum);
        const QRect viewport = list->viewport()->rect();
        const int row = QuantReplayConsole::rowHeight;
        EXPECT_EQ(painted.painted, QRegion(0, viewport.height() - row, viewport.width(), row));

        QWidget freshHost;
        QuantReplayConsole *fresh = shownConsole(freshHost, {K::runtime, K::order, K::position});
        EXPECT_EQ(fresh->list()->verticalScrollBar()->value(), bar->value());
        EXPECT_EQ(picture(*console), picture(*fresh));
    }
    ThemeScope::setApplicationTheme(nullptr);
}


// The rows in view are painted again in most frames while the log follows
// its newest: a row drawn before is copied from its picture without its
// texts worded again, and a new scheme draws the rows in its inks, as a
// console opened in it does.
TEST_F(QuantReplayConsoleTest, ARowPaintedAgainIsCopiedWithoutWordingItsTexts)
{
    take(40);
    int worded = 0;
    QuantReplayConsole::Inputs counted = inputs({K::runtime, K::order, K::position});
    counted.translate = [&worded](const QString &text) {
        ++worded;
        return text;
    };
    QWidget host;
    QuantReplayConsole *console = shownConsole(host, std::move(counted));
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        ThemeScope::setApplicationTheme(buildAppTheme(brightness));
        frames(60);
        console->list()->viewport()->repaint();
        worded = 0;
        console->list()->viewport()->repaint();
        EXPECT_EQ(worded, 0);

        QWidget freshHost;
        QuantReplayConsole *fresh = shownConsole(freshHost, {K::runtime, K::order, K::position});
        EXPECT_EQ(picture(*console), picture(*fresh));
    }
    ThemeScope::setApplicationTheme(nullptr);
}


// Rows of one category and message draw them from one picture under each
// new time. Each row shows what a row drawn at once shows: its time, then
// its category and message, in one picture over the ground, in either
// scheme and at pixel ratios 1 and 2. The list on screen shows the rows as
// its delegate paints them.
TEST_F(QuantReplayConsoleTest, RowsSharingACategoryAndMessageDrawAsEachRowDrawnAtOnce)
{
    const QString message = u"BTCUSDT · rt · 0 个信号"_s;
    for (int second = 0; second < 3; ++second) {
        QuantReplayLog entry;
        entry.id = u"live-"_s + QString::number(second);
        entry.time = u"2026-12-31 00:00:0"_s + QString::number(second);
        entry.title = u"模型已执行"_s;
        entry.message = message;
        entry.barIndex = -1;
        entry.category = K::runtime;
        store_.append(std::move(entry));
    }
    QWidget host;
    QuantReplayConsole *console = shownConsole(host, {K::runtime, K::order, K::position});
    QAbstractItemView *list = console->list();
    QWidget *viewport = list->viewport();
    const int height = QuantReplayConsole::rowHeight;
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        ThemeScope::setApplicationTheme(buildAppTheme(brightness));
        frames(2);
        const QColor muted = QColor::fromRgba(desktopRoleColors(brightness).muted);
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << (brightness == Brightness::dark ? "dark" : "light") << " at " << ratio);
            for (int row = 0; row < 3; ++row) {
                // The row painted by the list's own delegate on a device of
                // the pixel ratio, over the ground.
                const QModelIndex index = list->model()->index(row, 0);
                QStyleOptionViewItem option;
                option.rect = list->visualRect(index).translated(0, -row * height);
                option.widget = list;
                QImage shown(QSize(viewport->width(), height) * ratio, QImage::Format_ARGB32_Premultiplied);
                shown.setDevicePixelRatio(ratio);
                shown.fill(FullDesktopPalette::panel(console));
                QPainter onShown(&shown);
                list->itemDelegate()->paint(&onShown, option, index);
                onShown.end();
                // The row as drawn in one picture: its time, then its
                // category and its message, each where the last ends.
                QImage text(QSize(viewport->width(), height) * ratio, QImage::Format_ARGB32_Premultiplied);
                text.setDevicePixelRatio(ratio);
                text.fill(Qt::transparent);
                QPainter painter(&text);
                QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                font.setPixelSize(10);
                painter.setFont(font);
                painter.setPen(muted);
                QRect area = QRect(0, 0, console->contentWidth(), height).adjusted(8, 0, -8, 0);
                for (const QString &part : {u"2026-12-31 00:00:0"_s + QString::number(row) + u' ',
                                            u"["_s + quantReplayLogCategoryLabel(K::runtime) + u"] "_s,
                                            u"模型已执行 "_s + message}) {
                    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, part);
                    area.setLeft(area.left() + QFontMetrics(font).horizontalAdvance(part));
                }
                painter.end();
                QImage wanted(text.size(), QImage::Format_ARGB32_Premultiplied);
                wanted.setDevicePixelRatio(ratio);
                wanted.fill(FullDesktopPalette::panel(console));
                QPainter over(&wanted);
                over.drawImage(0, 0, text);
                over.end();
                EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), wanted.convertToFormat(QImage::Format_RGB32))
                    << "row " << row;
                if (ratio == 1.0) {
                    EXPECT_EQ(picture(*console).copy(0, row * height, viewport->width(), height),
                              shown.convertToFormat(QImage::Format_RGB32))
                        << "row " << row << " on screen";
                }
            }
        }
    }
    ThemeScope::setApplicationTheme(nullptr);
}


// A row's width comes from its characters' own advances where each is its
// own alone, and from its whole text elsewhere: either way the width a
// row's whole text measures, so the rows reach as far as before whatever
// their script.
TEST_F(QuantReplayConsoleTest, ARowMeasuresAsItsWholeTextWhateverItsCharacters)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10);
    const QFontMetrics metrics(font);
    struct Case {
        const char *name;
        QString title;
        QString message;
    };
    for (const Case &c : {
             Case{"ASCII with pairs a face may kern", u"AVATAR"_s, u"fi ffl To Wa -- <= 0.5%"_s},
             Case{"ideographs and the middle dot", u"模型已执行"_s, u"BTCUSDT · 1m · 0 个信号"_s},
             Case{"kana and Hangul, which a fallback face may set in context", u"ポジションイベント"_s,
                  u"주문 체결 · カタカナ ひらがな"_s},
             Case{"full-width signs a fallback face draws", u"持仓更新"_s, u"数量：1；均价（USDT）：102.5"_s},
             Case{"accents, precomposed and combining", u"déjà vu"_s, u"cafe\u0301 na\u0308ive"_s},
             Case{"a joining right-to-left script", u"Python"_s, u"سعر الإغلاق 102"_s},
             Case{"a row longer than it measures", u"Python"_s, QString(5000, u'w')},
         }) {
        SCOPED_TRACE(c.name);
        store_.clear();
        QuantReplayLog entry;
        entry.id = u"row"_s;
        entry.time = u"2026-12-31 05:49:30"_s;
        entry.title = c.title;
        // Wider than the panel.
        entry.message = (c.message + u' ').repeated(6);
        entry.barIndex = -1;
        entry.category = K::order;
        store_.append(entry);
        QWidget host;
        auto *console = new QuantReplayConsole(inputs({K::runtime, K::order, K::position}), &host);
        console->setGeometry(0, 0, 600, 300);
        host.resize(600, 300);
        host.show();
        frames(2);
        const QString whole = QuantReplayConsoleState::shownText(entry, [](const QString &text) { return text; });
        const int wanted = metrics.horizontalAdvance(whole.left(4096)) + 24;
        ASSERT_GT(wanted, console->list()->viewport()->width());
        EXPECT_EQ(console->contentWidth(), wanted);
    }
}


// A console shown again over a full log that moved on while it was hidden
// (a week of entries, each at a second and with words of its own) measures
// its new rows from the characters it has met: no row's text is shaped,
// and it shows what a console opened on the log now shows.
TEST_F(QuantReplayConsoleTest, AConsoleShownAgainMeasuresItsNewRowsWithoutShapingTheirTexts)
{
    take(kept);
    QWidget host;
    QuantReplayConsole *console = shownConsole(host, {K::runtime, K::order, K::position});
    const qsizetype textsShaped = console->state().cachedWidths();
    const qsizetype charactersAsked = console->state().charactersAsked();
    host.hide();
    take(5 * kept);
    host.show();
    console->setInputs(inputs({K::runtime, K::order, K::position}));
    frames(60);
    EXPECT_EQ(console->state().cachedWidths(), textsShaped);
    EXPECT_EQ(console->state().charactersAsked(), charactersAsked);

    QWidget freshHost;
    QuantReplayConsole *fresh = shownConsole(freshHost, {K::runtime, K::order, K::position});
    EXPECT_EQ(rowIds(*console), rowIds(*fresh));
    EXPECT_EQ(console->contentWidth(), fresh->contentWidth());
    EXPECT_EQ(picture(*console), picture(*fresh));
}

} // namespace
} // namespace tavrin
