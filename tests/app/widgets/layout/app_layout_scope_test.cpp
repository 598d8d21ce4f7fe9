/*
 * Checks that the layout lookup answers card, and never traditional, for a view outside a scope,
 * one inside it, the scope itself and null.
 */
#include "app/widgets/layout/app_layout_scope.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(AppLayoutScopeTest, EveryViewReadsTheCardLayoutWithOrWithoutAScope)
{
    QWidget bare;
    AppLayoutScope scope;
    // Two levels down, so the scope is not the view's direct parent.
    auto *inner = new QWidget(new QWidget(&scope));
    for (const QWidget *view : {static_cast<const QWidget *>(&bare), static_cast<const QWidget *>(inner),
                                static_cast<const QWidget *>(&scope), static_cast<const QWidget *>(nullptr)}) {
        EXPECT_EQ(AppLayoutScope::of(view), AppLayoutType::card);
        EXPECT_FALSE(AppLayoutContext::isTraditionalLayout(view));
    }
}

} // namespace
} // namespace tavrin
