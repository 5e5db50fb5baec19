/*
 * Runs CurlHttpClient against a small local HTTP server and checks that every answer, good or bad,
 * reaches the callback only through MainQueue. A test starts a fetch, waits until an answer is
 * pending in the queue, and drains the queue on its own thread, where the callback stores the
 * result. The failure table covers limits, timeouts, redirects and protocols with that same path.
 * The last two tests destroy the client before the drain and expect no callback at all.
 */
#include "engine/core/main_queue.h"
#include "engine/io/curl_http_client.h"
#include "test_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

using engine::CurlHttpClient;
using engine::HttpRequestOptions;
using engine::HttpResult;
using engine::MainQueue;

namespace {

// 65536 bytes, far above the limit of 1000 that the size cases set.
const std::string BIG_BODY(64 * 1024, 'z');

// Chooses the answer by path. One test asks for "/config.xml?t=1234" and expects the config, so
// the path must arrive here without its query.
std::string respond(const std::string& path) {
    if (path == "/config.xml") {
        return TestHttpServer::answer(200, "<ads/>");
    }
    // Nothing is sent back for this path, so a fetch of it lasts until it times out or the client
    // goes away.
    if (path == "/silent") {
        return {};
    }
    if (path == "/big") {
        return TestHttpServer::answer(200, BIG_BODY);
    }
    // Without an announced length the client can't refuse the body by its header and has to count
    // the bytes as they arrive.
    if (path == "/big-unannounced") {
        return TestHttpServer::answerWithoutLength(BIG_BODY);
    }
    if (path == "/moved") {
        return TestHttpServer::answer(302, "", "Location: /config.xml\r\n");
    }
    // An http address that leads to a local file: the protocol check has to hold for redirect
    // targets too, not just for the first address.
    if (path == "/to-file") {
        return TestHttpServer::answer(302, "", "Location: file:///etc/hostname\r\n");
    }
    if (path == "/loop") {
        return TestHttpServer::answer(302, "", "Location: /loop\r\n");
    }
    return TestHttpServer::answer(404, "no such file");
}

class CurlHttpClientTest : public ::testing::Test {
  protected:
    // The order of these members matters. They are destroyed from the bottom up, so the client
    // goes first and neither the server nor the queue it posts to disappears while it still
    // exists.
    MainQueue queue;
    TestHttpServer server{respond};
    // Held by pointer so that a test can destroy the client early with reset().
    std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>(queue);
    std::optional<HttpResult> result;
    int calls = 0;
    // Compared with the test's own thread to prove that the callback ran inside drain.
    std::thread::id calledOn;

    void fetch(const std::string& url, HttpRequestOptions options = {}) {
        // The callback captures the fixture, and each call overwrites `result`; `calls` reveals a
        // callback that comes twice.
        client->fetch(url, options, [this](const HttpResult& r) {
            ++calls;
            calledOn = std::this_thread::get_id();
            result = r;
        });
    }

    // Waits for the answer to be posted, checks nothing ran before the drain, then drains.
    void drainAnswer() {
        // Waits up to 5000 times 2 ms, about ten seconds, but leaves as soon as an answer is
        // pending.
        for (int i = 0; i < 5000 && queue.pending() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper, not the test that called it. Callers that read
        // `result` can assert has_value() first.
        ASSERT_EQ(queue.pending(), 1u) << "no answer was posted";
        EXPECT_EQ(calls, 0) << "the callback ran outside the main loop";
        queue.drain();
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(calledOn, std::this_thread::get_id());
    }
};

TEST_F(CurlHttpClientTest, DeliversTheBodyOnlyInsideDrainOnTheDrainingThread) {
    fetch(server.url("/config.xml?t=1234"));
    drainAnswer();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "<ads/>");
}

TEST_F(CurlHttpClientTest, FollowsARedirectWithinHttp) {
    fetch(server.url("/moved"));
    drainAnswer();
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->body, "<ads/>");
}

TEST_F(CurlHttpClientTest, AnswersEveryFetchOfSeveralInFlight) {
    int answered = 0;
    for (int i = 0; i < 3; ++i) {
        // Uses its own callback and counter, because the fixture's helpers expect exactly one
        // answer.
        client->fetch(server.url("/config.xml"), {}, [&](const HttpResult& r) {
            EXPECT_TRUE(r.ok) << r.error;
            ++answered;
        });
    }
    for (int i = 0; i < 5000 && answered < 3; ++i) {
        // Drains on every round, since the three answers may be posted at different times.
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answered, 3);
}

struct FailingFetch {
    const char* name;
    // A function and not a finished address, because the server's port is known only once the
    // fixture exists. Lambdas without captures convert to this pointer.
    std::string (*url)(const TestHttpServer& server);
    HttpRequestOptions options;
    // The last HTTP status received, or 0 if there was none: a body over the limit still reports
    // 200, and a refused redirect 302.
    int status;
    // When false, the test demands that the server saw no request at all; true isn't checked
    // further.
    bool reachesServer;
    // Tells this failure from the others.
    const char* errorMentions;
    friend void PrintTo(const FailingFetch& fetch, std::ostream* out) { *out << fetch.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from the fixture.
class CurlHttpClientFailure : public CurlHttpClientTest,
                              public ::testing::WithParamInterface<FailingFetch> {};

TEST_P(CurlHttpClientFailure, IsReportedAsAFailureOnTheMainLoop) {
    const FailingFetch& c = GetParam();
    fetch(c.url(server), c.options);
    // Failures take the same route as successes: one posted answer, delivered by the drain.
    drainAnswer();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
    EXPECT_EQ(result->status, c.status);
    EXPECT_NE(result->error.find(c.errorMentions), std::string::npos) << result->error;
    if (!c.reachesServer) {
        EXPECT_EQ(server.requestsSeen(), 0);
    }
}

HttpRequestOptions limits(double timeoutSeconds, std::size_t maxBytes) {
    HttpRequestOptions options;
    options.timeoutSeconds = timeoutSeconds;
    options.maxBytes = maxBytes;
    return options;
}

// Only the silent server gets a short timeout, 0.2 seconds; the 5 seconds elsewhere leave room for
// the failure under test to come first. The limit of 1000 bytes is likewise used only by the two
// size cases.
INSTANTIATE_TEST_SUITE_P(
    Fetch, CurlHttpClientFailure,
    ::testing::Values(
        FailingFetch{"RefusedConnection",
                     [](const TestHttpServer&) {
                         return "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) +
                                "/config.xml";
                     },
                     limits(5, 1024), 0, false, "connect"},
        FailingFetch{"ServerThatNeverAnswers",
                     [](const TestHttpServer& s) { return s.url("/silent"); }, limits(0.2, 1024), 0,
                     true, "timed out"},
        FailingFetch{"BodyLargerThanTheLimit",
                     [](const TestHttpServer& s) { return s.url("/big"); }, limits(5, 1000), 200,
                     true, "larger than 1000 bytes"},
        FailingFetch{"UnannouncedBodyLargerThanTheLimit",
                     [](const TestHttpServer& s) { return s.url("/big-unannounced"); },
                     limits(5, 1000), 200, true, "larger than 1000 bytes"},
        FailingFetch{"NotFound", [](const TestHttpServer& s) { return s.url("/missing"); },
                     limits(5, 1024), 404, true, "404"},
        FailingFetch{"FileAddress",
                     [](const TestHttpServer&) { return std::string("file:///etc/hostname"); },
                     limits(5, 1024), 0, false, "http and https"},
        FailingFetch{"OtherProtocol",
                     [](const TestHttpServer& s) {
                         return "ftp://127.0.0.1:" + std::to_string(s.port()) + "/config.xml";
                     },
                     limits(5, 1024), 0, false, "http and https"},
        FailingFetch{"RedirectToAFile", [](const TestHttpServer& s) { return s.url("/to-file"); },
                     limits(5, 1024), 302, true, "\"file\""},
        FailingFetch{"EndlessRedirects", [](const TestHttpServer& s) { return s.url("/loop"); },
                     limits(5, 1024), 302, true, "redirects"},
        FailingFetch{"NonPositiveTimeout",
                     [](const TestHttpServer& s) { return s.url("/config.xml"); }, limits(0, 1024),
                     0, false, "timeout"}),
    [](const ::testing::TestParamInfo<FailingFetch>& info) {
        return std::string(info.param.name);
    });

TEST_F(CurlHttpClientTest, DestroyingTheClientMidTransferDeliversNothing) {
    // With 60 seconds the transfer can't time out by itself during the test, so a missing callback
    // is due to the destruction.
    HttpRequestOptions patient = limits(60, 1024);
    fetch(server.url("/silent"), patient);
    // Waits until the server has the request, so that the client is destroyed in the middle of a
    // transfer and not before it began.
    for (int i = 0; i < 5000 && server.requestsSeen() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.requestsSeen(), 1);
    client.reset();
    // Would run a callback that the client had posted on its way out.
    queue.drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpClientTest, AnAnswerPostedBeforeTheClientIsDestroyedIsDropped) {
    fetch(server.url("/config.xml"));
    for (int i = 0; i < 5000 && queue.pending() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The answer is already in the queue at this point, so stopping the transfer isn't enough: the
    // posted task has to notice that its client is gone.
    ASSERT_EQ(queue.pending(), 1u);
    client.reset();
    queue.drain();
    EXPECT_EQ(calls, 0);
}

} // namespace
