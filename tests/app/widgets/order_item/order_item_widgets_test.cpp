#include "app/widgets/order_item/order_item_container_widget.h"
#include "app/widgets/order_item/order_item_row_widget.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

namespace tavrin {
namespace {

QLabel *labelWithText(const QWidget &view, const QString &text)
{
    for (QLabel *label : view.findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

QRgb textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText).rgba();
}

OrderItem pair(const QString &value, const QString &label, std::optional<QRgb> colour = std::nullopt)
{
    return {value, label, colour, {}};
}

TEST(OrderItemContainerWidgetTest, ColoursValuesInBothSchemesAndKeepsAnEmptyHalf)
{
    const QString outside = QStringLiteral("<b>64,218.50</b>");
    QWidget window;
    auto *single = new OrderItemContainerWidget(pair(outside, QStringLiteral("Price")), std::nullopt, &window);
    auto *both = new OrderItemContainerWidget(pair(QStringLiteral("Sell"), QStringLiteral("Direction"), 0xFFFF4D4F),
                                              pair(QStringLiteral("1.5"), QStringLiteral("Fee")), &window);
    single->setGeometry(0, 0, 408, 60);
    both->setGeometry(0, 80, 408, 60);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        ThemeScope::setTheme(&window, buildAppTheme(brightness));
        const QRgb variant = ColorSchemeExtension::onSurfaceVariantColor(&window).rgba();
        EXPECT_EQ(textColour(labelWithText(*single, outside)), variant);
        EXPECT_EQ(textColour(labelWithText(*both, QStringLiteral("1.5"))), variant);
        EXPECT_EQ(textColour(labelWithText(*both, QStringLiteral("Sell"))), 0xFFFF4D4Fu);
    }
    EXPECT_EQ(labelWithText(*single, outside)->textFormat(), Qt::PlainText);
    // With only a first pair, its box keeps half the width.
    const QWidget *box = labelWithText(*single, outside)->parentWidget();
    const QWidget *empty = single->findChild<QWidget *>(QStringLiteral("emptyHalf"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(box->width(), empty->width());
    EXPECT_EQ(box->width(), labelWithText(*both, QStringLiteral("Sell"))->parentWidget()->width());
}

TEST(OrderItemRowWidgetTest, AValueViewTakesThePlaceOfTheValue)
{
    OrderItem target = pair(QStringLiteral("ignored"), QStringLiteral("Target"), 0xFF00B670);
    QPointer<QLabel> view;
    target.valueView = [&view]() -> QWidget * {
        view = new QLabel(QStringLiteral("Pilot"));
        return view;
    };
    OrderItemRowWidget withView(target);
    EXPECT_EQ(view->parentWidget(), &withView);
    EXPECT_EQ(labelWithText(withView, QStringLiteral("ignored")), nullptr);

    // An absent value stays an empty text; the value never takes valueColor.
    OrderItemRowWidget plain(pair(QString(), QStringLiteral("Fee"), 0xFF00B670));
    ThemeScope::setTheme(&plain, buildAppTheme(Brightness::dark));
    const QLabel *value = labelWithText(plain, QString());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(textColour(value), ColorSchemeExtension::onSurfaceColor(&plain).rgba());
    EXPECT_EQ(value->font().weight(), QFont::DemiBold);
}

} // namespace
} // namespace tavrin
