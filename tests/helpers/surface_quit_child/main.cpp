// Starts two large surface pictures on the frame workers and lets the
// application go at once, while they still paint; then says whether any
// worker was still painting after the application had gone ("idle" or
// "busy").
//
//   surface-quit-child

#include "app/modules/home/workbench/optimization/optimization_demo_data.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    tavrin::OptimizationSurfaceInputs inputs;
    inputs.results = std::make_shared<const tavrin::OptimizationResults>(tavrin::OptimizationDemoData::create());
    tavrin::OptimizationSurfaceFrames frames;
    frames.request(inputs, QSize(3000, 3000), 2, Qt::black);
    frames.request(inputs, QSize(3000, 3000), 2, Qt::black);
    application.reset();
    std::puts(tavrin::OptimizationSurfaceFrames::workersIdle() ? "idle" : "busy");
    return 0;
}
