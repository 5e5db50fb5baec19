/*
 * Runs HTTP transfers on one worker thread through a libcurl multi handle. fetch checks the
 * request and queues it under the mutex; the worker loop takes the batch, starts an easy handle
 * for each request and turns finished ones into an HttpResult. Refusals and results alike go
 * through deliver, which posts a closure to the main queue instead of calling back directly. The
 * threads share the incoming list and the stop flag under the mutex, and curl_multi_wakeup ends
 * the worker's sleep when either changes.
 */
#include "engine/io/curl_http_client.h"

#include "engine/core/log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Longest the worker sleeps without being woken; curl usually asks for less.
constexpr int MAX_POLL_MS = 1000;
constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr double MAX_TIMEOUT_SECONDS = 24.0 * 60.0 * 60.0;

// curl_global_init runs once per process; call_once makes concurrent callers wait for it, and the
// kept result gives later ones the same answer without logging again.
CURLcode initialiseCurl() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] {
        result = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (result != CURLE_OK) {
            logError(std::string("HTTP is unavailable: ") + curl_easy_strerror(result));
        }
    });
    return result;
}

bool hasAllowedScheme(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

struct Request {
    std::string url;
    HttpRequestOptions options;
    HttpClient::Done done;
};

// Lives in active_ from start to finish. curl holds pointers to it and to errorText, so it must
// keep its address; std::map nodes do not move when others come or go.
struct Transfer {
    CURL* easy = nullptr;
    Request request;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// curl treats a return value other than the byte count as a write error and ends the transfer. The
// subtraction cannot wrap because body never exceeds maxBytes: with a limit of 10 and 8 bytes
// held, 2 more fit and 3 set tooLarge.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (bytes > transfer->request.options.maxBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Gives at least 1, since curl takes 0 to mean no limit or its own default: 0.0004 s would round
// to 0 and becomes 1. The upper cap of 86,400,000 ms also fits a 32-bit long.
long toMilliseconds(double seconds) {
    return std::max(1L, std::lround(std::min(seconds, MAX_TIMEOUT_SECONDS) * 1000.0));
}

} // namespace

class CurlHttpClient::Worker {
  public:
    explicit Worker(MainQueue& queue)
        : queue_(queue), alive_(std::make_shared<std::atomic<bool>>(true)) {
        if (initialiseCurl() == CURLE_OK) {
            multi_ = curl_multi_init();
        }
    }

    // Order matters: clear alive_ so posted answers stay silent, set stopping_, wake the poll,
    // join, and only then touch active_. Easy handles leave the multi handle before it is cleaned
    // up. Requests still in incoming_ are dropped without an answer.
    ~Worker() {
        alive_->store(false);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        if (multi_) {
            curl_multi_wakeup(multi_);
        }
        if (thread_.joinable()) {
            thread_.join();
        }
        for (auto& [easy, transfer] : active_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        if (multi_) {
            curl_multi_cleanup(multi_);
        }
    }

    void submit(Request request) {
        if (!multi_) {
            fail(std::move(request.done), "HTTP is unavailable");
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error& e) {
                fail(std::move(request.done),
                     std::string("cannot start the HTTP worker: ") + e.what());
                return;
            }
        }
        incoming_.push_back(std::move(request));
        curl_multi_wakeup(multi_);
    }

    void fail(HttpClient::Done done, std::string error) {
        HttpResult result;
        result.error = std::move(error);
        deliver(std::move(done), std::move(result));
    }

  private:
    void deliver(HttpClient::Done done, HttpResult result) {
        // The closure holds its own share of the flag and no pointer to the worker, so it can run
        // after the worker is gone.
        queue_.post([alive = alive_, done = std::move(done), result = std::move(result)] {
            if (alive->load()) {
                done(result);
            }
        });
    }

    // One round takes new requests, advances the transfers, collects finished ones and then
    // sleeps. A wakeup sent before curl_multi_poll begins makes that poll return at once, so a
    // request queued in between does not wait out the sleep.
    void run() {
        for (;;) {
            std::vector<Request> batch;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) {
                    return;
                }
                batch.swap(incoming_);
            }
            for (Request& request : batch) {
                start(std::move(request));
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    // finish removes the handle, which invalidates message, so its fields are
                    // passed by value.
                    finish(message->easy_handle, message->data.result);
                }
            }
            long wait = -1;
            curl_multi_timeout(multi_, &wait);
            if (wait < 0 || wait > MAX_POLL_MS) {
                wait = MAX_POLL_MS;
            }
            curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait), nullptr);
        }
    }

    void start(Request request) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            fail(std::move(request.done), "cannot create an HTTP transfer");
            return;
        }
        Transfer& transfer = active_[easy];
        transfer.easy = easy;
        transfer.request = std::move(request);
        const HttpRequestOptions& options = transfer.request.options;
        long total = toMilliseconds(options.timeoutSeconds);

        curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
        // hasAllowedScheme sees only the first address; these two options make curl hold redirects
        // to the same schemes.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, total);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         std::min(total, toMilliseconds(CONNECT_TIMEOUT_SECONDS)));
        constexpr auto LARGEST = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
        // Stops early when the server announces too large a size; collect counts the bytes that
        // really arrive. A maxBytes of 0 turns this check off in curl, yet collect still refuses
        // the first byte.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min(options.maxBytes, LARGEST)));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "skyhop");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);

        CURLMcode added = curl_multi_add_handle(multi_, easy);
        if (added != CURLM_OK) {
            // Erasing the entry destroys the request, so the callback is taken out first.
            Request failed = std::move(transfer.request);
            active_.erase(easy);
            curl_easy_cleanup(easy);
            fail(std::move(failed.done), curl_multi_strerror(added));
        }
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = active_.find(easy);
        if (it == active_.end()) {
            return;
        }
        Transfer& transfer = it->second;
        HttpResult result;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
        // Tested first because collect's refusal reaches here as a plain write error.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "response larger than " +
                           std::to_string(transfer.request.options.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            result.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
        } else if (status < 200 || status > 299) {
            result.error = "HTTP status " + std::to_string(status);
        } else {
            result.ok = true;
        }
        result.body = std::move(transfer.body);
        HttpClient::Done done = std::move(transfer.request.done);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        active_.erase(it);
        deliver(std::move(done), std::move(result));
    }

    MainQueue& queue_;
    std::shared_ptr<std::atomic<bool>> alive_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<Request> incoming_;
    std::thread thread_;
    // Touched by the worker thread only, and by the destructor after the join.
    std::map<CURL*, Transfer> active_;
};

CurlHttpClient::CurlHttpClient(MainQueue& queue) : worker_(std::make_unique<Worker>(queue)) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::fetch(const std::string& url, const HttpRequestOptions& options, Done done) {
    if (!done) {
        // Calling an empty std::function throws, so a missing callback becomes one that does
        // nothing.
        done = [](const HttpResult&) {};
    }
    if (!hasAllowedScheme(url)) {
        worker_->fail(std::move(done), "only http and https addresses can be fetched");
        return;
    }
    // isfinite also turns away NaN, for which the comparison with 0 would be false.
    if (!std::isfinite(options.timeoutSeconds) || options.timeoutSeconds <= 0.0) {
        worker_->fail(std::move(done), "the timeout must be a positive number of seconds");
        return;
    }
    worker_->submit(Request{url, options, std::move(done)});
}

} // namespace engine
