#include "app/widgets/chart/view_models/financial_professional_selection.h"

#include "app/utils/errors/exceptions.h"
#include "indicator_catalogue_gate.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

ProfessionalConfiguration instance(const char *id, const char *kind, const char *timeframes = "",
                                   std::optional<int> pane = std::nullopt, bool visible = true)
{
    ProfessionalConfiguration::Options options;
    options.timeframes = QString::fromLatin1(timeframes).split(u',', Qt::SkipEmptyParts);
    options.pane = pane;
    options.visible = visible;
    return ProfessionalConfiguration(QString::fromLatin1(id), QString::fromLatin1(kind), options);
}

FinancialIndicatorParameters::Ptr withInstances(QList<ProfessionalConfiguration> instances)
{
    FinancialIndicatorParameters::Options options;
    options.professionalInstances = std::move(instances);
    return FinancialIndicatorParameters::create(std::move(options));
}

QStringList summary(const FinancialIndicatorParameters &parameters)
{
    QStringList out;
    for (const ProfessionalConfiguration &one : parameters.professionalInstances())
        out.append(one.id() + (one.visible() ? QStringLiteral("+") : QStringLiteral("-")) + one.timeframes().join(u','));
    return out;
}

QString failureOf(QCoro::Task<FinancialIndicatorParameters::Ptr> task)
{
    try {
        test::runTask(std::move(task));
    } catch (...) {
        return IndicatorEditorRules::failureText(std::current_exception());
    }
    return QStringLiteral("(no failure)");
}

TEST(FinancialProfessionalSelectionTest, SwitchingMovesTheFamilyBehindTheOthersAndCreatesAFirstInstance)
{
    struct Case {
        const char *name;
        QList<ProfessionalConfiguration> instances;
        const char *family;
        bool enabled;
        std::optional<QString> timeframe;
        const char *after;
    };
    const Case cases[] = {
        {"new MA", {instance("boll", "BOLL")}, "MA", true, std::nullopt, "boll+|MA+"},
        {"MA off keeps parameters", {instance("ma", "MA"), instance("boll", "BOLL")}, "MA", false, std::nullopt,
         "boll+|ma-"},
        {"timeframe added", {instance("ma", "MA", "1h", std::nullopt, false)}, "MA", true, QStringLiteral("1m"),
         "ma+1h,1m"},
        {"every timeframe stays", {instance("ma", "MA")}, "MA", true, QStringLiteral("1m"), "ma+"},
        {"off ignores the timeframe", {instance("ma", "MA", "1h")}, "MA", false, QStringLiteral("1m"), "ma-1h"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = withInstances(c.instances);
        const QStringList unchanged = summary(*before);
        const auto after = test::runTask(selectFinancialProfessionalIndicator(
            before, QString::fromLatin1(c.family), c.enabled, test::answeringLoader(), c.timeframe));
        EXPECT_EQ(summary(*after).join(u'|'), QString::fromLatin1(c.after));
        EXPECT_EQ(summary(*before), unchanged);
    }
    const auto created = test::runTask(selectFinancialProfessionalIndicator(withInstances({}), QStringLiteral("ATR"), true,
                                                                            test::answeringLoader()));
    ASSERT_EQ(created->professionalInstances().size(), 1);
    EXPECT_EQ(created->professionalInstances().first().kind(), QStringLiteral("ATR"));
    EXPECT_EQ(created->professionalInstances().first().parameters().value(u"smoothing"), QStringLiteral("rma"));
}

TEST(FinancialProfessionalSelectionTest, RefusalsFailInTheirTextFormAndLeaveTheSetAlone)
{
    const auto sharing = withInstances({instance("atr", "ATR", "", 1), instance("adx", "ADX", "", 1, false)});
    const auto layoutProblem =
        ProfessionalConfiguration::validateLayout(std::vector<ProfessionalConfiguration>{
            instance("atr", "ATR", "", 1), instance("adx", "ADX", "", 1)});
    ASSERT_TRUE(layoutProblem);
    EXPECT_EQ(failureOf(selectFinancialProfessionalIndicator(sharing, QStringLiteral("ADX"), true, test::answeringLoader())),
              QStringLiteral("Bad state: ") + *layoutProblem);

    ProfessionalConfiguration::Options broken;
    broken.parameters = {{QStringLiteral("length"), QStringLiteral("0")}};
    const ProfessionalConfiguration invalid(QStringLiteral("ma"), QStringLiteral("MA"), broken);
    EXPECT_EQ(failureOf(selectFinancialProfessionalIndicator(withInstances({invalid}), QStringLiteral("MA"), true,
                                                             test::answeringLoader())),
              QStringLiteral("Bad state: ") + *invalid.validationError());

    const IndicatorCatalogueLoader notReady = []() -> QCoro::Task<JsonObject> {
        throw StateError(QStringLiteral("ZIV 指标引擎未就绪"));
        co_return JsonObject{};
    };
    EXPECT_EQ(failureOf(selectFinancialProfessionalIndicator(withInstances({}), QStringLiteral("VWAP"), true, notReady)),
              QStringLiteral("Bad state: ZIV 指标引擎未就绪"));
    EXPECT_EQ(failureOf(selectFinancialProfessionalIndicator(
                  withInstances({}), QStringLiteral("MA"), true,
                  test::answeringLoader(Json::parse(QByteArrayView(R"({"definitions": []})")).asObject()))),
              QStringLiteral("Bad state: No element"));
}

} // namespace
} // namespace tavrin
