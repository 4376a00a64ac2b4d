#pragma once
#include "net/NetError.h"
#include "net/Transport.h"
#include <QByteArray>
#include <curl/curl.h>

// What the protocol clients share over libcurl: one easy handle with our safety settings, run on
// the calling thread while the event loop keeps turning.
namespace net::detail {

class CurlHandle {
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return curl_; }
    // Time-outs, certificate checks, TLS 1.2 or later, proxy, the allowed protocols.
    void applyCommon(const TransportOptions& options, const char* protocols);
    // Collects the answer body (bounded by maxResponseBytes).
    void collectBody(QByteArray* into, qint64 limit);
    // Runs the transfer; throws NetError for every failure.
    void perform(const TransportOptions& options);

private:
    static size_t writeBody(char* data, size_t size, size_t count, void* self);
    static int progress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

    CURL* curl_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
    QByteArray* body_ = nullptr;
    qint64 limit_ = 0;
    bool overLimit_ = false;
    bool cancelled_ = false;
    const TransportOptions* options_ = nullptr;
};

// The kind of failure for a libcurl result.
ErrorKind kindOf(CURLcode code);

// Makes a header or command value safe: a line break would let a value inject its own lines.
void refuseLineBreaks(const QString& value, const char* what);

} // namespace net::detail
