# The member page's search (whole card number, part of a name or phone)
# against the bare statements stepped on SQLite directly.
pkg_check_modules(BENCH_MEMBER_SEARCH_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_member_search bench_member_search.cpp
                LIBS hypos_members PkgConfig::BENCH_MEMBER_SEARCH_SQLITE3)
