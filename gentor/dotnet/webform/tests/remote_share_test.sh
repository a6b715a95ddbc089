#!/bin/sh
# Runs the remote server deployment tests: the server 127.0.0.2's administrative share
# \\127.0.0.2\S$ and its drive S: are one folder of this machine, linked below the Wine prefix's
# dosdevices (where Wine looks up UNC names and drives) for the run and unlinked after it.
# Arguments: the wine runner, the test program, the folder for the share, the prefix.
set -e
run=$1 program=$2 share=$3 prefix=${WINEPREFIX:-$4}
# The runner alone first: it answers 77 (skipped) where Wine cannot start, and makes the prefix.
"$run" cmd.exe /c exit 0
drive="$prefix/dosdevices/s:" unc="$prefix/dosdevices/unc/127.0.0.2/s\$"
for link in "$drive" "$unc"; do
  if [ -e "$link" ] && [ "$(readlink "$link")" != "$share" ]; then
    echo "$link is taken"
    exit 1
  fi
done
rm -rf "$share"
mkdir -p "$share/inetpub/wwwroot" "$prefix/dosdevices/unc/127.0.0.2"
ln -sfn "$share" "$drive"
ln -sfn "$share" "$unc"
trap 'rm -f "$drive" "$unc"' EXIT
ZV_TEST_SERVER_SHARE="Z:$(echo "$share" | sed 's#/#\\#g')" "$run" "$program" --gtest_filter='RemoteServer*' --gtest_brief=1
