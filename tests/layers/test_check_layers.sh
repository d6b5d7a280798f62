#!/usr/bin/env bash
# Runs scripts/check-layers on the tree, then on copies with one planted fault each: an include
# that points up, a file outside every tier, a feature include the build does not declare (also
# one that only a linked feature links), a header a feature does not make public (also a shared
# base's private one), a public header that shows a feature linked only privately, a feature
# linked publicly that no public header shows, a test that includes a feature its program does
# not link, a screen file outside every feature, a view that names an API, and a cycle.
set -euo pipefail
top=$1
check=$top/scripts/check-layers

"$check" --root "$top"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/docs"
cp "$top/docs/layers.md" "$copy/docs/"
cp -r "$top/client" "$copy/client"
cp -r "$top/tests" "$copy/tests"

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

# Checkout links counter, which links zelka: what counter links privately is not checkout's.
checkout=$(ls "$copy"/client/screens/counter/checkout/*.cpp | head -1)
sed -i '1a #include "screens/admin/zelka/zelka_side_panel.h"' "$checkout"
expect_fault "an include of a feature linked only through another" \
  "checkout includes zelka (screens/admin/zelka/zelka_side_panel.h), which its CMakeLists.txt does not link"
sed -i '2d' "$checkout"

# Supplies links inventory, but the inventory controller is inventory's own.
supplies=$(ls "$copy"/client/screens/admin/supplies/*.cpp | head -1)
sed -i '1a #include "screens/admin/inventory/inventory_controller.h"' "$supplies"
expect_fault "a header that is not public" \
  'screens/admin/inventory/inventory_controller.h is not a public header of inventory'
sed -i '2d' "$supplies"

# The return list page shows the returns' common records to its users: a private link hides them.
list_cmake=$copy/client/screens/admin/returns_common/list/CMakeLists.txt
sed -i 's/returns_list PUBLIC_DEPENDS returns_common admin_common/returns_list DEPENDS admin_common PUBLIC_DEPENDS returns_common/' "$list_cmake"
expect_fault "a public header that shows a private dependency" \
  "returns_list's users see admin_common"
sed -i 's/returns_list DEPENDS admin_common PUBLIC_DEPENDS returns_common/returns_list PUBLIC_DEPENDS returns_common admin_common/' "$list_cmake"

# Expenses' headers show nothing of admin_common: a public link would leak it to its users.
expenses_cmake=$copy/client/screens/admin/expenses/CMakeLists.txt
sed -i 's/tavoro_feature(expenses DEPENDS admin_common/tavoro_feature(expenses PUBLIC_DEPENDS admin_common/' "$expenses_cmake"
expect_fault "a public dependency no public header shows" \
  "expenses links admin_common publicly, but its public headers do not show it"
sed -i 's/tavoro_feature(expenses PUBLIC_DEPENDS admin_common/tavoro_feature(expenses DEPENDS admin_common/' "$expenses_cmake"

# The expenses tests' program links expenses, not inventory.
expenses_test=$copy/tests/expenses/tst_expenses_screen.cpp
sed -i '1a #include "screens/admin/inventory/inventory_util.h"' "$expenses_test"
expect_fault "a test that includes a feature its program does not link" \
  'tests/expenses/tst_expenses_screen.cpp:2: the expenses tests include inventory (screens/admin/inventory/inventory_util.h), which their program does not link'
sed -i '2d' "$expenses_test"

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
