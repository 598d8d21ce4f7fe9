#include "app/widgets/bindings/widget_binding.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace tavrin {
namespace {

// The listener holds a token; once the binding lets go of its listener the
// token expires, which shows that the subscription has ended without
// looking inside the field.
struct Probe {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int applied = 0;
};

TEST(WidgetBindingTest, AppliesNowAndOnEveryChangeUntilTheWidgetIsDestroyed)
{
    Observable<QString> price(QStringLiteral("1.00"));
    Probe probe;
    auto label = std::make_unique<QLabel>();
    WidgetBinding::bind(label.get(), price, [target = label.get(), token = std::move(probe.token), &probe](const QString &text) {
        ++probe.applied;
        target->setText(text);
    });
    EXPECT_EQ(label->text(), QStringLiteral("1.00"));
    price.set(QStringLiteral("1.25"));
    EXPECT_EQ(label->text(), QStringLiteral("1.25"));
    EXPECT_EQ(probe.applied, 2);
    EXPECT_FALSE(probe.watch.expired());

    label.reset();
    EXPECT_TRUE(probe.watch.expired());
    price.set(QStringLiteral("1.50"));
    EXPECT_EQ(probe.applied, 2);
}

TEST(WidgetBindingTest, AFieldThatDiesFirstLeavesTheWidgetSafe)
{
    QLabel label;
    Probe probe;
    {
        Observable<int> count(3);
        WidgetBinding::bind(&label, count, [&label, token = std::move(probe.token), &probe](int value) {
            ++probe.applied;
            label.setNum(value);
        });
        count.set(4);
    }
    EXPECT_EQ(label.text(), QStringLiteral("4"));
    EXPECT_EQ(probe.applied, 2);
    EXPECT_TRUE(probe.watch.expired());
    // The widget's end cancels a subscription whose field is already gone.
}

TEST(WidgetBindingTest, SeveralBindingsOnOneWidgetEndTogether)
{
    Observable<int> first(1);
    Observable<int> second(2);
    Probe a;
    Probe b;
    auto widget = std::make_unique<QWidget>();
    WidgetBinding::bind(widget.get(), first, [token = std::move(a.token), &a](int) { ++a.applied; });
    WidgetBinding::bind(widget.get(), second, [token = std::move(b.token), &b](int) { ++b.applied; });
    widget.reset();
    first.set(10);
    second.set(20);
    EXPECT_TRUE(a.watch.expired());
    EXPECT_TRUE(b.watch.expired());
    EXPECT_EQ(a.applied, 1);
    EXPECT_EQ(b.applied, 1);
}

} // namespace
} // namespace tavrin
