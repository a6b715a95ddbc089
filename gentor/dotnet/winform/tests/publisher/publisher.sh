#!/bin/sh
# A publisher for the native publication tests, started as: publisher.sh MODE SETTINGS LOG
#   publish  reads the settings file (UTF-16 after a byte-order mark) and, for a folder location,
#            writes "<ExeFileName>.application" holding the publish version into PublishFilePath;
#   fail     writes log lines, one of a single character, and exits with 4;
#   flood    writes 100,000 error lines and exits with 5;
#   slow     says in its log that it waits for the server, then waits until it is ended.
mode=$1 settings=$2 log=$3

# The text of the first element $1 in $2.
element() { printf '%s' "$2" | sed -n "s:.*<$1>\([^<]*\)</$1>.*:\1:p"; }

case $mode in
publish)
  xml=$(iconv -f UTF-16 -t UTF-8 "$settings" | tr -d '\r\n')
  case $xml in
  *'<PublishProperty>'*) ;;
  *) echo "Error: the settings file cannot be read." > "$log"; exit 2 ;;
  esac
  block=$(printf '%s' "$xml" | sed -n 's:.*<PublishVersion>\(.*\)</PublishVersion>.*:\1:p')
  version=$(element Major "$block").$(element Minor "$block").$(element Build "$block").$(element Revision "$block")
  printf 'Publishing started.\nPublish version: %s\n' "$version" > "$log"
  if [ "$(element PublishLocationMode "$xml")" = 2 ]; then
    folder=$(element PublishFilePath "$xml")
    mkdir -p "$folder" &&
      printf '<deployment version="%s" />\n' "$version" > "$folder/$(element ExeFileName "$xml").application" ||
      { echo "Error: the publish folder cannot be written." >> "$log"; exit 3; }
  fi
  echo "Publishing finished." >> "$log"
  ;;
fail)
  printf 'Publishing started.\nE\n\nError: the publication could not be uploaded.\n' > "$log"
  exit 4
  ;;
flood)
  seq 1 100000 | sed 's/^/Error: item /' > "$log"
  exit 5
  ;;
slow)
  echo "Waiting for the server." > "$log"
  exec sleep 3600
  ;;
*)
  exit 9
  ;;
esac
