// The tabs a variant page can show; each route shows some of them.
#pragma once

#include <QHashFunctions>

namespace tavoro {

enum class VariantPageTab { details, prices, stocks, serialNumbers, movements, units, ingredients };
inline size_t qHash(VariantPageTab tab, size_t seed = 0) noexcept { return ::qHash(int(tab), seed); }

}  // namespace tavoro
