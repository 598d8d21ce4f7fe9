#include "quant_engine/protocol/calculate_method.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/engine_limits.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/protocol/reply_writer.h"
#include "quant_engine/studies/study_catalogue.h"

#include <QSet>

namespace tavrin {

namespace {

struct PreparedStudy {
    QString id;
    const StudyDefinition *definition = nullptr;
    JsonObject used;
    StudyDefinition::Computation computation;
};

void checkProfile(const JsonObject &params)
{
    const JsonValue *profile = params.find(u"profile");
    if (!profile || profile->isNull())
        return;
    const QString &text = ParameterReader::text(*profile, QStringLiteral("profile"));
    if (text != EngineLimits::profile() && text != EngineLimits::professionalProfile())
        throw EngineFailure(QStringLiteral("unsupported_profile"), QStringLiteral("profile"));
}

std::vector<PreparedStudy> prepare(const JsonArray &studies)
{
    std::vector<PreparedStudy> prepared;
    QSet<QString> ids;
    for (qsizetype i = 0; i < studies.size(); ++i) {
        const QString path = QStringLiteral("studies.") + QString::number(i);
        const JsonObject &study = ParameterReader::object(studies.at(i), path);
        ParameterReader::onlyKeys(study, {QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("parameters")},
                                  path);
        const QString idPath = ParameterReader::join(path, QStringLiteral("id"));
        const QString &id = ParameterReader::text(ParameterReader::required(study, QStringLiteral("id"), path), idPath);
        if (ids.contains(id))
            throw EngineFailure(QStringLiteral("duplicate_id"), idPath);
        ids.insert(id);
        const QString kindPath = ParameterReader::join(path, QStringLiteral("kind"));
        const QString &kind = ParameterReader::text(ParameterReader::required(study, QStringLiteral("kind"), path),
                                                    kindPath);
        const StudyDefinition *definition = StudyCatalogue::find(kind);
        if (!definition)
            throw EngineFailure(QStringLiteral("unsupported_kind"), kindPath);
        const QString parametersPath = ParameterReader::join(path, QStringLiteral("parameters"));
        JsonObject given;
        if (const JsonValue *parameters = study.find(u"parameters"))
            given = ParameterReader::object(*parameters, parametersPath);
        const StudyParameters parameters(definition->defaults, given, parametersPath);
        prepared.push_back({id, definition, parameters.used(), definition->prepare(parameters)});
    }
    return prepared;
}

[[noreturn]] void tooLarge()
{
    throw EngineFailure(QStringLiteral("response_too_large"), QStringLiteral("studies"));
}

} // namespace

QByteArray CalculateMethod::answer(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {QStringLiteral("profile"), QStringLiteral("bars"), QStringLiteral("studies")},
                              {});
    checkProfile(params);
    const JsonArray &studies = ParameterReader::array(
        ParameterReader::required(params, QStringLiteral("studies"), {}), QStringLiteral("studies"));
    const std::vector<PreparedStudy> prepared = prepare(studies);
    const QString &barsText = ParameterReader::text(ParameterReader::required(params, QStringLiteral("bars"), {}),
                                                    QStringLiteral("bars"));
    BarTable bars(barsText);

    JsonArray columns;
    qsizetype columnCount = 0;
    for (const PreparedStudy &study : prepared)
        columnCount += study.definition->ports.size();
    // Every value takes at least five bytes ("null,"): refuse before
    // computing what could never be sent.
    if ((columnCount * 5 + 32) * bars.size() > EngineLimits::maxResponseBytes)
        tooLarge();
    std::vector<Series> series;
    series.reserve(size_t(columnCount));
    for (const PreparedStudy &study : prepared) {
        std::vector<Series> outputs = study.computation(bars);
        for (qsizetype port = 0; port < study.definition->ports.size(); ++port) {
            columns.append(JsonObject{{QStringLiteral("id"), study.id},
                                      {QStringLiteral("kind"), study.definition->kind},
                                      {QStringLiteral("port"), study.definition->ports.at(port)},
                                      {QStringLiteral("parameters"), study.used}});
            series.push_back(std::move(outputs[size_t(port)]));
        }
    }

    return ReplyWriter::write(columns, bars, series);
}

} // namespace tavrin
