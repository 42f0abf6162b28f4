#!/usr/bin/env bash
# scripts/install-deps as users meet it, with apt-get and dpkg-query stood in for (every package
# reported missing; apt-get only writes down how it was called): an ordinary user without sudo is
# told the one command an administrator runs; with sudo, or as root, apt-get runs, waiting for a
# locked package manager rather than failing at once.
# Usage: install_deps_test.sh PATH-TO-INSTALL-DEPS
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy any user may run, whatever the checkout's folder allows.
cp "$1" "$work/install-deps"
chmod 755 "$work/install-deps"
# The commands the script may find: these tools, and no sudo unless a case puts one in.
mkdir "$work/tools" "$work/stubs"
for tool in bash grep id mktemp rm cat sleep; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done
cat > "$work/stubs/dpkg-query" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
# Fails `update` with apt's own message while $STUB_DIR/locked-updates says it should.
cat > "$work/stubs/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >> "$STUB_DIR/calls"
if [[ " $* " == *" update "* ]]; then
  left=$(cat "$STUB_DIR/locked-updates" 2>/dev/null || echo 0)
  if [ "$left" -gt 0 ]; then
    echo $((left - 1)) > "$STUB_DIR/locked-updates"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
    exit 100
  fi
fi
exit 0
STUB
cat > "$work/stubs/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo $*" >> "$STUB_DIR/calls"
exec "$@"
STUB
printf '#!/usr/bin/env bash\necho 0\n' > "$work/stubs/id-root"
printf '#!/usr/bin/env bash\necho 1000\n' > "$work/stubs/id-user"
chmod 755 "$work"/stubs/* "$work/tools"

# run CASE [ID-STUB] [sudo]: runs the script in a folder of its own with the stubs; its status
# goes to $status, its messages to $work/CASE/err.
run() {
  local case=$1 id=${2:-} sudo=${3:-}
  mkdir -p "$work/$case/bin"
  chmod 777 "$work/$case"
  ln -s "$work/stubs/dpkg-query" "$work/stubs/apt-get" "$work/$case/bin/"
  [ -z "$id" ] || ln -sf "$work/stubs/id-$id" "$work/$case/bin/id"
  [ -z "$sudo" ] || ln -s "$work/stubs/sudo" "$work/$case/bin/"
  set +e
  "${as_user[@]}" env -i PATH="$work/$case/bin:$work/tools" STUB_DIR="$work/$case" \
    KORAVEN_APT_LOCK_WAIT="${wait:-600}" "$work/install-deps" > "$work/$case/out" 2> "$work/$case/err"
  status=$?
  set -e
}
said() { grep -qF -- "$2" "$work/$1/err" || fail "$1: does not say '$2': $(cat "$work/$1/err")"; }
calls() { cat "$work/$1/calls" 2>/dev/null || true; }

# An ordinary user (nobody, when the test runs as root) without sudo.
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=("$(command -v setpriv)" --reuid=nobody --regid=nogroup --clear-groups --); fi
run plain-user
[ $status -eq 1 ] || fail "ordinary user without sudo: status $status: $(cat "$work/plain-user/err")"
said plain-user "An administrator can install them with:"
said plain-user "  apt-get install -y --no-install-recommends qt6-qpa-plugins qt6-translations-l10n fonts-thai-tlwg"
! grep -q "command not found" "$work/plain-user/err" || fail "ordinary user: $(cat "$work/plain-user/err")"
[ -z "$(calls plain-user)" ] || fail "ordinary user: apt-get ran: $(calls plain-user)"
echo "ok an ordinary user without sudo is told what an administrator runs"
as_user=()

# With sudo: apt-get through it, waiting for the package manager's lock.
run with-sudo user sudo
[ $status -eq 0 ] || fail "with sudo: status $status: $(cat "$work/with-sudo/err")"
grep -q "^sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends qt6-qpa-plugins " \
  <(calls with-sudo) || fail "with sudo: $(calls with-sudo)"
echo "ok with sudo, apt-get runs through it"

# As root, while another program holds the package lists twice over: asked again, then installed.
mkdir -p "$work/lists-busy" && echo 2 > "$work/lists-busy/locked-updates"
run lists-busy root
[ $status -eq 0 ] || fail "lists busy: status $status: $(cat "$work/lists-busy/err")"
[ "$(calls lists-busy | grep -c ' update ')" -eq 3 ] || fail "lists busy: $(calls lists-busy)"
[ "$(grep -c "Waiting for another program" "$work/lists-busy/err")" -eq 1 ] || fail "lists busy: $(cat "$work/lists-busy/err")"
calls lists-busy | tail -n 1 | grep -q "^apt-get -o DPkg::Lock::Timeout=600 install " || fail "lists busy: $(calls lists-busy)"
echo "ok as root, a busy package list is waited for"

# Still locked when the wait is over: apt's own message and status 1.
mkdir -p "$work/lists-stuck" && echo 1000 > "$work/lists-stuck/locked-updates"
wait=1 run lists-stuck root
[ $status -eq 1 ] || fail "lists stuck: status $status"
said lists-stuck "E: Could not get lock /var/lib/apt/lists/lock"
! calls lists-stuck | grep -q " install " || fail "lists stuck: installed anyway"
echo "ok a lock held past the wait fails with apt's message"
