# The front desk's bill list and member search against the bare statements
# stepped on SQLite directly.
pkg_check_modules(BENCH_FRONT_DESK_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_front_desk bench_front_desk.cpp
                LIBS hypos_desk PkgConfig::BENCH_FRONT_DESK_SQLITE3)
