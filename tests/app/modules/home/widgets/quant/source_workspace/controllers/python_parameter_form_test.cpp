/*
 * Drives the parameter form as a plain object, with no widget involved. A test sets the form's
 * public text fields or its type, reads the JSON candidate built from them, then saves and looks
 * at the error. Where a test saves, the injected validator puts the candidate into an otherwise
 * empty manifest, so the manifest's own rules take part in the verdict. The first test only reads
 * the initial state and passes an empty validator.
 */
#include "app/modules/home/widgets/quant/source_workspace/controllers/python_parameter_form.h"

#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The workspace's validator: the manifest with the candidate added.
PythonParameterForm::Validator manifestRules()
{
    // The lambda drops the manifest it builds and returns nothing, so an exception out of
    // withParameters is its only way to refuse a candidate.
    return [](const JsonObject &candidate) {
        PythonStrategyProject::empty().withParameters(JsonArray{candidate});
    };
}

std::string text(const JsonObject &object)
{
    return Json::compact(object).toStdString();
}

TEST(PythonParameterForm, StartsFromItsDefaultsOrTheEditedParameter)
{
    const PythonParameterForm adding(std::nullopt, {});
    EXPECT_EQ(adding.title(), u"添加 Python 参数"_s);
    // The integer travels as the text "14", not as a JSON number, and empty bounds add no
    // "minimum" or "maximum" key.
    EXPECT_EQ(text(adding.candidate()), R"({"id":"parameter","label":"参数","type":"integer","value":"14"})");
    EXPECT_TRUE(adding.minimum.isEmpty() && adding.maximum.isEmpty());

    // The stored value is a JSON boolean, while the form holds text: true has to come back as
    // "true".
    const PythonParameterForm editing(
        JsonObject{{u"id"_s, "use_filter"}, {u"label"_s, "过滤"}, {u"type"_s, "boolean"}, {u"value"_s, true}}, {});
    EXPECT_EQ(editing.title(), u"编辑 Python 参数"_s);
    EXPECT_EQ(editing.value, u"true"_s);
    EXPECT_FALSE(editing.hasRange());
}

TEST(PythonParameterForm, TypeChangesAndTypedTextShapeTheCandidate)
{
    struct Case {
        const char *name;
        std::function<void(PythonParameterForm &)> edit;
        const char *candidate;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"integer to boolean", [](PythonParameterForm &f) { f.minimum = u"1"_s; f.setType(u"boolean"_s); },
         R"({"id":"parameter","label":"参数","type":"boolean","value":false})", true},
        {"a capital True stays text", [](PythonParameterForm &f) { f.setType(u"boolean"_s); f.value = u"True"_s; },
         R"({"id":"parameter","label":"参数","type":"boolean","value":"True"})", false},
        {"a leading space is kept", [](PythonParameterForm &f) { f.value = u" 14"_s; },
         R"({"id":"parameter","label":"参数","type":"integer","value":" 14"})", false},
        {"an id with spaces is trimmed", [](PythonParameterForm &f) { f.id = u"  fast  "_s; },
         R"({"id":"fast","label":"参数","type":"integer","value":"14"})", true},
        {"decimal to string drops the range",
         [](PythonParameterForm &f) {
             // The order matters: the bounds are set while the type still has a range, so the
             // switch to string is what must remove 0.5 and 2. The value "14" survives it.
             f.setType(u"decimal"_s);
             f.minimum = u"0.5"_s;
             f.maximum = u"2"_s;
             f.setType(u"string"_s);
         },
         R"({"id":"parameter","label":"参数","type":"string","value":"14"})", true},
        {"a range on a number", [](PythonParameterForm &f) { f.minimum = u"1"_s; f.maximum = u"99"_s; },
         R"({"id":"parameter","label":"参数","type":"integer","value":"14","minimum":"1","maximum":"99"})", true},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        PythonParameterForm form(std::nullopt, manifestRules());
        item.edit(form);
        // Checked before saving, so a refused case also pins down the exact text the form kept,
        // such as " 14" with its space.
        EXPECT_EQ(text(form.candidate()), item.candidate);
        EXPECT_EQ(form.save().has_value(), item.accepted);
        EXPECT_EQ(form.error().has_value(), !item.accepted);
    }
}

TEST(PythonParameterForm, AFailingSaveKeepsTheInputsAndAValidOneGivesTheCandidate)
{
    PythonParameterForm form(std::nullopt, manifestRules());
    form.value = u"abc"_s;
    EXPECT_FALSE(form.save());
    ASSERT_TRUE(form.error());
    EXPECT_FALSE(form.error()->isEmpty());
    EXPECT_EQ(form.value, u"abc"_s);
    // The same form is used again after the refusal: correcting the field is enough, with no reset
    // in between.
    form.value = u"21"_s;
    const std::optional<JsonObject> saved = form.save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(u"value").toString(), u"21"_s);
}

} // namespace
} // namespace tavrin
