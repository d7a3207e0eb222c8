# The staff commission and staff sales queries loaded into the list's model
# against the same statements stepped on SQLite directly.
pkg_check_modules(BENCH_STAFF_QUERIES_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_staff_queries bench_staff_queries.cpp
                LIBS hypos_staff hypos_grid PkgConfig::BENCH_STAFF_QUERIES_SQLITE3)
