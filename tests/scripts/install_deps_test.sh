#!/usr/bin/env bash
# tools/install-deps against stand-ins for dpkg-query, apt-get, id and sudo:
# what it asks apt for, and what it says without root.
#   install_deps_test.sh SOURCE_DIR
set -euo pipefail
install_deps=$1/tools/install-deps
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestran-install-deps.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- output ---" >&2; cat "$scratch/out" >&2; exit 1; }

mkdir "$scratch/bin"
# dpkg-query knows the packages of $scratch/status ("name state" lines).
cat > "$scratch/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
shift 2  # -W -f=FORMAT
status=0
for p in "$@"; do
  line=$(grep "^$p " "$STATUS_FILE") && echo "$line" || { echo "no packages found matching $p" >&2; status=1; }
done
exit $status
STUB
printf '#!/usr/bin/env bash\necho "apt-get $*" >> "$APT_LOG"\n' > "$scratch/bin/apt-get"
printf '#!/usr/bin/env bash\necho "${FAKE_UID:-0}"\n' > "$scratch/bin/id"
printf '#!/usr/bin/env bash\nexit 1\n' > "$scratch/bin/sudo"
chmod +x "$scratch/bin"/*

run() {  # UID ARGS...
  local uid=$1
  shift
  : > "$scratch/apt.log"
  status=0
  FAKE_UID=$uid STATUS_FILE="$scratch/status" APT_LOG="$scratch/apt.log" PATH="$scratch/bin:$PATH" \
    "$install_deps" "$@" > "$scratch/out" 2>&1 || status=$?
}

# Every package installed, one only waiting for its triggers: no apt at all.
printf 'gmt installed\ndesktop-file-utils triggers-pending\nsqlite3 triggers-awaited\n' > "$scratch/status"
run 0 --only gmt desktop-file-utils sqlite3
[ "$status" -eq 0 ] && [ ! -s "$scratch/apt.log" ] && [ ! -s "$scratch/out" ] || fail "all installed: apt ran"

# Missing, removed with its configuration left, half configured: exactly those.
printf 'gmt installed\nsqlite3 config-files\ng++ half-configured\n' > "$scratch/status"
run 0 --only gmt sqlite3 g++ ninja-build
[ "$status" -eq 0 ] || fail "as root: exit status $status"
[ "$(cat "$scratch/apt.log")" = "apt-get -o DPkg::Lock::Timeout=60 update
apt-get -o DPkg::Lock::Timeout=60 install -y --no-install-recommends sqlite3 g++ ninja-build" ] \
  || fail "as root: asked apt for $(cat "$scratch/apt.log")"

# Without root: the packages and the command, and no apt.
run 1000 --only gmt sqlite3
[ "$status" -ne 0 ] && [ ! -s "$scratch/apt.log" ] || fail "without root: status $status, apt ran"
grep -q "missing: sqlite3$" "$scratch/out" || fail "without root: the packages not named"
grep -q "apt-get install --no-install-recommends sqlite3$" "$scratch/out" || fail "without root: no command"

# The project's own list comes first; named packages join it.
: > "$scratch/status"
run 0 chromium
grep -q "install -y --no-install-recommends build-essential .* chromium$" "$scratch/apt.log" \
  || fail "the project's list: asked apt for $(cat "$scratch/apt.log")"
echo "install-deps: passed"
