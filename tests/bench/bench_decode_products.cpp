// Decoding a 1,000-product page (variants, units, images) into models, beside parsing the same
// text into JSON alone. Prints the medians and the peak resident memory. Not a test.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/pagination/pagination.h"
#include "shared/models/json.h"
#include "shared/models/product_models.h"

using namespace tavoro;

namespace {

// Only id 1 is the default unit, so of the two units a variant uses, "Piece" is the default and
// "Box" is not.
Json unit(int id, const char* name, const char* abbreviation) {
  return Json{{"id", id}, {"name", name}, {"abbreviation", abbreviation}, {"is_default", id == 1}};
}

// Ids stay unique because v runs from 1 to 3: product 12, variant 3 gets id 123, sku "P12-V3" and
// barcode "4801000123". Prices come as a fraction, a string and an integer, so the decoder meets
// all three forms.
Json variant(int p, int v) {
  const std::string code = "P" + std::to_string(p) + "-V" + std::to_string(v);
  return Json{{"id", p * 10 + v}, {"product_id", p}, {"name", "Size " + std::to_string(v)},
              {"sku", code}, {"barcode", "480" + std::to_string(1000000 + p * 10 + v)},
              {"price", 99.5 + v}, {"wholesale_price", "90.00"}, {"cost_price", 70},
              {"total_quantity", 120}, {"status", "Active"},
              {"base_unit", unit(1, "Piece", "pc")},
              {"variant_units", Json::array({Json{{"id", v}, {"unit", unit(2, "Box", "box")},
                                                  {"conversion", Json{{"quantity", 12}}},
                                                  {"price", 1100}}})},
              {"images", Json::array({Json{{"id", v}, {"url", "/uploads/v" + code + ".jpg"}}})}};
}

// Built once and returned as text, so both timings start from the same bytes. The price bounds
// match the variants: 99.5 + 1 is 100.5 and 99.5 + 3 is 102.5.
std::string fixture() {
  Json items = Json::array();
  for (int p = 1; p <= 1000; ++p) {
    Json variants = Json::array({variant(p, 1), variant(p, 2), variant(p, 3)});
    items.push_back(Json{{"id", p}, {"name", "Product " + std::to_string(p)},
                         {"description", "A product used to measure decoding."},
                         {"status", "Active"}, {"min_price", 100.5}, {"max_price", 102.5},
                         {"category", Json{{"id", 3}, {"name", "Groceries"}}},
                         {"brand", Json{{"id", 4}, {"name", "Acme"}}},
                         {"images", Json::array({Json{{"id", p}, {"url", "/uploads/p.jpg"},
                                                      {"is_thumbnail", true}}})},
                         {"variants", variants}});
  }
  // The totals have to agree with the loop above: 1,000 items on a single page.
  Json page{{"data", items}, {"total", 1000}, {"page", 1}, {"last_page", 1}, {"limit", 1000},
            {"has_next_page", false}, {"has_previous_page", false}};
  return page.dump();
}

// Sorts its own copy. The list must not be empty; with an even count the upper of the two middle
// values is returned.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string text = fixture();
  // Text that is not a number reads as 0 and is raised to 1, so the medians always have a sample.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::vector<double> parseMs, decodeMs;
  std::size_t decoded = 0;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    const Json parsed = Json::parse(text);
    parseMs.push_back(t.nsecsElapsed() / 1e6);
    t.restart();
    // The text is parsed again inside this timing, so the printed ratio is parse plus decode over
    // parse. Both documents are freed after the clock is read.
    const Json again = Json::parse(text);
    const auto page = PaginationResponse<Product>::fromJson(again, &Product::fromJson);
    decodeMs.push_back(t.nsecsElapsed() / 1e6);
    decoded = page.data ? std::size_t(page.data->size()) : 0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double parse = median(parseMs), decode = median(decodeMs);
  std::printf("page of %zu products, %.1f KiB of JSON, %d runs (medians)\n", decoded,
              text.size() / 1024.0, runs);
  std::printf("parse into JSON        %8.2f ms\n", parse);
  std::printf("parse + decode models  %8.2f ms  (%.2fx the parse; target 3x)\n", decode, decode / parse);
  // Linux reports ru_maxrss in KiB. The peak covers the whole process, including the fixture and
  // the two documents alive together.
  std::printf("peak RSS               %8.1f MiB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
