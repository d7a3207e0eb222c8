hypos_add_bench(bench_startup bench_startup.cpp LIBS hypos_core)
