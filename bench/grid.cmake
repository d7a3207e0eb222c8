hypos_add_bench(bench_grid bench_grid.cpp LIBS hypos_grid)
