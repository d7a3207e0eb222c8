# The record lists: a month of bills with a name-part search, a month of
# recharges and one member's refund detail, each against its bare statements.
pkg_check_modules(BENCH_RECORD_LISTS_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_record_lists bench_record_lists.cpp
                LIBS hypos_records_forms PkgConfig::BENCH_RECORD_LISTS_SQLITE3)
