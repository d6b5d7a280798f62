// Requests that the network layer cannot send twice.
//
// Qt's HTTP layer sends a request again by itself, once, when the connection closes after the
// request went out and before the first byte of its answer came back: a reset or an orderly
// close, on a kept-alive connection or a fresh one alike. For that it rewinds the request's body.
// A body sent through `sendOnce` cannot be rewound, so the layer gives up instead
// (`QNetworkReply::ContentReSendError`) and the call ends as the transport failure it is. A call
// that creates, pays or changes stock thus reaches the server at most once.
#pragma once

#include <QByteArray>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace tavoro {

// Sends `verb` with `body`; an empty body goes out as "Content-Length: 0". The reply owns the
// body's device.
QNetworkReply* sendOnce(QNetworkAccessManager& manager, QNetworkRequest request,
                        const QByteArray& verb, const QByteArray& body);

}  // namespace tavoro
