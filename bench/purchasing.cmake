# "进货查看" over a year of stock documents against its statement stepped on
# SQLite directly, and the consumption hub opened on the large shop against
# its forms' first queries alone.
pkg_check_modules(BENCH_PURCHASING_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_purchasing bench_purchasing.cpp
                LIBS hypos_purchasing_forms hypos_hubs_forms hypos_records_forms
                     PkgConfig::BENCH_PURCHASING_SQLITE3)
