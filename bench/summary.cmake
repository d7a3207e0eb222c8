# "营业汇总" for a month and a year, and "会员消费统计" for a day and a month,
# each against its bare statements stepped on SQLite directly.
pkg_check_modules(BENCH_SUMMARY_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_summary bench_summary.cpp
                LIBS hypos_summary_forms PkgConfig::BENCH_SUMMARY_SQLITE3)
