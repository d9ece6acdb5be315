// The main of the benchmarks: Qt's fonts and PDF writer need an application object,
// which runs without a display; the heap is tuned for the PDF writer as the program's
// start tunes it.
#include "output/qt/pdf_document.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    output::qt::keepPdfPageBuffersInTheHeap();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
