/*
 * Feeds stored JSON text through the fromJson readers of the layout and panel classes and compares
 * the text that toJson writes from the result. Each reader is wrapped in a function of one common
 * signature that returns either the rewritten text or the word none, so a single table can mix
 * cases for different classes. The first test covers damaged or incomplete input, which is
 * repaired, trimmed or refused. The second covers complete objects, which must come back as the
 * same text.
 */
#include "app/modules/home/workbench/layout/dock_node.h"
#include "app/modules/home/workbench/layout/dock_restore_point.h"
#include "app/modules/home/workbench/layout/floating_dock_window.h"
#include "app/modules/home/workbench/layout/workbench_test_trees.h"
#include "app/modules/home/workbench/workspace/panel_instance_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using test::compactMasked;
using test::json;

// Reads the value with one of the stored-form readers and writes what it
// read, or "none".
using Reader = std::function<std::string(const JsonValue &)>;

// Fits a result that can be tested as a bool and reached through an arrow, such as an optional or
// a pointer. Comparing written text instead of objects means that the defaults a reader fills in
// are checked along with the values it kept.
template <typename T>
std::string writtenOrNone(const T &read)
{
    // The bare word none is not valid JSON, so a refusal cannot be mistaken for a written object.
    // An id absent from the stored text stands as ~ in the expected text, while a stored id such
    // as s stays as it is.
    return read ? compactMasked(JsonValue(read->toJson())) : std::string("none");
}

// These wrappers live at namespace scope because the tables below hold references and pointers to
// them. Converting each lambda to Reader gives the differently typed readers one type.
const Reader node = [](const JsonValue &v) { return writtenOrNone(DockNode::fromJson(v)); };
const Reader instance = [](const JsonValue &v) { return writtenOrNone(PanelInstanceState::fromJson(v)); };
const Reader window = [](const JsonValue &v) { return writtenOrNone(FloatingDockWindow::fromJson(v)); };
const Reader restorePoint = [](const JsonValue &v) { return writtenOrNone(DockRestorePoint::fromJson(v)); };

// A reader must not throw on bad input: it returns an empty result, which the table shows as none.
// A fault in a required member refuses the whole object, while a fault in an optional member drops
// that member or gives it its default.
TEST(SnapshotFormat, ReadersAcceptWhatTheyCanAndNothingElse)
{
    struct Case {
        // Held by reference so that the table does not copy a std::function for each row. The
        // reader named here has to outlive the table.
        const Reader &reader;
        const char *stored;
        // The exact text expected, with key order and number form included: a window stored with
        // left 0 is expected with 0.0, and a configuration value of 1.50 keeps its last zero.
        const char *read;
    };
    // Ratios out of range are pulled in: 1 on a vertical split becomes 0.999, and on horizontal
    // ones 1.5 becomes 0.92 and 0.01 becomes 0.08. In a tab list the number 7 is dropped and an
    // unknown active tab c falls back to the first tab a, but a list left empty refuses the group,
    // and a refused child refuses its split. Restore bounds may be four numbers in a list or an
    // object. A tab index of 2.7 is cut to 2, whereas 1e400, too large for a double, gives null
    // there and refuses a window as its left edge.
    const Case cases[] = {
        {node, R"({"type":"panel","panelId":""})", R"({"type":"panel","panelId":""})"},
        {node, R"({"type":"panel","panelId":7})", "none"},
        {node, R"({"type":"box","panelId":"a"})", "none"},
        {node, R"(["panel","a"])", "none"},
        {node, R"({"type":"split","axis":"vertical","ratio":1,"first":{"type":"panel","panelId":"a"},"second":{"type":"panel","panelId":"b"}})",
         R"({"type":"split","id":"~","axis":"vertical","ratio":0.999,"first":{"type":"panel","panelId":"a"},"second":{"type":"panel","panelId":"b"}})"},
        {node, R"({"type":"split","id":"s","axis":"horizontal","ratio":1.5,"first":{"type":"panel","panelId":"a"},"second":{"type":"panel","panelId":"b"}})",
         R"({"type":"split","id":"s","axis":"horizontal","ratio":0.92,"first":{"type":"panel","panelId":"a"},"second":{"type":"panel","panelId":"b"}})"},
        {node, R"({"type":"split","id":"s","axis":"horizontal","ratio":"0.5","first":{"type":"panel","panelId":"a"},"second":{"type":"panel","panelId":"b"}})", "none"},
        {node, R"({"type":"split","id":"s","axis":"Horizontal","ratio":0.5,"first":{"type":"panel","panelId":"a"},"second":{"type":"panel","panelId":"b"}})", "none"},
        {node, R"({"type":"split","id":"s","axis":"horizontal","ratio":0.5,"first":{"type":"panel","panelId":"a"}})", "none"},
        {node, R"({"type":"tabs","panelIds":["a",7,"b"],"activePanelId":"c"})",
         R"({"type":"tabs","id":"~","panelIds":["a","b"],"activePanelId":"a"})"},
        {node, R"({"type":"tabs","id":"g","panelIds":["a","a"],"activePanelId":"a"})",
         R"({"type":"tabs","id":"g","panelIds":["a","a"],"activePanelId":"a"})"},
        {node, R"({"type":"tabs","id":"g","panelIds":[7],"activePanelId":"a"})", "none"},
        {node, R"({"type":"tabs","id":"g","panelIds":["a"],"activePanelId":null})", "none"},
        {node, R"({"type":"split","id":"s","axis":"vertical","ratio":0.5,"first":{"type":"panel","panelId":"a"},"second":{"type":"tabs","id":"g","panelIds":[7],"activePanelId":"a"}})", "none"},

        {instance, R"({"instanceId":"a","contentTypeId":"t","lifecycle":"Docked","configuration":{}})", "none"},
        {instance, R"({"instanceId":"","contentTypeId":"t","lifecycle":"docked"})", "none"},
        {instance, R"({"instanceId":"a","contentTypeId":"t","lifecycle":"hidden","configuration":[1],"nativeWindowId":5,)"
                   R"("restorePoint":{"axis":"diagonal","ratio":0.5},"floatingWindow":{"panelId":"a","left":0,"top":0,"width":0,"height":1},"extra":1})",
         R"({"instanceId":"a","contentTypeId":"t","lifecycle":"hidden","configuration":{}})"},
        {instance, R"({"instanceId":"a","contentTypeId":"t","lifecycle":"nativeWindow","configuration":{"z":1.50,"a":[null]},"nativeWindowId":"h"})",
         R"({"instanceId":"a","contentTypeId":"t","lifecycle":"nativeWindow","configuration":{"z":1.50,"a":[null]},"nativeWindowId":"h"})"},

        {window, R"({"panelId":"a","left":0.1,"top":0.2,"width":0,"height":0.4})", "none"},
        {window, R"({"panelId":"a","left":0.1,"top":0.2,"width":0.5,"height":0.4,"maximized":"true","restoreBounds":[0.1,0.2,0.5,0.4]})",
         R"({"panelId":"a","left":0.1,"top":0.2,"width":0.5,"height":0.4,"maximized":false,"restoreBounds":{"left":0.1,"top":0.2,"width":0.5,"height":0.4}})"},
        {window, R"({"panelId":"a","left":-1,"top":2,"width":1,"height":1,"maximized":true,"restoreBounds":[0.1,0.2,0.5]})",
         R"({"panelId":"a","left":-1.0,"top":2.0,"width":1.0,"height":1.0,"maximized":true})"},
        {window, R"({"panelId":"a","left":0,"top":0,"width":1,"height":1,"restoreBounds":[0.1,0.2,0,0.4]})",
         R"({"panelId":"a","left":0.0,"top":0.0,"width":1.0,"height":1.0,"maximized":false})"},
        {window, R"({"panelId":"a","left":0,"top":0,"width":1,"height":1,"restoreBounds":{"left":0,"top":0,"width":1,"height":-1}})",
         R"({"panelId":"a","left":0.0,"top":0.0,"width":1.0,"height":1.0,"maximized":false})"},
        {window, R"({"panelId":"a","left":1e400,"top":0,"width":1,"height":1})", "none"},

        {restorePoint, R"({"axis":"vertical","ratio":0.5,"tabIndex":2.7})",
         R"({"anchorPanelId":null,"axis":"vertical","ratio":0.5,"beforeAnchor":false,"parentSplitId":null,"layoutPath":[],)"
         R"("adjacentPanelIds":[],"tabGroupId":null,"tabIndex":2,"activeTabId":null})"},
        {restorePoint, R"({"axis":"horizontal","ratio":0.01,"tabIndex":"2","beforeAnchor":"true","anchorPanelId":3,)"
                       R"("layoutPath":["s:first",4],"adjacentPanelIds":"a","tabGroupId":"g","activeTabId":"b"})",
         R"({"anchorPanelId":null,"axis":"horizontal","ratio":0.08,"beforeAnchor":false,"parentSplitId":null,"layoutPath":["s:first"],)"
         R"("adjacentPanelIds":[],"tabGroupId":"g","tabIndex":null,"activeTabId":"b"})"},
        {restorePoint, R"({"axis":"horizontal","ratio":0.5,"tabIndex":1e400})",
         R"({"anchorPanelId":null,"axis":"horizontal","ratio":0.5,"beforeAnchor":false,"parentSplitId":null,"layoutPath":[],)"
         R"("adjacentPanelIds":[],"tabGroupId":null,"tabIndex":null,"activeTabId":null})"},
        {restorePoint, R"({"axis":"diagonal","ratio":0.5})", "none"},
        {restorePoint, R"({"axis":"vertical"})", "none"},
    };
    // The stored text is added to the failure message because the rows carry no names.
    for (const Case &c : cases)
        EXPECT_EQ(c.reader(json(c.stored)), c.read) << c.stored;
}

// Input and expected output are the same string, so the texts must already have the writer's key
// order and number form and must give every member.
TEST(SnapshotFormat, WrittenObjectsReadBackToEqualObjects)
{
    // The values are picked to expose losses. The ratio 0.30000000000000004 needs all its digits
    // to return as the same double, the left edge of -0.05 must not be clamped to 0, and the tab
    // index 0 must not be treated as absent.
    const char *const written[] = {
        R"({"type":"split","id":"r","axis":"vertical","ratio":0.30000000000000004,"first":{"type":"tabs","id":"g","panelIds":["a","b"],"activePanelId":"b"},"second":{"type":"panel","panelId":"c"}})",
        R"({"panelId":"a","left":-0.05,"top":0.125,"width":0.5,"height":0.4,"maximized":true,"restoreBounds":{"left":0.1,"top":0.2,"width":0.5,"height":0.4}})",
        R"({"anchorPanelId":"c","axis":"horizontal","ratio":0.5,"beforeAnchor":true,"parentSplitId":"r","layoutPath":["r:first"],"adjacentPanelIds":["c","d"],"tabGroupId":"g","tabIndex":0,"activeTabId":"b"})",
    };
    // Paired with the texts by position: a new text needs its reader at the same index, since the
    // loop runs to the length of the text list.
    const Reader *readers[] = {&node, &window, &restorePoint};
    for (std::size_t i = 0; i < std::size(written); ++i)
        EXPECT_EQ((*readers[i])(json(written[i])), written[i]);
}

} // namespace
} // namespace tavrin
