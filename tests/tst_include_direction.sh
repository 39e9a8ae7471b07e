#!/usr/bin/env bash
# Each product folder includes only its own headers and those of the folders below it, and every
# include of a project header names its folder. Usage: tst_include_direction.sh SOURCE_DIR
set -euo pipefail
cd "$1"

declare -A below=(
    [common]=""
    [files]="common"
    [encoding]="common files"
    [batch]="common files encoding"
    [ui]="common files encoding batch"
    [desktop]="common files encoding batch"
    [app]="common files encoding batch ui desktop"
    [convert]="common files encoding batch"
)
failures=0
for folder in "${!below[@]}"; do
    allowed=" $folder ${below[$folder]} "
    while IFS=: read -r file line text; do
        included=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"$text")
        if [[ $included != */* ]]; then
            echo "$file:$line: names no folder: $included"
            failures=$((failures + 1))
            continue
        fi
        if [[ $allowed != *" ${included%%/*} "* ]]; then
            echo "$file:$line: $folder/ may not include $included"
            failures=$((failures + 1))
        fi
    done < <(grep -nE '^\s*#\s*include "' -r "$folder" --include='*.h' --include='*.cpp' \
        --include='*.mm' | sed -E 's/^([^:]*):([0-9]*):/\1:\2:/')
    # The library links nothing above it either.
    for linked in $(grep -oE 'quillmoth_[a-z]+' "$folder/CMakeLists.txt" | sort -u); do
        name=${linked#quillmoth_}
        if [[ $allowed != *" $name "* ]]; then
            echo "$folder/CMakeLists.txt: $folder/ may not link $linked"
            failures=$((failures + 1))
        fi
    done
done
if ((failures)); then
    echo "$failures include or link lines go the wrong way"
    exit 1
fi
echo "every include and link goes down"
