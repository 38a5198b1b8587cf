#!/bin/sh
# The command line as a user meets it: --help and --version answer on standard output and
# exit 0; an unknown argument names itself and exits 2. Usage: command_line.sh TINYCHEF VERSION
set -u
bin=$1
version=$2
fail() {
  echo "command line: $*" >&2
  exit 1
}

out=$("$bin" --help) || fail "--help exited $?"
case "$out" in
  *"usage: tinychef"*"--play FILE"*"--version"*) ;;
  *) fail "--help printed: $out" ;;
esac
[ "$("$bin" -h)" = "$out" ] || fail "-h differs from --help"

out=$("$bin" --version) || fail "--version exited $?"
[ "$out" = "tinychef $version" ] || fail "--version printed \"$out\", not \"tinychef $version\""

err=$("$bin" --no-such-thing 2>&1 >/dev/null)
code=$?
[ "$code" -eq 2 ] || fail "an unknown argument exited $code"
case "$err" in
  *"unknown argument --no-such-thing"*"usage: tinychef"*) ;;
  *) fail "an unknown argument printed: $err" ;;
esac
"$bin" --scene >/dev/null 2>&1
[ $? -eq 2 ] || fail "--scene without a name did not exit 2"
echo "command line: ok"
