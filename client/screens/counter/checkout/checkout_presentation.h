// Where a checkout screen is shown: as a page of its own (the route "/pos/checkout") or inside the
// counter's right sidebar. The route always builds the page; only the desktop checkout is also
// shown in the sidebar.
#pragma once

namespace tavoro {

enum class CheckoutPresentation { screen, sidebar };

}  // namespace tavoro
