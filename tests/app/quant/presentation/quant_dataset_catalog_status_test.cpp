#include "app/quant/presentation/quant_dataset_catalog_status.h"

#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/theme/theme_style_sheet.h"
#include "theme/app_theme_builder.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// A bootstrap that is not yet installed and never will be.
class IdleBootstrap final : public QuantScreenBootstrap {
public:
    std::shared_ptr<QuantScreenService> service() const override { return {}; }
    bool installationPending() const override { return pending; }
    std::optional<QString> failureText() const override { return {}; }
    QCoro::Task<void> install() override { co_return; }
    const ListenerList<> &changes() const override { return channel; }

    bool pending = false;
    ListenerList<> channel;
};

// The status line stacked in a column, as its hosts lay it out, under the
// application's style sheet: its button gets its whole height, the bottom
// of its outline too.
TEST(QuantDatasetCatalogStatusTest, TheLineIsAsHighAsItsButtonInAColumn)
{
    VirtualClock clock;
    Clock::Override useClock{clock};
    // The controls' height follows the text scale the settings keep.
    QTemporaryDir dir;
    test::runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("s.json"))));
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "reading" : "not connected");
        QWidget host;
        // Under the application's own style sheet, as in the terminal.
        host.setStyleSheet(themeStyleSheet(*buildAppTheme(Brightness::dark)));
        auto *column = new QVBoxLayout(&host);
        auto bootstrap = std::make_shared<IdleBootstrap>();
        bootstrap->pending = pending;
        auto *status = new QuantDatasetCatalogStatus(bootstrap, &host);
        column->addWidget(status);
        column->addStretch(1);
        host.resize(800, 400);
        host.show();
        QCoreApplication::processEvents();
        const auto *button = status->findChild<QPushButton *>(QStringLiteral("replay-dataset-catalog-retry"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(status->rect().contains(button->geometry()))
            << "the button " << button->geometry().y() << "+" << button->height() << " in a line "
            << status->height() << " high";
        EXPECT_GE(status->height(), button->sizeHint().height());
        EXPECT_GE(button->height(), button->sizeHint().height()) << "the button is lower than its outline needs";
        // Its outline is drawn along the bottom as along the top.
        const QImage shot = status->grab().toImage();
        const int middle = button->geometry().center().x();
        EXPECT_EQ(shot.pixelColor(middle, button->geometry().bottom()), shot.pixelColor(middle, button->geometry().top()))
            << "the outline's bottom edge is missing";
    }
    KeyValueStore::resetDefaultContainerForTesting();
}

} // namespace
} // namespace tavrin
