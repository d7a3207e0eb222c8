# A batch of new cards through the member editor's save against the same
# statements stepped on SQLite directly.
pkg_check_modules(BENCH_MEMBER_EDITOR_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
hypos_add_bench(bench_member_editor bench_member_editor.cpp
                LIBS hypos_members PkgConfig::BENCH_MEMBER_EDITOR_SQLITE3)
