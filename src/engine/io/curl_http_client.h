#pragma once

#include "engine/core/main_queue.h"
#include "engine/io/http_client.h"

#include <memory>

namespace engine {

// HttpClient over libcurl. One worker thread, started by the first fetch, runs every transfer;
// each answer is posted to the queue given here, which must outlive the client. Only http and
// https are allowed, redirects included. Destroying the client stops the transfers still
// running and joins the worker; no answer is delivered afterwards, even one already posted.
class CurlHttpClient : public HttpClient {
  public:
    static constexpr long MAX_REDIRECTS = 5;
    static constexpr double CONNECT_TIMEOUT_SECONDS = 10.0;

    explicit CurlHttpClient(MainQueue& queue);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void fetch(const std::string& url, const HttpRequestOptions& options, Done done) override;

  private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace engine
