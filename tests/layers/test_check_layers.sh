#!/usr/bin/env bash
# Runs scripts/check-layers on the tree, then on copies with one planted fault each: an include
# that points up, a file outside every tier, a feature include the build does not declare, a
# header a feature does not make public (also a shared base's private one), a screen file outside
# every feature, a view that names an API, and a cycle.
set -euo pipefail
top=$1
check=$top/scripts/check-layers

"$check" --root "$top"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/docs"
cp "$top/docs/layers.md" "$copy/docs/"
cp -r "$top/client" "$copy/client"

# Fails when the check passes, or when its report lacks the expected line; then undoes the plant.
expect_fault() {
  local what=$1 line=$2
  local output
  if output=$("$check" --root "$copy"); then
    echo "FAIL: $what passed"
    exit 1
  fi
  grep -qF -- "$line" <<<"$output" || { echo "FAIL: $what: the report lacks '$line':"; echo "$output"; exit 1; }
  echo "found $what"
}

# A kit widget that reaches up into the router.
widget=$copy/client/widgets/shared/status_pill.cpp
sed -i '1a #include "app/router/app_router.h"' "$widget"
expect_fault "an upward include" \
  'widgets/shared/status_pill.cpp:2: widgets includes router (app/router/app_router.h)'
sed -i '2d' "$widget"

mkdir -p "$copy/client/stray" && echo '#pragma once' > "$copy/client/stray/loose.h"
expect_fault "a file in no tier" 'stray/loose.h: in no tier'
rm -r "$copy/client/stray"

# Expenses does not link inventory.
expenses=$copy/client/screens/admin/expenses/expenses_screen.cpp
sed -i '1a #include "screens/admin/inventory/inventory_util.h"' "$expenses"
expect_fault "an undeclared feature include" \
  'screens/admin/expenses/expenses_screen.cpp:2: expenses includes inventory (screens/admin/inventory/inventory_util.h), which its CMakeLists.txt does not link'
sed -i '2d' "$expenses"

# Supplies links inventory, but the inventory controller is inventory's own.
supplies=$(ls "$copy"/client/screens/admin/supplies/*.cpp | head -1)
sed -i '1a #include "screens/admin/inventory/inventory_controller.h"' "$supplies"
expect_fault "a header that is not public" \
  'screens/admin/inventory/inventory_controller.h is not a public header of inventory'
sed -i '2d' "$supplies"

# The restock links the document scan, whose upload result is the scan's own.
restock=$copy/client/screens/admin/inventory/restock/scan_document/scan_document_screen.cpp
sed -i '1a #include "screens/admin/document_scan/scan_request_result.h"' "$restock"
expect_fault "a private header of the document scan" \
  'screens/admin/document_scan/scan_request_result.h is not a public header of document_scan'
sed -i '2d' "$restock"

mkdir -p "$copy/client/screens/stray" && echo '#pragma once' > "$copy/client/screens/stray/loose.h"
expect_fault "a screen file in no feature" 'screens/stray/loose.h: in no feature folder'
rm -r "$copy/client/screens/stray"

# A view that sends its own request.
view=$copy/client/screens/admin/expenses/expenses_screen.cpp
echo 'static auto kPlanted = &ExpensesApi::searchExpenses;' >> "$view"
expect_fault "a view that names an API" \
  "screens/admin/expenses/expenses_screen.cpp:$(wc -l < "$view"): a view names an API (ExpensesApi::); its controller calls it"
sed -i '$d' "$view"

# Products would link supplies, which links products.
sed -i 's/tavoro_feature(products DEPENDS admin_common/tavoro_feature(products DEPENDS admin_common supplies/' \
  "$copy/client/screens/admin/products/CMakeLists.txt"
expect_fault "a cycle" 'features depend on each other in a cycle: products -> supplies -> products'

echo "PASS"
