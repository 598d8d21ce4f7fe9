/*
 * Answers a one-shot calculation: it checks the profile and studies, reads the bars, runs each
 * study's computation and hands columns and series to the reply writer. The checking steps are
 * separate methods, and checkProfile also serves the opening of chart sessions. The columns are
 * built from the ports and the series from the computations, so both must follow the same study
 * and port order for values to land under the right heading.
 */
#include "quant_engine/protocol/calculate_method.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/engine_limits.h"
#include "quant_engine/protocol/parameter_reader.h"
#include "quant_engine/protocol/reply_writer.h"
#include "quant_engine/studies/study_catalogue.h"

#include <QSet>

namespace tavrin {

void CalculateMethod::checkProfile(const JsonObject &params)
{
    // A missing profile and an explicit null both pass; a value of another type than text is
    // "invalid_type", not "unsupported_profile".
    const JsonValue *profile = params.find(u"profile");
    if (!profile || profile->isNull())
        return;
    const QString &text = ParameterReader::text(*profile, QStringLiteral("profile"));
    if (text != EngineLimits::profile() && text != EngineLimits::professionalProfile())
        throw EngineFailure(QStringLiteral("unsupported_profile"), QStringLiteral("profile"));
}

std::vector<CalculateMethod::Study> CalculateMethod::studies(const JsonArray &studies)
{
    std::vector<Study> prepared;
    QSet<QString> ids;
    for (qsizetype i = 0; i < studies.size(); ++i) {
        const QString path = QStringLiteral("studies.") + QString::number(i);
        const JsonObject &study = ParameterReader::object(studies.at(i), path);
        ParameterReader::onlyKeys(study, {QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("parameters")},
                                  path);
        const QString idPath = ParameterReader::join(path, QStringLiteral("id"));
        const QString &id = ParameterReader::text(ParameterReader::required(study, QStringLiteral("id"), path), idPath);
        // The id labels the study's columns in the answer, so two studies sharing one could not be
        // told apart.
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
        // Stays empty when the request has no "parameters", leaving the definition's defaults to
        // apply. An explicit null is not an object and is refused.
        JsonObject given;
        if (const JsonValue *parameters = study.find(u"parameters"))
            given = ParameterReader::object(*parameters, parametersPath);
        StudyParameters parameters(definition->defaults, given, parametersPath);
        // Must come before the next line, which moves the parameters away.
        StudyDefinition::Computation computation = definition->prepare(parameters);
        prepared.push_back({id, definition, std::move(parameters), std::move(computation)});
    }
    return prepared;
}

JsonArray CalculateMethod::columns(const std::vector<Study> &studies)
{
    JsonArray columns;
    for (const Study &study : studies) {
        // Taken once per study and repeated in each of its port columns.
        const JsonObject used = study.parameters.used();
        for (const QString &port : study.definition->ports) {
            columns.append(JsonObject{{QStringLiteral("id"), study.id},
                                      {QStringLiteral("kind"), study.definition->kind},
                                      {QStringLiteral("port"), port},
                                      {QStringLiteral("parameters"), used}});
        }
    }
    return columns;
}

void CalculateMethod::checkAnswerSize(qsizetype columnCount, qsizetype rows)
{
    // A lower bound on the size: five bytes a value plus 32 a row. For 15000 rows, 10 columns give
    // 82 * 15000 = 1230000 and pass, while 1000 columns give 5032 * 15000 = 75480000, above the
    // limit of 67108864.
    if ((columnCount * 5 + 32) * rows > EngineLimits::maxResponseBytes)
        throw EngineFailure(QStringLiteral("response_too_large"), QStringLiteral("studies"));
}

QByteArray CalculateMethod::answer(const JsonObject &params)
{
    ParameterReader::onlyKeys(params, {QStringLiteral("profile"), QStringLiteral("bars"), QStringLiteral("studies")},
                              {});
    checkProfile(params);
    const JsonArray &requested = ParameterReader::array(
        ParameterReader::required(params, QStringLiteral("studies"), {}), QStringLiteral("studies"));
    // Studies are checked before the bar text is read, so a faulty study is reported first and
    // without the cost of parsing the bars.
    const std::vector<Study> prepared = studies(requested);
    const QString &barsText = ParameterReader::text(ParameterReader::required(params, QStringLiteral("bars"), {}),
                                                    QStringLiteral("bars"));
    BarTable bars(barsText);

    const JsonArray columnList = columns(prepared);
    // Needs only the column and row counts, so an answer bound to be too large is refused before
    // any study is computed.
    checkAnswerSize(columnList.size(), bars.size());
    std::vector<Series> series;
    series.reserve(size_t(columnList.size()));
    for (const Study &study : prepared) {
        // The computation returns its series by port, and moving them out avoids copying a value
        // for each bar.
        for (Series &output : study.computation(bars))
            series.push_back(std::move(output));
    }
    return ReplyWriter::write(columnList, bars, series);
}

} // namespace tavrin
