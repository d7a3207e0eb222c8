# Backup and restore of the large shop against a plain copy of its file.
hypos_add_bench(bench_backup bench_backup.cpp LIBS hypos_core)
