# "会员消费查看": one month opened into the list and a sale deleted, each
# against its bare statements stepped on SQLite directly.
pkg_check_modules(BENCH_SALE_RECORDS_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_sale_records bench_sale_records.cpp
                LIBS hypos_records_forms PkgConfig::BENCH_SALE_RECORDS_SQLITE3)
