// A page of 1,000 inventory variants from the reply bytes to the rows the stock list keeps: parse,
// decode, and the client-side availability match of a chosen "Low Stock" filter; beside the bare
// parse of the same bytes in the same run. Prints the medians. Not a test.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/pagination/pagination.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/models/json.h"
#include "shared/models/variant_models.h"

using namespace tavoro;

namespace {

// Only id 1 is the default unit, so Piece is and Box is not.
Json benchUnit(int id, const char* name, const char* abbreviation) {
  return Json{{"id", id}, {"name", name}, {"abbreviation", abbreviation}, {"is_default", id == 1}};
}

// Availability in the spellings servers send, so the match does its normalising work.
const char* benchAvailability(int i) {
  // Three of the six entries spell low stock differently, and the last stands for a variant with
  // no availability at all.
  static const char* spellings[] = {"IN_STOCK", "Low Stock", "low-stock", "OUT_OF_STOCK", "LOWSTOCK", nullptr};
  return spellings[i % 6];
}

// Prices and quantities come partly as strings and partly as numbers, so decoding has to handle
// both. Three neighbouring variants share a product: 3, 4 and 5 all get product 1001.
Json benchVariant(int i) {
  const std::string code = "V" + std::to_string(i);
  // The status reads "Low Stock" exactly where i % 6 is 5, the variants that get no availability
  // below, such as 5 and 11.
  Json variant{{"id", i}, {"product_id", 1000 + i / 3}, {"name", "Size " + std::to_string(i % 5)},
               {"sku", code}, {"bar_code", "480" + std::to_string(1000000 + i)},
               {"price", "99.50"}, {"wholesale_price", 90}, {"cost_price", "70.25"},
               {"min_cost_price", 68}, {"max_cost_price", 72}, {"last_cost_price", 71},
               {"total_quantity", "120"}, {"status", i % 6 == 5 ? "Low Stock" : "Active"},
               {"base_unit_id", 1}, {"base_unit", benchUnit(1, "Piece", "pc")},
               {"variant_units", Json::array({Json{{"id", i}, {"product_variant_id", i}, {"unit_conversion_id", 7},
                                                   {"unit_conversion", Json{{"id", 7}, {"unit_id", 2}, {"conversion_unit_id", 1},
                                                                            {"conversion_quantity", "12"},
                                                                            {"unit", benchUnit(2, "Box", "box")},
                                                                            {"conversion_unit", benchUnit(1, "Piece", "pc")}}}}})},
               {"product", Json{{"id", 1000 + i / 3}, {"name", "Product " + std::to_string(i / 3)},
                                {"brand", Json{{"id", 4}, {"name", "Acme"}}},
                                {"category", Json{{"id", 3}, {"name", "Groceries"}}},
                                {"thumbnail_url", "/uploads/p.jpg"}}},
               {"images", Json::array({Json{{"id", i}, {"url", "/uploads/" + code + ".jpg"}, {"is_thumbnail", true}}})},
               {"created_at", "2026-03-01T08:00:00Z"}, {"updated_at", "2026-03-02T08:00:00Z"}};
  // For a null spelling the key is left out altogether, not sent as null.
  if (const char* availability = benchAvailability(i)) variant["availability"] = availability;
  return variant;
}

std::string benchReply() {
  Json items = Json::array();
  // Over ids 1 to 1000 the three low stock spellings fall on 167 variants each, 501 in all, and
  // 166 variants carry no availability.
  for (int i = 1; i <= 1000; ++i) items.push_back(benchVariant(i));
  Json page{{"data", items}, {"total", 1000}, {"page", 1}, {"last_page", 1}, {"limit", 1000},
            {"has_next_page", false}, {"has_previous_page", false}};
  return page.dump();
}

// Takes a copy because it sorts. With an even count it returns the upper of the two middle values:
// 4, 1, 3, 2 gives 3. The list must not be empty.
double benchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string text = benchReply();
  // At least one run, so the medians always have a value: atoi turns text that is no number into
  // 0, which is raised to 1.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::optional<QString> selected = QStringLiteral("LOW_STOCK");
  std::vector<double> parseMs, pageMs;
  std::size_t kept = 0;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    const Json parsed = Json::parse(text);
    parseMs.push_back(timer.nsecsElapsed() / 1e6);

    timer.restart();
    // Parsed afresh so that the second time covers the whole way from the bytes and can be divided
    // by the bare parse.
    const Json again = Json::parse(text);
    const auto page = PaginationResponse<Variant>::fromJson(again, &Variant::fromJson);
    QList<Variant> rows;
    // A reply without data counts as an empty page and keeps no rows.
    for (const Variant& variant : page.data.value_or(QList<Variant>())) {
      if (inventoryMatchesAvailability(variant, selected)) rows.append(variant);
    }
    // Read before the parsed tree and the rows are freed at the end of the pass, so their release
    // is not counted.
    pageMs.push_back(timer.nsecsElapsed() / 1e6);
    // Every run filters the same bytes, so the last count stands for all of them.
    kept = std::size_t(rows.size());
  }
  const double parse = benchMedian(parseMs), page = benchMedian(pageMs);
  std::printf("page of 1000 variants, %.1f KiB of JSON, %zu kept by \"Low Stock\", %d runs (medians)\n",
              text.size() / 1024.0, kept, runs);
  std::printf("parse into JSON                 %8.2f ms\n", parse);
  // A 10 ms parse and a 25 ms page print as 2.50x. The exit code is 0 whether or not the target is
  // met.
  std::printf("parse + decode + availability   %8.2f ms  (%.2fx the parse; target 3x)\n", page, page / parse);
  return 0;
}
