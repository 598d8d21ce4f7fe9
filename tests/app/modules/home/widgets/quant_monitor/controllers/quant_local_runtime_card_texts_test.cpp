/*
 * Checks the functions that turn a runtime status, a count of running child processes and an
 * optional system sample into the pill, the resource figures and the Python details of the local
 * runtime card. They are called directly, with no widget, clock or monitor involved. Tables of
 * inputs and expected texts cover the pill and the rounding, while the other tests cover an absent
 * or partial sample and a status that fills up step by step.
 */
#include "app/modules/home/widgets/quant_monitor/controllers/quant_local_runtime_card_texts.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Texts = QuantLocalRuntimeCardTexts;
using Tone = QuantLocalRuntimeCardTexts::Tone;

// Samples count bytes in powers of two, so 8 * GiB reads as exactly 8.0 in a text labelled GB.
constexpr qint64 GiB = qint64(1) << 30;

QuantRuntimeStatus status(bool ready, std::optional<QString> message = std::nullopt)
{
    QuantRuntimeStatus made;
    made.ready = ready;
    made.message = std::move(message);
    return made;
}

TEST(QuantLocalRuntimeCardTexts, PillByProcessesReadinessAndMessage)
{
    // The process count decides first: above zero, text and tone are those of a running card, and
    // readiness matters only at zero. A message replaces the hover alone, so not ready with 3
    // processes and the message 忙 still reads 运行中 in the success tone.
    struct Case {
        bool ready;
        int processes;
        std::optional<QString> message;
        QString text;
        Tone tone;
        QString hover;
    } cases[] = {
        {false, 0, {}, u"未就绪"_s, Tone::warning, u"正在检查应用使用的 Python 环境"_s},
        {true, 0, {}, u"就绪"_s, Tone::success, u"本地 Python Runtime 已验证，当前空闲"_s},
        // Running children win over a status that is not ready.
        {false, 2, {}, u"运行中"_s, Tone::success, u"2 个本地 Python 子进程正在执行"_s},
        {true, 1, {}, u"运行中"_s, Tone::success, u"1 个本地 Python 子进程正在执行"_s},
        // A message is the hover text in every state; an empty one is none.
        {false, 0, u"python3 未找到"_s, u"未就绪"_s, Tone::warning, u"python3 未找到"_s},
        {true, 0, u"已验证"_s, u"就绪"_s, Tone::success, u"已验证"_s},
        {false, 3, u"忙"_s, u"运行中"_s, Tone::success, u"忙"_s},
        {true, 0, u""_s, u"就绪"_s, Tone::success, u"本地 Python Runtime 已验证，当前空闲"_s},
    };
    for (const Case &c : cases) {
        const Texts::Pill pill = Texts::pill(status(c.ready, c.message), c.processes);
        EXPECT_EQ(pill.text, c.text) << c.processes;
        EXPECT_EQ(pill.tone, c.tone) << c.processes;
        EXPECT_EQ(pill.hover, c.hover) << c.processes;
    }
}

TEST(QuantLocalRuntimeCardTexts, ResourcesWithoutSampleAndWithoutCpuFigure)
{
    const Texts::Resource noCpu = Texts::cpu(std::nullopt);
    const Texts::Resource noMemory = Texts::memory(std::nullopt);
    EXPECT_EQ(noCpu.value, u"--"_s);
    EXPECT_EQ(noMemory.value, u"--"_s);
    EXPECT_FALSE(noCpu.available);
    EXPECT_FALSE(noMemory.available);
    EXPECT_EQ(noCpu.fraction, 0);
    EXPECT_EQ(Texts::memoryShare(std::nullopt), u"--"_s);

    // The first reading has no CPU figure, memory already shows.
    const LocalSystemSample first{std::nullopt, 8 * GiB, 16 * GiB};
    EXPECT_EQ(Texts::cpu(first).value, u"--"_s);
    EXPECT_FALSE(Texts::cpu(first).available);
    const Texts::Resource memory = Texts::memory(first);
    EXPECT_EQ(memory.value, u"8.0 / 16 GB (50.0%)"_s);
    EXPECT_TRUE(memory.available);
    EXPECT_DOUBLE_EQ(memory.fraction, 0.5);
    EXPECT_EQ(Texts::memoryShare(first), u"50.0%"_s);
}

TEST(QuantLocalRuntimeCardTexts, FiguresRoundHalfAwayFromZero)
{
    // Used memory and percentages keep one decimal, the total keeps none. 1.5 of 8 GiB is 18.75%,
    // shown as 18.8%, and a CPU load of 12.25 becomes 12.3%, where rounding halves to even would
    // give 12.2%.
    struct Case {
        double cpu;
        qint64 used;
        qint64 total;
        QString cpuText;
        QString memoryText;
        QString share;
    } cases[] = {
        {12.25, 3 * GiB / 2, 8 * GiB, u"12.3%"_s, u"1.5 / 8 GB (18.8%)"_s, u"18.8%"_s},
        {0, 0, 4 * GiB, u"0.0%"_s, u"0.0 / 4 GB (0.0%)"_s, u"0.0%"_s},
        {100, 31 * GiB + GiB / 2, 32 * GiB, u"100.0%"_s, u"31.5 / 32 GB (98.4%)"_s, u"98.4%"_s},
        // 15.5 GiB of memory reads as 16 GB total: halves go up.
        {99.95, GiB, 31 * GiB / 2, u"100.0%"_s, u"1.0 / 16 GB (6.5%)"_s, u"6.5%"_s},
    };
    for (const Case &c : cases) {
        const LocalSystemSample sample{c.cpu, c.used, c.total};
        EXPECT_EQ(Texts::cpu(sample).value, c.cpuText);
        // The fraction comes from the raw load, not from the rounded text: 12.25 gives 0.1225
        // although 12.3% is shown.
        EXPECT_DOUBLE_EQ(Texts::cpu(sample).fraction, c.cpu / 100);
        EXPECT_EQ(Texts::memory(sample).value, c.memoryText);
        EXPECT_EQ(Texts::memoryShare(sample), c.share);
    }
    // A reading without a total has no share to draw.
    const LocalSystemSample broken{5.0, 10, 0};
    // With a total of zero there is nothing to divide by, so the share falls back to dashes and
    // the fraction to 0.
    EXPECT_EQ(Texts::memoryShare(broken), u"--"_s);
    EXPECT_EQ(Texts::memory(broken).fraction, 0);
}

TEST(QuantLocalRuntimeCardTexts, PythonVersionAndHover)
{
    QuantRuntimeStatus none;
    EXPECT_EQ(Texts::pythonVersion(none), u"未就绪"_s);
    EXPECT_EQ(Texts::pythonHover(none), u"正在检查本地 Python Runtime"_s);
    // The same status is filled further at each step: the message replaces the checking text, then
    // the interpreter's path replaces the message.
    none.message = u"解释器缺失"_s;
    EXPECT_EQ(Texts::pythonHover(none), u"解释器缺失"_s);
    none.pythonPath = u"/usr/bin/python3"_s;
    none.pythonVersion = u"3.11.2"_s;
    EXPECT_EQ(Texts::pythonVersion(none), u"3.11.2"_s);
    EXPECT_EQ(Texts::pythonHover(none), u"/usr/bin/python3"_s);
}

} // namespace
} // namespace tavrin
