#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct HttpRequestOptions {
    // The whole transfer, connection included.
    double timeoutSeconds = 10.0;
    // A longer body is a failure, not a truncated success.
    std::size_t maxBytes = 1024 * 1024;
};

struct HttpResult {
    // True only for a complete body with a 2xx status.
    bool ok = false;
    // The last HTTP status received, 0 when none arrived.
    int status = 0;
    std::string body;
    // One line saying why when not ok.
    std::string error;
};

// Fetches a text document by GET, away from the main thread. The answer, success or not, comes
// back through the main loop's queue, so game code only ever sees it on the main thread.
class HttpClient {
  public:
    using Done = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;
    virtual void fetch(const std::string& url, const HttpRequestOptions& options, Done done) = 0;
};

} // namespace engine
