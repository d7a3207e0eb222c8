# The system log's date tree and "今天", the birthday search and the clearing
# of the business data, each against its statements run on SQLite directly.
pkg_check_modules(BENCH_MAINTENANCE_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_maintenance bench_maintenance.cpp
                LIBS hypos_systemlog hypos_reminders hypos_grid_rules PkgConfig::BENCH_MAINTENANCE_SQLITE3)
