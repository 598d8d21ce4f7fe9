// The Python source workspace at its limits: a 10,000-line Python file
// opened in the workspace (its buffer, the lexer and the first paint, wall
// time); a keystroke in a draft of 40 files and nearly 2,000,000
// characters (the key event, the copy into the draft, the frame update and
// the repaint, as UI-thread processor time); and the read of a 40-file,
// 2,000,000-byte project folder on its worker, from the call to the map.
// The process is first set up as the terminal's start-up leaves it, and
// then as the dashboard that hosts the workspace leaves it once made: its
// sections' type made ready at idle.
// Counters: open_*, keystroke_*, folder_read_* (mean, p99, max in ms).

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_type.h"
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_project_files.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"

#include "bench_terminal_process.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tavrin;

// Lines of a plausible strategy file, each about 40 characters.
QString pythonLines(int count)
{
    QString text;
    text.reserve(count * 44);
    for (int i = 0; i < count; ++i)
        text += i % 10 == 0 ? QStringLiteral("def rule_%1(bar, window=%1):\n").arg(i)
                            : QStringLiteral("    value = bar[\"close\"] * %1  # step\n").arg(i % 97);
    return text;
}

void report(BenchFigures &figures, const std::string &name, const std::vector<qint64> &ns)
{
    const FrameSpread spread = FrameSpread::of(ns, ns.size());
    figures.add(name + "_mean_ms", spread.meanMs);
    figures.worst(name + "_p99_ms", spread.p99Ms);
    figures.worst(name + "_max_ms", spread.maxMs);
}

std::vector<qint64> openTimes(int count)
{
    VisualStrategyDocument draft;
    draft.createPythonProject();
    draft.updateCodeFile(QStringLiteral("strategy.py"), pythonLines(10000));
    std::vector<qint64> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer wall;
        wall.start();
        QuantStrategySourceWorkspace workspace(
            {.document = &draft, .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}});
        workspace.resize(1920, 1080);
        workspace.show();
        QApplication::processEvents();
        // The first paint of the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        workspace.editor().repaint();
        times.push_back(wall.nsecsElapsed());
        if (workspace.editor().lines() < 10000)
            return {};
    }
    return times;
}

std::vector<qint64> keystrokeTimes(int count)
{
    // 40 files just under the project's 2,000,000 characters, room left for
    // the keystrokes.
    VisualStrategyDocument draft;
    draft.createPythonProject();
    const qsizetype manifest = draft.codeFiles().value(PythonStrategyProject::fileName).toString().size();
    const qsizetype each = (2000000 - manifest - 2 * count) / 39 / 10 * 10;
    const QString body = QString(each, u'x').replace(QStringLiteral("xxxxxxxxxx"), QStringLiteral("a = 1    \n"));
    draft.updateCodeFile(QStringLiteral("strategy.py"), body);
    for (int i = 0; draft.codeFiles().size() < 40; ++i) {
        const QString path = QStringLiteral("modules/m%1.py").arg(i);
        draft.createCodeFile(path);
        draft.updateCodeFile(path, body);
    }
    // A created file becomes the active one; the keys go to the entry file.
    draft.setActiveCodePath(QStringLiteral("strategy.py"));
    QuantStrategySourceWorkspace workspace(
        {.document = &draft, .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}});
    workspace.resize(1920, 1080);
    workspace.show();
    QApplication::processEvents();
    QsciScintilla &editor = workspace.editor();
    editor.setFocus();
    editor.setCursorPosition(2500, 4);
    std::vector<qint64> times;
    for (int i = 0; i < count; ++i) {
        const qint64 start = threadCpuNs();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
        QApplication::sendEvent(editor.viewport(), &press);
        workspace.refreshAfterEdit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        times.push_back(threadCpuNs() - start);
    }
    if (!draft.codeFiles().value(u"strategy.py").toString().contains(QString(count, u'y')))
        return {};
    return times;
}

std::vector<qint64> folderReadTimes(int count)
{
    QTemporaryDir folder;
    const QDir root(folder.path());
    const auto write = [&root](const QString &path, const QByteArray &bytes) {
        root.mkpath(QFileInfo(root.filePath(path)).path());
        QFile file(root.filePath(path));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QByteArray manifest = PythonStrategyProject::empty().encode().toUtf8();
    write(PythonStrategyProject::fileName, manifest);
    const qsizetype each = (PythonProjectFiles::maxTotalBytes - manifest.size()) / 39;
    QByteArray line("value = 1  # a line of the strategy\n");
    QByteArray body;
    while (body.size() + line.size() <= each)
        body += line;
    write(QStringLiteral("strategy.py"), body);
    for (int i = 0; i < 38; ++i)
        write(QStringLiteral("modules/m%1.py").arg(i), body);
    std::vector<qint64> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer wall;
        wall.start();
        qsizetype files = 0;
        QCoro::waitFor([](QString path, qsizetype *out) -> QCoro::Task<void> {
            QCoro::Task<JsonObject> reading = PythonProjectFiles::read(path);
            *out = (co_await std::move(reading)).size();
        }(folder.path(), &files));
        times.push_back(wall.nsecsElapsed());
        if (files != 40)
            return {};
    }
    return times;
}

void BM_SourceWorkspace(benchmark::State &state)
{
    BenchFigures figures{state};
    bench::prepareAsTheTerminalStarts();
    // A Python draft opens only in the dashboard's "我的策略", which the
    // trader reaches after the dashboard has readied its type turn by turn.
    while (QuantDashboardType::prepareNext()) {
    }
    for (auto _ : state) {
        const std::vector<qint64> opens = openTimes(20);
        const std::vector<qint64> keys = keystrokeTimes(200);
        const std::vector<qint64> reads = folderReadTimes(20);
        if (opens.empty())
            state.SkipWithError("the file did not open whole");
        if (keys.empty())
            state.SkipWithError("the keystrokes did not reach the draft");
        if (reads.empty())
            state.SkipWithError("the folder was not read whole");
        report(figures, "open", opens);
        report(figures, "keystroke", keys);
        report(figures, "folder_read", reads);
    }
    figures.finish();
}

BENCHMARK(BM_SourceWorkspace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
