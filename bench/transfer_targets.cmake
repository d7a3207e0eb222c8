# The transfer picker's search (part of a name, part of a card number)
# against the bare statement stepped on SQLite directly.
pkg_check_modules(BENCH_TRANSFER_TARGETS_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_transfer_targets bench_transfer_targets.cpp
                LIBS hypos_cards PkgConfig::BENCH_TRANSFER_TARGETS_SQLITE3)
