# The installed props for an end-to-end test: the build installed into this
# run's own prefix, $props the installed command, $tmp a work folder, and
#   run ARGS...   props with its standard output and error in files; prints the status
#   out, err      what the last run wrote to each
# Source it after harness.sh with the build folder as the argument.

prefix="$E2E_DIR/prefix"
cmake --install "$1" --prefix "$prefix" >/dev/null
props="$prefix/bin/props"
[ -x "$props" ] || { echo "FAIL: props not installed in $prefix/bin" >&2; exit 1; }
export LC_ALL=C
tmp="$E2E_DIR/work"
mkdir -p "$tmp"

run() {
  "$props" "$@" >"$tmp/out" 2>"$tmp/err"
  echo $?
}
out() { cat "$tmp/out"; }
err() { cat "$tmp/err"; }
