// The code workspace at the size of a large strategy: a syntax check of a
// 5,000-line strategy file by the child Python, from the call to the
// answer (the child's start included), and a keystroke in the same file's
// buffer: the key event, the copy into the draft, the workspace's frame
// update and the window's repaint of what the edit made dirty, as
// UI-thread processor time.
// Counters: check_mean_ms, check_p99_ms, check_max_ms; keystroke_mean_ms,
// keystroke_p99_ms, keystroke_max_ms, and the same for its two parts
// (keystroke_edit_*, keystroke_paint_*).

#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace tavrin;

// 5,000 lines of a plausible strategy: helpers, a class and its callbacks.
QString largeStrategy()
{
    QString text = QStringLiteral("import math\n\n\nclass Strategy:\n    def __init__(self, params):\n"
                                  "        self.params = params\n        self.closes = []\n\n");
    int lines = 8;
    for (int i = 0; lines + 10 <= 5000; ++i) {
        text += QStringLiteral("    def signal_%1(self, bar, window=%2):\n"
                               "        \"\"\"Signal %1 over the last closes.\"\"\"\n"
                               "        closes = self.closes[-window:]\n"
                               "        if not closes:\n"
                               "            return None\n"
                               "        mean = sum(closes) / len(closes)\n"
                               "        spread = math.sqrt(sum((c - mean) ** 2 for c in closes) / len(closes))\n"
                               "        if bar[\"close\"] > mean + spread * %3:\n"
                               "            return {\"side\": \"buy\", \"rule\": %1}\n"
                               "        return None\n")
                    .arg(i)
                    .arg(5 + i % 40)
                    .arg(1 + i % 3);
        lines += 10;
    }
    while (lines < 4998) {
        text += QStringLiteral("    # reserved\n");
        ++lines;
    }
    text += QStringLiteral("    def on_bar(self, bar):\n        return self.signal_0(bar)\n");
    return text;
}

std::vector<qint64> checkTimes(int count, const QString &source)
{
    std::vector<qint64> times;
    StrategySourceRunner runner;
    const JsonObject files{{QStringLiteral("strategy.py"), source}};
    for (int i = 0; i < count; ++i) {
        QElapsedTimer wall;
        wall.start();
        bool passed = false;
        QCoro::waitFor([](StrategySourceRunner &r, JsonObject f, bool *ok) -> QCoro::Task<void> {
            const StrategySourceResult result = co_await r.check(f, {}, false, QStringLiteral("/usr/bin/python3"));
            *ok = result.passed();
        }(runner, files, &passed));
        times.push_back(wall.nsecsElapsed());
        if (!passed)
            return {};
    }
    return times;
}

void report(BenchFigures &figures, const std::string &name, const std::vector<qint64> &ns)
{
    const FrameSpread spread = FrameSpread::of(ns, ns.size());
    figures.add(name + "_mean_ms", spread.meanMs);
    figures.worst(name + "_p99_ms", spread.p99Ms);
    figures.worst(name + "_max_ms", spread.maxMs);
}

void BM_StrategySource(benchmark::State &state)
{
    BenchFigures figures{state};
    const QString source = largeStrategy();
    for (auto _ : state) {
        const std::vector<qint64> checks = checkTimes(20, source);
        if (checks.empty())
            state.SkipWithError("the check did not pass");
        report(figures, "check", checks);

        VisualStrategyDocument draft;
        draft.updateCodeFile(QStringLiteral("strategy.py"), source);
        QuantStrategySourceWorkspace workspace({.document = &draft, .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}});
        workspace.resize(1920, 1080);
        workspace.show();
        QApplication::processEvents();
        QsciScintilla &editor = workspace.editor();
        editor.setFocus();
        editor.setCursorPosition(2500, 8);
        std::vector<qint64> keys;
        std::vector<qint64> events;
        std::vector<qint64> paints;
        for (int i = 0; i < 200; ++i) {
            const qint64 start = threadCpuNs();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(editor.viewport(), &press);
            // The frame: the workspace's update after an edit and the view's paint.
            workspace.refreshAfterEdit();
            const qint64 painting = threadCpuNs();
            // The paint the keystroke asked for: the window's pending
            // update of what the edit made dirty.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const qint64 end = threadCpuNs();
            keys.push_back(end - start);
            events.push_back(painting - start);
            paints.push_back(end - painting);
        }
        // Where the keystroke's time goes: the edit and its copy, the paint.
        report(figures, "keystroke_edit", events);
        report(figures, "keystroke_paint", paints);
        if (!draft.codeFiles().value(u"strategy.py").toString().contains(QString(200, u'x')))
            state.SkipWithError("the keystrokes did not reach the draft");
        report(figures, "keystroke", keys);
    }
    figures.finish();
}

BENCHMARK(BM_StrategySource)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
