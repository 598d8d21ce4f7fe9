#include "app/modules/market/widgets/await_trade_result/trade_result_dialog.h"

#include "app/modules/market/widgets/await_trade_result/trade_loading_text.h"
#include "app/modules/market/widgets/await_trade_result/trade_result_dialog_window.h"
#include "app/modules/market/widgets/await_trade_result/trade_result_picture_files.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A shown window of a given width with the window presenter.
class TradeResultDialogTest : public ::testing::Test {
protected:
    void SetUp() override { show(1280); }
    void TearDown() override { settle(); }

    void show(int width)
    {
        ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
        window.resize(width, 800);
        window.show();
        window.activateWindow();
    }

    TradeResultDialogWindow *dialog() const { return TradeResultDialogWindow::of(&window); }
    QWidget *card() const { return dialog() ? dialog()->content()->card() : nullptr; }
    template <typename T>
    T *find(const char *name) const
    {
        return card() ? card()->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    QStringList texts(const char *name) const
    {
        QStringList out;
        for (auto *label : card()->findChildren<QLabel *>(QString::fromLatin1(name)))
            out << label->text();
        return out;
    }
    QStringList buttons() const
    {
        QStringList out;
        for (auto *button : card()->findChildren<QPushButton *>(QStringLiteral("tradeResultAction")))
            out << button->text();
        return out;
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    QWidget window;
    std::shared_ptr<TradeResultDialogWindowPresenter> presenter = std::make_shared<TradeResultDialogWindowPresenter>();
    TradeResultDialogController controller{presenter};
};

TEST_F(TradeResultDialogTest, LoadingTurnsIntoSuccessInTheSameDialog)
{
    controller.showLoading();
    TradeResultDialogWindow *opened = dialog();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isModal());
    // Drawn inside the window over its content, following its size.
    EXPECT_FALSE(opened->isWindow());
    EXPECT_EQ(opened->geometry(), window.rect());
    window.resize(window.width() + 40, window.height() + 30);
    EXPECT_EQ(opened->geometry(), window.rect());
    EXPECT_TRUE(opened->content()->isDesktop());
    EXPECT_NE(find<TradeLoadingText>("tradeLoadingText"), nullptr);
    EXPECT_EQ(find<QToolButton>("tradeResultClose"), nullptr);
    EXPECT_TRUE(buttons().isEmpty());
    EXPECT_EQ(texts("tradeResultTitle"), QStringList{keyText(QStringLiteral("tradeOrder_confirmTrans"))});
    // Escape does not end a loading dialog.
    QTest::keyClick(opened, Qt::Key_Escape);
    settle();
    EXPECT_EQ(dialog(), opened);

    controller.showSuccess({{QStringLiteral("qty"), QStringLiteral("2")}}, std::nullopt, std::nullopt,
                           QStringLiteral("EURUSD"));
    settle();
    EXPECT_EQ(dialog(), opened);
    EXPECT_EQ(window.findChildren<TradeResultDialogWindow *>().size(), 1);
    EXPECT_EQ(buttons(), QStringList{QStringLiteral("Done")});
    QTest::mouseClick(card()->findChild<QPushButton *>(QStringLiteral("tradeResultAction")), Qt::LeftButton);
    EXPECT_TRUE(controller.isShowing());
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(controller.isShowing());
}

// A dialog of the window's own that holds the focus (a pop-up notice) does
// not become the result's host: the result covers the window, desktop-wide.
TEST_F(TradeResultDialogTest, OpensOverTheWindowWhileOneOfItsDialogsIsActive)
{
    QDialog notice(&window, Qt::Dialog | Qt::FramelessWindowHint);
    notice.resize(440, 120);
    notice.open();
    notice.activateWindow();
    QApplication::setActiveWindow(&notice);
    ASSERT_EQ(QApplication::activeWindow(), &notice);
    controller.showLoading();
    ASSERT_NE(dialog(), nullptr) << "the result opened inside the notice";
    EXPECT_EQ(dialog()->geometry(), window.rect());
    EXPECT_TRUE(dialog()->content()->isDesktop());
    controller.close();
    settle();
}

TEST_F(TradeResultDialogTest, CardsShowWhatTheValueHolds)
{
    struct Case {
        const char *name;
        int width;
        std::function<void(TradeResultDialogController &)> show;
        bool tickerBox;
        int detailRows;
        std::optional<QString> makerSentence;
        bool pictures;
    };
    const QList<TradeResultDialogDetail> two{{QStringLiteral("a"), QStringLiteral("1")},
                                             {QStringLiteral("b"), QStringLiteral("2")}};
    const Case cases[] = {
        {"ticker without details", 1280,
         [](auto &c) { c.showSuccess({}, std::nullopt, std::nullopt, QStringLiteral("AAPL")); }, true, 0, {}, false},
        {"details without ticker", 1280, [two](auto &c) { c.showSuccess(two, std::nullopt, std::nullopt); }, false, 0,
         {}, false},
        {"empty maker name", 800,
         [two](auto &c) { c.showSuccess(two, std::nullopt, QString(), QStringLiteral("AAPL")); }, true, 2, {}, false},
        {"pending limit order", 1280,
         [](auto &c) {
             c.showSuccess({}, QString(), QStringLiteral("MM"), std::nullopt,
                           {.isLimitOrderPending = true, .enableImageActions = true});
         },
         false, 0, keyText(QStringLiteral("tradeOrder_limitOrderMakerPending"), {{QStringLiteral("name"), QStringLiteral("MM")}}),
         true},
        {"filled, compact", 800,
         [](auto &c) { c.showSuccess({}, QString(), QStringLiteral("MM"), std::nullopt, {.enableImageActions = true}); },
         false, 0, keyText(QStringLiteral("tradeOrder_makerProcessed"), {{QStringLiteral("name"), QStringLiteral("MM")}}),
         true},
        {"failure", 1280, [](auto &c) { c.showFailure(); }, false, 0, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.width);
        c.show(controller);
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(dialog()->content()->isDesktop(), c.width >= 960);
        EXPECT_EQ(find<QWidget>("tradeResultTicker") != nullptr, c.tickerBox);
        EXPECT_EQ(texts("tradeResultDetailValue").size(), c.detailRows);
        const QStringList sentence = texts("tradeResultMakerSentence");
        EXPECT_EQ(sentence.isEmpty() ? std::optional<QString>() : std::optional<QString>(sentence.first()),
                  c.makerSentence);
        EXPECT_EQ(find<QWidget>("tradeResultPictureButtons") != nullptr, c.pictures);
        controller.close();
        settle();
    }
}

TEST_F(TradeResultDialogTest, PictureButtonsNeverWhileLoading)
{
    controller.showSuccess({}, std::nullopt, std::nullopt, std::nullopt, {.enableImageActions = true});
    ASSERT_NE(find<QWidget>("tradeResultPictureButtons"), nullptr);
    controller.showLoading();
    EXPECT_EQ(find<QWidget>("tradeResultPictureButtons"), nullptr);
    EXPECT_EQ(find<QToolButton>("tradeResultClose"), nullptr);
}

TEST_F(TradeResultDialogTest, CloseEndsOnlyItsOwnDialog)
{
    TradeResultDialogController other(presenter);
    controller.showFailure(QStringLiteral("one"));
    other.showFailure(QStringLiteral("two"));
    ASSERT_EQ(window.findChildren<TradeResultDialogWindow *>().size(), 2);
    // The other flow's dialog is on top; closing the first leaves it.
    controller.close();
    settle();
    const auto left = window.findChildren<TradeResultDialogWindow *>();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first()->content()->card()->findChild<QLabel *>(QStringLiteral("tradeResultSubtitle"))->text(),
              QStringLiteral("two"));
    EXPECT_FALSE(controller.isShowing());
    EXPECT_TRUE(other.isShowing());
}

TEST_F(TradeResultDialogTest, TheDesktopCloseButtonClosesAndTheCaptureIsAPng)
{
    controller.showFailure(QStringLiteral("no"));
    const auto png = dialog()->content()->captureDialogBytes();
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    QTest::mouseClick(find<QToolButton>("tradeResultClose"), Qt::LeftButton);
    settle();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(TradeResultDialogTest, LoadingDotsCycleEvery500Ms)
{
    TradeLoadingText text;
    QList<int> seen{text.dots()};
    for (int step = 0; step < 4; ++step) {
        clock.advanceBy(std::chrono::milliseconds(499));
        EXPECT_EQ(text.dots(), seen.last());
        clock.advanceBy(std::chrono::milliseconds(1));
        seen << text.dots();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(text.text(), keyText(QStringLiteral("marketPage_trading")) + QStringLiteral(".."));
}

TEST(TradeResultPictureFilesTest, SavingNeverReplacesAndSharingStaysPrivate)
{
    QTemporaryDir pictures;
    const auto first = TradeResultPictureFiles::saveToGallery("one", 1700000000000, pictures.path());
    const auto second = TradeResultPictureFiles::saveToGallery("two", 1700000000000, pictures.path());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(QFileInfo(*first).fileName(), QStringLiteral("close_order_1700000000000.png"));
    EXPECT_EQ(QFileInfo(*second).fileName(), QStringLiteral("close_order_1700000000000 (2).png"));
    QFile kept(*first);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("one"));

    const auto shared = TradeResultPictureFiles::writeForSharing("png", 1700000000001);
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(QFileInfo(*shared).fileName(), QStringLiteral("close_order_1700000000001.png"));
    const QFileInfo folder(QFileInfo(*shared).absolutePath());
    EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), QFile::Permissions());
}

} // namespace
} // namespace tavrin
