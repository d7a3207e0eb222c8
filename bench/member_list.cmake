# Opening the member list, its full-text search and a member's refund count
# groups against the bare statements stepped on SQLite directly.
pkg_check_modules(BENCH_MEMBER_LIST_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_member_list bench_member_list.cpp
                LIBS hypos_members_forms hypos_cards PkgConfig::BENCH_MEMBER_LIST_SQLITE3)
