# One member's stored goods and count group look-ups over a large chongsp.
hypos_add_bench(bench_counts bench_counts.cpp LIBS hypos_members)
