/*
 * Registers small descriptors in a ContentRegistry and checks that a refused registration raises
 * the right error and leaves the earlier entries as they were. The test then reads the registry
 * back both as an ordered list and by type id.
 */
#include "app/modules/home/workbench/registry/content_registry.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

PanelContentDescriptor descriptor(const char *typeId, const char *title = "")
{
    PanelContentDescriptor d;
    d.typeId = QString::fromUtf8(typeId);
    d.title = QString::fromUtf8(title);
    d.defaultSize = {420, 320};
    d.minimumSize = {220, 160};
    return d;
}

QStringList typeIdsOf(const ContentRegistry &registry)
{
    QStringList ids;
    for (const PanelContentDescriptor &d : registry.descriptors())
        ids.append(d.typeId);
    return ids;
}

TEST(ContentRegistry, RefusesEmptyAndRepeatedTypesAndKeepsTheFirst)
{
    ContentRegistry registry;
    registry.registerDescriptor(descriptor("a", "first"));
    registry.registerDescriptor(descriptor("b"));
    // A try block is used so that the error's text can be read as well as its type. The failure
    // line after the call is reached only when nothing was thrown.
    try {
        registry.registerDescriptor(descriptor("a", "second"));
        ADD_FAILURE() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Content type is already registered: a"));
    }
    try {
        registry.registerDescriptor(descriptor(""));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), QStringLiteral("typeId"));
    }
    // Both refusals came before this check, so it also shows that neither left an entry behind.
    EXPECT_EQ(typeIdsOf(registry), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_TRUE(registry[QStringLiteral("a")]);
    EXPECT_EQ(registry[QStringLiteral("a")]->title, QStringLiteral("first"));
    EXPECT_EQ(registry[QStringLiteral("z")], nullptr);
}

} // namespace
} // namespace tavrin
