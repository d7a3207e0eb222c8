# The front-desk checkout against the same statements run on SQLite directly.
pkg_check_modules(BENCH_CHECKOUT_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_checkout bench_checkout.cpp LIBS hypos_desk PkgConfig::BENCH_CHECKOUT_SQLITE3)
