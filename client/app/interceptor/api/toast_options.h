#pragma once

namespace tavoro {

// Whether a call toasts its error and its success message.
struct ToastOptions {
  bool showErrorToast = true;
  bool showSuccessToast = true;
};

}  // namespace tavoro
