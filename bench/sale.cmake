# The member-consumption save against the same statements run on SQLite directly.
pkg_check_modules(BENCH_SALE_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_sale bench_sale.cpp LIBS hypos_sales PkgConfig::BENCH_SALE_SQLITE3)
