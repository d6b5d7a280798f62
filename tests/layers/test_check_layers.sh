#!/usr/bin/env bash
# Runs scripts/check-layers on the tree, then on a copy with one include that points up.
set -euo pipefail
top=$1
check=$top/scripts/check-layers

"$check" --root "$top"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/docs"
cp "$top/docs/layers.md" "$copy/docs/"
cp -r "$top/client" "$copy/client"
# A kit widget that reaches up into the router.
target=$copy/client/widgets/shared/status_pill.cpp
sed -i '1a #include "app/router/app_router.h"' "$target"

if output=$("$check" --root "$copy"); then
  echo "FAIL: the planted include was not found"
  exit 1
fi
echo "$output"
grep -q 'widgets/shared/status_pill.cpp:2: widgets includes top (app/router/app_router.h)' <<<"$output" \
  || { echo "FAIL: the report does not name the planted include"; exit 1; }

# A file outside every tier is reported too.
mkdir -p "$copy/client/stray" && echo '#pragma once' > "$copy/client/stray/loose.h"
sed -i '2d' "$target"
if output=$("$check" --root "$copy"); then
  echo "FAIL: a file in no tier passed"
  exit 1
fi
grep -q 'stray/loose.h: in no tier' <<<"$output" || { echo "FAIL: $output"; exit 1; }
echo "PASS"
