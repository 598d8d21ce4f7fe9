#pragma once

// The main of a benchmark that needs a Qt application: App is
// QCoreApplication for event loops and timers, QApplication for widgets
// and painting (then on the offscreen platform unless one is chosen).

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <type_traits>

namespace tavrin {

template <class App>
int runQtBenchmarks(int argc, char **argv)
{
    if (!std::is_same_v<App, QCoreApplication> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tavrin
