# The sales detail ("销售详情") opened for a month into its grid against the
# bare statement stepped on SQLite directly.
pkg_check_modules(BENCH_SALES_DETAIL_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_sales_detail bench_sales_detail.cpp
                LIBS hypos_records hypos_grid PkgConfig::BENCH_SALES_DETAIL_SQLITE3)
