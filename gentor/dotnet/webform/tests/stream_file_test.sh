#!/bin/sh
# Saves a new Web Forms project's settings into a file through the stand-in IDE, reads the file
# with iconv as UTF-16LE, then reloads and saves it again and expects the same bytes.
# Arguments: the wine runner, the bin folder, the settings file.
set -e
run=$1 bin=$2 file=$3
rm -f "$file"
winfile="Z:$(echo "$file" | sed 's#/#\\#g')"
windll="Z:$(echo "$bin/aspxtarget.dll" | sed 's#/#\\#g')"
"$run" "$bin/zvide.exe" settings "$windll" "$winfile"
text=$(iconv -f UTF-16LE -t UTF-8 "$file")
first=$(printf '%s\n' "$text" | head -n 1)
[ "$first" = "$(printf 'VirtualDirectoryName:shop\r')" ] || { echo "first line: $first"; exit 1; }
printf '%s\n' "$text" | grep -q "^WebConfigSettings:56" || { echo "no WebConfigSettings:56"; exit 1; }
[ "$(head -c 2 "$file" | od -An -tx1 | tr -d ' ')" = "5600" ] || { echo "a byte-order mark or not UTF-16LE"; exit 1; }
cp "$file" "$file.first"
"$run" "$bin/zvide.exe" settings "$windll" "$winfile"
cmp "$file" "$file.first"
