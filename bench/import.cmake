# 50,000 goods from an .xlsx and 50,000 members from an .xls through the
# imports, against the same rows inserted on SQLite directly.
pkg_check_modules(BENCH_IMPORT_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(BENCH_IMPORT_XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
hypos_add_bench(bench_import bench_import.cpp
                LIBS hypos_goods hypos_members PkgConfig::BENCH_IMPORT_SQLITE3
                     PkgConfig::BENCH_IMPORT_XLSXWRITER)
target_compile_definitions(bench_import PRIVATE
    HYPOS_BENCH_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
