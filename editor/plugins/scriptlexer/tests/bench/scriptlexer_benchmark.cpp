// Scanning throughput of the plug-in's scanner over a large generated file.
#include "scan_lines_benchmark.h"

BENCHMARK(wedit::ScanLines)->Unit(benchmark::kMillisecond);
