#pragma once

#include "app/quant/ziv/ziv_result_report.h"
#include "app/utils/json/json_parser.h"

namespace tavrin::test {

inline JsonObject jsonObject(const char *text)
{
    return Json::parse(QByteArrayView(text)).asObject();
}

// A stored run's report as the panels read it, from its report and request
// texts.
inline ZivResultReport resultReport(const char *report, const char *request = "{}", const char *status = "completed",
                                    const char *frames = "[]")
{
    using namespace Qt::StringLiterals;
    return ZivResultReport(ZivNativeReplay(u"result:1"_s, QString::fromLatin1(status), Json::parse(QByteArrayView(frames)).asArray()),
                           jsonObject(report), jsonObject(request), {}, {}, {}, u"run:1:engine"_s,
                           u"2026-03-04T05:06:07Z"_s, u"EMA 回测"_s);
}

} // namespace tavrin::test
