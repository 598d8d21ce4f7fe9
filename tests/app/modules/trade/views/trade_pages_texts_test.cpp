// Every trade page, as the demo account shows it, read in each of the
// seven interface languages: what the pages write themselves reads in that
// language, and only the server's tickers and names stay as they come.

#include "app/modules/trade/focus_list/views/focus_list_page.h"
#include "app/modules/trade/history/controllers/history_logic.h"
#include "app/modules/trade/history/views/history_page.h"
#include "app/modules/trade/history/views/history_record_card.h"
#include "app/modules/trade/holding/views/holding_action_sheets.h"
#include "app/modules/trade/views/trade_page.h"
#include "app/modules/trade/views/trade_pages_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/utils/format/key_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The words of two or more Latin letters of a text (Vietnamese ones whole,
// with their marks).
QStringList latinWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\p{Latin}{2,}"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured(0);
    return words;
}

bool holdsChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF; });
}

class TradePageTextsOnScreen : public test::TradePagesFlowFixture {
protected:
    void SetUp() override
    {
        TradePagesFlowFixture::SetUp();
        KeyTranslator::install();
    }

    void TearDown() override
    {
        TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
        TradePagesFlowFixture::TearDown();
    }

    // What the widgets under the root show: labels, buttons, fields' hints,
    // list rows and tips, each with the page it came from; the favourites'
    // quote lists (the market pages') are left to their own tests.
    void read(const char *page, const QWidget *root)
    {
        const auto add = [&](const QString &text) {
            if (!text.trimmed().isEmpty())
                shown << std::pair{QString::fromLatin1(page), text};
        };
        for (const QWidget *widget : root->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(root) || isInQuoteList(widget, root))
                continue;
            const auto *label = qobject_cast<const QLabel *>(widget);
            const auto *button = qobject_cast<const QAbstractButton *>(widget);
            // A one-line text given less than its width is cut off.
            if (((label && !label->wordWrap()) || button) && widget->width() < widget->minimumSizeHint().width())
                clipped << QString::fromLatin1(page) + QStringLiteral(": ") + (label ? label->text() : button->text());
            if (label)
                add(label->text());
            else if (button)
                add(button->text());
            else if (const auto *field = qobject_cast<const QLineEdit *>(widget))
                add(field->placeholderText());
            else if (const auto *list = qobject_cast<const QListWidget *>(widget))
                for (int row = 0; row < list->count(); ++row)
                    add(list->item(row)->text());
            add(widget->toolTip());
        }
    }

    static bool isInQuoteList(const QWidget *widget, const QWidget *root)
    {
        for (const QWidget *up = widget; up && up != root; up = up->parentWidget())
            if (qobject_cast<const MarketListPage *>(up))
                return true;
        return false;
    }

    // A page in the window at that width, shown until the condition holds.
    template <typename Page>
    Page *show(Page *page, int width, const std::function<bool()> &ready = [] { return true; })
    {
        window->resize(width, 800);
        column->addWidget(page);
        settle();
        EXPECT_TRUE(stepUntil(ready)) << page->objectName().toStdString();
        return page;
    }

    void discard(QWidget *page)
    {
        delete page;
        settle();
    }

    // The trade page (or its wallet face) with its order list loaded.
    TradePage *showTradePage(int width, bool isTrade = true)
    {
        TradePage::Options options;
        options.isTrade = isTrade;
        options.openFocusList = [] {};
        return show(new TradePage(std::move(options)), width, [&] {
            auto *list = window->findChild<HoldingListPage *>();
            return list && !list->logic().isLoading()() && !list->cards().isEmpty();
        });
    }

    // The closed trades' page with its first page loaded and its first
    // record opened; the records' names count with the server's words.
    HistoryPage *showHistory(int width)
    {
        auto *history = show(new HistoryPage, width, [&] {
            auto *page = window->findChild<HistoryPage *>();
            return !page->logic().loading()() && !page->logic().records()().isEmpty();
        });
        HistoryLogic &records = history->logic();
        for (const TradeHistoryItem &item : records.records()())
            serverWords += latinWords(item.ticker + u' ' + item.fullName);
        records.toggleExpanded(HistoryLogic::recordKey(records.records()().front(), 0));
        EXPECT_TRUE(stepUntil([&] { return history->findChild<HistoryRecordCard *>() != nullptr; }));
        return history;
    }

    // The server's words on the order cards and history rows.
    void takeServerWords(HoldingListLogic &logic)
    {
        for (const QString &key : logic.marketMapKeys())
            for (const auto &[id, row] : logic.getOrderList(key)().entries())
                serverWords += latinWords(row.item.ticker + u' ' + row.item.fullName);
    }

    // Every trade page and view in the current language.
    void readEveryPage()
    {
        shown.clear();
        clipped.clear();
        // The order list as a trader first meets it, on the forex tab.
        HoldingListLogic::forget(DependencyContainer::instance());
        HoldingListLogic::obtain(DependencyContainer::instance())->selectMarketByValue(QStringLiteral("forex"));
        // The trade page wide and narrow, and its wallet face.
        for (const auto &[width, isTrade] : {std::pair{1280, true}, std::pair{420, true}, std::pair{420, false}}) {
            TradePage *trade = showTradePage(width, isTrade);
            read(isTrade ? "trade page" : "wallet page", trade);
            discard(trade);
        }

        HoldingListPage *orders = show(new HoldingListPage, 420, [&] { return !HoldingListLogic::obtain(DependencyContainer::instance())->isLoading()(); });
        HoldingListLogic &logic = orders->logic();
        std::optional<HoldingItemWithFrame> position;
        std::optional<HoldingItemWithFrame> pending;
        for (int status = 0; status < 3; ++status) {
            QTest::mouseClick(orders->statusButton(status), Qt::LeftButton);
            ASSERT_TRUE(stepUntil([&] { return int(logic.orderStatus()()) == status && !logic.isLoading()(); }));
            takeServerWords(logic);
            // Each tab's first card, opened.
            for (const QString &key : logic.marketMapKeys()) {
                if (logic.getOrderList(key)().isEmpty())
                    continue;
                ASSERT_TRUE(showTab(orders, key));
                HoldingOrderCard *card = orders->cards().front();
                card->setExpanded(true);
                settle();
                read("order list", orders);
                if (status < 2)
                    (status == 0 ? position : pending) = card->row();
            }
        }
        QTest::mouseClick(orders->findChild<QPushButton *>(QStringLiteral("holdingTabOrder")), Qt::LeftButton);
        settle();
        auto *reorder = orders->findChild<QDialog *>();
        ASSERT_NE(reorder, nullptr);
        read("tab order dialog", reorder);
        shown << std::pair{QStringLiteral("tab order dialog"), reorder->windowTitle()};
        reorder->close();
        ASSERT_TRUE(position && pending) << "the demo account has a position and a pending order";
        for (QWidget *view : std::initializer_list<QWidget *>{new CloseQuantity(logic, *position, true, {}),
                                                              new ModifyLimitOrder(logic, *position, false, {}),
                                                              new ModifyLimitOrder(logic, *pending, true, {})}) {
            read("close and modify views", show(view, 420));
            discard(view);
        }
        discard(orders);

        for (const int width : {1280, 420}) {
            HistoryPage *history = showHistory(width);
            read("history page", history);
            discard(history);
        }
        auto *search = show(new HistorySearchPage(std::nullopt, [](const HistorySearchDto &) {}), 420);
        read("history search", search);
        discard(search);
        auto *focus = show(new FocusListPage, 1280);
        read("favourites", focus);
        discard(focus);

        // What the demo account does not show here: the order list's result
        // dialog and notices, the painted tip of a completed trade, the
        // account tip and the bank card prompt of an account not yet ready,
        // and the other wallets' names.
        for (const char *key : {"tradeOrder_historySearch_isBuy", "tradeOrder_collectBuy", "tradeOrder_collectSell",
                                "tradeOrder_holdingList_qty", "tradeOrder_holdingList_price",
                                "noticeCenter_tpl_closeTradeSuccessful_p5", "tradeOrder_accountType",
                                "tradeOrder_profitLoss", "marketPage_timeoutTip", "errorTip_closeFail",
                                "common_operationFailed", "Success", "tradeOrder_completedList_tip",
                                "openAccount_audit_title", "openAccount_bind", "openAccount_bindTip", "Sell",
                                "walletType_asset", "walletType_margin", "walletType_marketing"})
            add(keyText(QString::fromLatin1(key)));
    }

    void add(const QString &text) { shown << std::pair{QStringLiteral("texts not on screen"), text}; }

    const std::optional<AppLocale> before = TranslationLocale::current();
    QList<std::pair<QString, QString>> shown;
    QStringList clipped;
    // The coins' codes and the market codes some languages write in Latin
    // letters ("FX" in Japanese) count with the server's words.
    QStringList serverWords{QStringLiteral("USD"), QStringLiteral("USDT"), QStringLiteral("ETF"), QStringLiteral("FX")};
};

TEST_F(TradePageTextsOnScreen, EveryPageReadsInTheInterfaceLanguageAndKeepsTheServersNames)
{
    TranslationLocale::apply(AppLocale::fromName(u"en_US"));
    readEveryPage();
    QSet<QString> english;
    for (const auto &[page, text] : std::as_const(shown)) {
        EXPECT_FALSE(holdsChinese(text)) << "en_US, " << page.toStdString() << ": " << text.toStdString();
        for (const QString &word : latinWords(text))
            english.insert(word.toLower());
    }
    ASSERT_GT(english.size(), 50) << "the pages were read";
    EXPECT_TRUE(clipped.isEmpty()) << "en_US: " << clipped.join(u"; ").toStdString();
    for (const QString &word : std::as_const(serverWords))
        english.remove(word.toLower());

    // Vietnamese writes in Latin letters: there, only the English words
    // the pages use are out of place.
    for (const char *locale : {"zh_CN", "ja_JP", "ko_KR", "ar_SA", "vi_VN", "th_TH"}) {
        TranslationLocale::apply(AppLocale::fromName(QString::fromLatin1(locale)));
        readEveryPage();
        EXPECT_TRUE(clipped.isEmpty()) << locale << ": " << clipped.join(u"; ").toStdString();
        const bool latin = QLatin1String(locale) == QLatin1String("vi_VN");
        for (const auto &[page, text] : std::as_const(shown)) {
            for (const QString &word : latinWords(text)) {
                const bool outOfPlace = latin ? english.contains(word.toLower()) : !serverWords.contains(word);
                EXPECT_FALSE(outOfPlace) << locale << ", " << page.toStdString() << ": \"" << text.toStdString() << '"';
            }
        }
    }
}

// The language changed in the settings while the pages stay open: each
// page writes its texts again in the new language.
TEST_F(TradePageTextsOnScreen, OpenPagesFollowAChangeOfLanguage)
{
    TranslationLocale::apply(AppLocale::fromName(u"en_US"));
    HoldingListLogic::obtain(DependencyContainer::instance())->selectMarketByValue(QStringLiteral("forex"));
    TradePage *trade = showTradePage(1280);
    HistoryPage *history = showHistory(1280);
    auto *focus = show(new FocusListPage, 1280);
    takeServerWords(*HoldingListLogic::obtain(DependencyContainer::instance()));

    TranslationLocale::apply(AppLocale::fromName(u"ja_JP"));
    settle();
    ASSERT_NE(history->findChild<HistoryRecordCard *>(), nullptr) << "the opened record stays open";
    read("trade page", trade);
    read("history page", history);
    read("favourites", focus);
    for (const auto &[page, text] : std::as_const(shown))
        for (const QString &word : latinWords(text))
            EXPECT_TRUE(serverWords.contains(word)) << page.toStdString() << ": \"" << text.toStdString() << '"';
}

} // namespace
} // namespace tavrin
