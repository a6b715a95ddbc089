#!/bin/sh
# Runs the desktop deployments of a project on a network share: \\127.0.0.3\e2e is a folder of
# this machine, linked below the Wine prefix's dosdevices (where Wine looks up UNC names) for the
# run and unlinked after it.
# Arguments: the wine runner, the test program, the folder for the share, the prefix.
set -e
run=$1 program=$2 share=$3 prefix=${WINEPREFIX:-$4}
# The runner alone first: it answers 77 (skipped) where Wine cannot start, and makes the prefix.
"$run" cmd.exe /c exit 0
unc="$prefix/dosdevices/unc/127.0.0.3/e2e"
if [ -e "$unc" ] && [ "$(readlink "$unc")" != "$share" ]; then
  echo "$unc is taken"
  exit 1
fi
rm -rf "$share"
mkdir -p "$share" "$prefix/dosdevices/unc/127.0.0.3"
ln -sfn "$share" "$unc"
trap 'rm -f "$unc"' EXIT
ZV_TEST_NETWORK_SHARE='\\127.0.0.3\e2e' "$run" "$program" --gtest_filter='DesktopNetworkShare*' --gtest_brief=1
