#!/usr/bin/env bash
# docs/layers.md draws the targets as their CMake files link them; on a copy whose expenses
# feature links one more feature, the same drawing no longer passes, and a redrawn one shows the
# new link.
set -euo pipefail
top=$1
draw=$top/scripts/layers-drawing

"$draw" --root "$top" --check

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/docs"
cp "$top/docs/layers.md" "$copy/docs/"
cp -r "$top/client" "$copy/client"

sed -i 's/tavoro_feature(expenses DEPENDS admin_common/tavoro_feature(expenses DEPENDS admin_common memberships/' \
  "$copy/client/screens/admin/expenses/CMakeLists.txt"
if "$draw" --root "$copy" --check >/dev/null 2>&1; then
  echo "FAIL: a drawing without the new link passed"
  exit 1
fi
"$draw" --root "$copy" --write
"$draw" --root "$copy" --check
grep -qE '^    expenses +screens/admin/expenses +-> admin_common, memberships$' "$copy/docs/layers.md" \
  || { echo "FAIL: the redrawn drawing lacks expenses' new link"; exit 1; }
echo "PASS"
