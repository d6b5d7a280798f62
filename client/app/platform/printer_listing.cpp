/*
 * Hands out the printer listing that was set, or a fallback that can list nothing.
 */
#include "app/platform/printer_listing.h"

#include <stdexcept>

namespace tavoro {

namespace {

// Until a printing client is set: no listing and no picker.
class UnavailablePrinterListing : public PrinterListing {
 public:
  bool canListPrinters() const override { return false; }
  QCoro::Task<QList<ListedPrinter>> listPrinters() override {
    throw std::runtime_error("Printer listing is not available on this platform build");
    // Not reached, but it makes this function a coroutine: the error is then stored in the task
    // and rethrown to whoever awaits it.
    co_return QList<ListedPrinter>();
  }
  // The same answer as a dismissed picker, so callers need no extra case.
  QCoro::Task<std::optional<ListedPrinter>> pickPrinter(QRect) override { co_return std::nullopt; }
};

PrinterListing* gPrinterListing = nullptr;

}  // namespace

PrinterListing::~PrinterListing() = default;

PrinterListing& PrinterListing::current() {
  static UnavailablePrinterListing unavailable;
  return gPrinterListing ? *gPrinterListing : unavailable;
}

void PrinterListing::setCurrent(PrinterListing* listing) { gPrinterListing = listing; }

}  // namespace tavoro
