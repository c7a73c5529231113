#!/usr/bin/env bash
# tools/run-tests in a scratch copy of itself whose stages are stand-ins:
# a passing stage shows one line and none of its output, a failing one
# shows its output, the stages after a failed one it needs are not run,
# the last line counts the stages, and the exit status says a stage failed.
# README.md lists every stage.
#   run_tests_report_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestran-run-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- output ---" >&2; cat "$scratch/out" >&2; exit 1; }

mkdir -p "$scratch/tree/tools" "$scratch/bin"
cp "$source_dir/tools/run-tests" "$scratch/tree/tools/"
stand_in() {  # PATH NAME: a script that says who it is and fails when NAME is in $FAIL_STAGE
  cat > "$1" <<STUB
#!/usr/bin/env bash
echo "output of $2 \$*"
case " \${FAIL_STAGE:-} " in *" $2 "*) echo "the detail of $2 failing"; exit 7 ;; esac
exit 0
STUB
  chmod +x "$1"
}
stand_in "$scratch/tree/tools/install-deps" install-deps
stand_in "$scratch/tree/tools/fill-sweep" fill-sweep
stand_in "$scratch/bin/cmake" cmake
stand_in "$scratch/bin/ctest" ctest

run() {  # FAIL_STAGE ARGS...: runs the copy, output in $scratch/out, status in $status
  local failing=$1
  shift
  status=0
  (cd "$scratch" && FAIL_STAGE=$failing PATH="$scratch/bin:$PATH" tree/tools/run-tests "$@") \
    > "$scratch/out" 2>&1 || status=$?
}

run "" --quick
[ "$status" -eq 0 ] || fail "all passing: exit status $status"
[ "$(tail -n 1 "$scratch/out")" = "3 passed, 0 failed" ] || fail "all passing: the last line"
! grep -q "output of" "$scratch/out" || fail "all passing: a stage's output was printed"
grep -q "output of ctest" "$scratch/tree/build/test-logs/test-suite.log" || fail "no log of the test suite"
for stage in build "test suite" "fill sweep"; do
  grep -Eq "^$stage +passed +[0-9]+ s$" "$scratch/out" || fail "all passing: no line for $stage"
done
! grep -q "^clang-tidy" "$scratch/out" || fail "--quick ran clang-tidy"

run fill-sweep --quick
[ "$status" -ne 0 ] || fail "a failing fill sweep: exit status 0"
[ "$(tail -n 1 "$scratch/out")" = "2 passed, 1 failed" ] || fail "a failing fill sweep: the last line"
grep -q "the detail of fill-sweep failing" "$scratch/out" || fail "a failing fill sweep: its detail not shown"
! grep -q "output of ctest" "$scratch/out" || fail "a failing fill sweep: the passing suite's output shown"
grep -Eq "^fill sweep +failed \(exit status 7\)" "$scratch/out" || fail "a failing fill sweep: its line"

# A failed build leaves the stages that need it unrun.
run cmake --quick
[ "$status" -ne 0 ] || fail "a failing build: exit status 0"
[ "$(tail -n 1 "$scratch/out")" = "0 passed, 3 failed" ] || fail "a failing build: the last line"
grep -q "the detail of cmake failing" "$scratch/out" || fail "a failing build: its detail not shown"
grep -Eq "^test suite +not run \(build failed\)" "$scratch/out" || fail "a failing build: the suite ran"
! grep -q "output of ctest" "$scratch/tree/build/test-logs/test-suite.log" 2>/dev/null \
  || fail "a failing build: ctest was run"

run "" --fast
[ "$status" -eq 2 ] || fail "an unknown option: exit status $status"

# README.md names every stage, in bold, as the list of what the command runs.
sed -n '/^stages=(/,/^)/p' "$source_dir/tools/run-tests" | sed -n 's/^  "\([^|]*\)|.*/\1/p' > "$scratch/stages"
[ "$(wc -l < "$scratch/stages")" -ge 10 ] || fail "the stages were not read from tools/run-tests"
while read -r stage; do
  grep -qF "**$stage**" "$source_dir/README.md" || { echo "README.md does not list the stage $stage" > "$scratch/out"; fail "README"; }
done < "$scratch/stages"
echo "run-tests reports: passed"
