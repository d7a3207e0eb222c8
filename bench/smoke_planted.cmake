# Not a benchmark: a program that fails as a broken benchmark would, so
# scripts/check-bench-smoke.sh can prove the smoke run catches it.
hypos_add_bench(smoke_planted smoke_planted.cpp)
