#pragma once

namespace tavoro {

// How an `ApiRequest` is sent.
enum class MethodType { get, post, put, patch, del, uploadBytes, download };

}  // namespace tavoro
