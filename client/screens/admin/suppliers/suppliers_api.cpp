#include "screens/admin/suppliers/suppliers_api.h"

#include "app/interceptor/api/api_response.h"

namespace tavoro {

// Stand-ins until the REST client lands: every call fails or answers nothing.
namespace {
const QString kNotReady = QStringLiteral("Suppliers are not available yet");
}

QCoro::Task<PaginationResponse<SupplierListItem>> SuppliersApi::search(QPointer<QObject>, Json) {
  throw ApiException(kNotReady);
  co_return {};
}
QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::getById(QPointer<QObject>, QString) { co_return std::nullopt; }
QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::create(QPointer<QObject>, QString, QString, QString,
                                                                QString) {
  co_return std::nullopt;
}
QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::update(QPointer<QObject>, QString, QString,
                                                                std::optional<QString>, std::optional<QString>,
                                                                std::optional<QString>) {
  co_return std::nullopt;
}
QCoro::Task<bool> SuppliersApi::remove(QPointer<QObject>, QString) { co_return false; }
QCoro::Task<PaginationResponse<SupplierGoodsReceipt>> SuppliersApi::searchGoodsReceipts(QPointer<QObject>, Json) {
  throw ApiException(kNotReady);
  co_return {};
}

}  // namespace tavoro
