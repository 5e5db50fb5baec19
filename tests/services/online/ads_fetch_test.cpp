/*
 * Runs the fetch of the advert rules from end to end: AdsManager asks for its address, the
 * engine's curl client fetches it from a test server on the loopback, and the answer is handled
 * while the test runs frames. serve() sets up the server, start() creates the manager with its
 * address, clock and timeout, and settled() waits for an outcome. A recording client sits in
 * between to show what was asked for. Failures of every kind tried here must leave the default
 * rules in force and the scheduler usable.
 */
#include "services_fixture.h"

#include "../../engine/io/test_http_server.h"

#include "engine/core/world.h"
#include "engine/io/curl_http_client.h"
#include "services/ads_manager.h"
#include "services/launch_options.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

using skyhop::AdsManager;

namespace {

constexpr const char* PATH = "/dev/skyhop/admob_config.xml";
// Mode, start and frequency all differ from the defaults of game mode, 2 and 3, so it shows
// whether these rules were applied.
const std::string RULES = "<ads><config platform=\"android\"><mode>time</mode>"
                          "<start>7</start><frequency>11</frequency></config></ads>";

// The engine's client, noting what it is asked for.
class RecordingHttpClient : public engine::HttpClient {
public:
    // Holds only a reference, so the inner client must outlive this one.
    explicit RecordingHttpClient(engine::HttpClient& inner) : inner_(inner) {}
    void fetch(const std::string& url, const engine::HttpRequestOptions& options,
               Done done) override {
        urls.push_back(url);
        last = options;
        inner_.fetch(url, options, std::move(done));
    }
    std::vector<std::string> urls;
    engine::HttpRequestOptions last;

private:
    engine::HttpClient& inner_;
};

// A scheduler that fetches its rules from a server on the loopback through the engine's client.
class AdsFetchTest : public skyhop_test::ServicesFixture {
protected:
    AdsFetchTest() { world.setService<engine::HttpClient>(&recording); }
    ~AdsFetchTest() override { world.setService<engine::HttpClient>(nullptr); }

    void serve(std::function<std::string(const std::string&)> respond) {
        // `respond` is captured by value because the server goes on calling it after serve() has
        // returned. The path is shared with the test and is written under the mutex, which is
        // released before the answer is made. A second serve() replaces the server, so its address
        // has to be asked for again.
        server = std::make_unique<TestHttpServer>([this, respond](const std::string& path) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                requested = path;
            }
            return respond(path);
        });
    }

    AdsManager& start(const std::string& url, double timeout = AdsManager::FETCH_TIMEOUT_SECONDS) {
        // The scope stays open until the fields are set, so that the manager begins its fetch with
        // this clock, address and timeout.
        engine::World::BuildScope scope(world);
        ads = AdsManager::create(world);
        ads->clock = [] { return 1234567.75; };
        ads->adsConfigURL = url;
        ads->fetchTimeoutSeconds = timeout;
        return *ads;
    }

    // Frames until the answer has been handled: a warning, or the rules in force.
    bool settled() {
        // True for failure as well as success, so tests check the fields afterwards. A success is
        // noticed only through the mode, which is why the served rules set it to time.
        return runUntil([this] {
            return log.count(engine::LogLevel::Warning) > 0 ||
                   ads->mode == AdsManager::AdsMode::TimeBased;
        });
    }

    void expectDefaults() {
        EXPECT_EQ(ads->mode, AdsManager::AdsMode::GameBased);
        EXPECT_EQ(ads->startThreshold, 2);
        EXPECT_EQ(ads->frequency, 3);
        EXPECT_TRUE(ads->isEnabled);
    }

    engine::CurlHttpClient http{world.queue()};
    // Declared after `http`, to which it refers, and therefore destroyed before it.
    RecordingHttpClient recording{http};
    std::unique_ptr<TestHttpServer> server;
    std::mutex mutex;
    std::string requested;
    AdsManager* ads = nullptr;
};

TEST_F(AdsFetchTest, TheFetchedRulesComeIntoForceOnTheMainLoop) {
    serve([](const std::string&) { return TestHttpServer::answer(200, RULES); });
    start(server->url(PATH));
    EXPECT_EQ(ads->mode, AdsManager::AdsMode::GameBased) << "applied before an answer came";
    ASSERT_TRUE(settled());
    EXPECT_EQ(ads->mode, AdsManager::AdsMode::TimeBased);
    EXPECT_EQ(ads->startThreshold, 7);
    EXPECT_EQ(ads->frequency, 11);
    ASSERT_EQ(recording.urls.size(), 1u);
    // The clock stands at 1234567.75 and the query carries the whole seconds only.
    EXPECT_EQ(recording.urls[0], server->url(PATH) + "?t=1234567") << "the query defeats caches";
    EXPECT_EQ(recording.last.timeoutSeconds, 10);
    EXPECT_EQ(recording.last.maxBytes, 64u * 1024);
    // The server's callback gets the path without the query, so it equals PATH even though the
    // address asked for ends in "?t=1234567".
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(requested, PATH);
}

TEST_F(AdsFetchTest, AFetchErrorKeepsTheDefaults) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> respond;
    };
    // The 404 carries perfectly good rules in its body, so the status alone must keep them from
    // being read.
    const Case cases[] = {
        {"not found", [](const std::string&) { return TestHttpServer::answer(404, RULES); }},
        {"server error", [](const std::string&) { return TestHttpServer::answer(500, ""); }},
    };
    for (const Case& c : cases) {
        serve(c.respond);
        // A warning left from the case before would make settled() return at once, before the new
        // answer had come.
        log.clear();
        if (ads) {
            world.destroy(&ads->gameObject());
            frame();
        }
        start(server->url(PATH));
        ASSERT_TRUE(settled()) << c.name;
        expectDefaults();
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << c.name;
    }
}

TEST_F(AdsFetchTest, ARefusedConnectionKeepsTheDefaults) {
    start("http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + PATH);
    ASSERT_TRUE(settled());
    expectDefaults();
}

TEST_F(AdsFetchTest, AnAnswerOverTheSizeLimitIsCutOffAndKeepsTheDefaults) {
    // The padding alone is as long as the limit, so the document exceeds it. It is well formed and
    // would switch to time mode if it were accepted. As no length is announced, the excess can
    // only be noticed while the body is arriving.
    std::string padding(AdsManager::MAX_CONFIG_BYTES, ' ');
    std::string big = "<ads><config><mode>time</mode></config>" + padding + "</ads>";
    serve([big](const std::string&) { return TestHttpServer::answerWithoutLength(big); });
    start(server->url(PATH));
    ASSERT_TRUE(settled());
    expectDefaults();
}

TEST_F(AdsFetchTest, AServerThatNeverAnswersIsCutOffAtTheTimeout) {
    serve([](const std::string&) { return std::string(); });
    // A short timeout in place of the usual 10 seconds, so the test doesn't have to sit through
    // it.
    start(server->url(PATH), 0.3);
    ASSERT_TRUE(settled());
    expectDefaults();
    // The scheduler goes on working with the defaults.
    ads->endOfGameCount = 2;
    // Two finished games reach the default start threshold of 2.
    EXPECT_TRUE(ads->ShouldLoadAd());
}

TEST_F(AdsFetchTest, AMalformedAnswerKeepsTheDefaults) {
    // The mode element is complete but <ads> is never closed, so the text is rejected as a whole
    // and the mode stays.
    serve([](const std::string&) {
        return TestHttpServer::answer(200, "<ads><config><mode>time</mode>");
    });
    start(server->url(PATH));
    ASSERT_TRUE(settled());
    expectDefaults();
}

TEST_F(AdsFetchTest, WithoutAnAddressNothingIsFetched) {
    serve([](const std::string&) { return TestHttpServer::answer(200, RULES); });
    start("");
    // No outcome is to be expected, so a fixed number of frames is run instead of waiting in
    // settled().
    frames(30);
    EXPECT_EQ(server->requestsSeen(), 0);
    EXPECT_TRUE(ads->adsConfigURL.empty());
    expectDefaults();
}

TEST_F(AdsFetchTest, TheCommandLineAddressIsFetched) {
    serve([](const std::string&) { return TestHttpServer::answer(200, RULES); });
    skyhop::LaunchOptions launch;
    launch.adsConfigUrl = server->url(PATH);
    // Registered before start(), which passes an empty address: the one fetched can come only from
    // these options.
    world.setService<skyhop::LaunchOptions>(&launch);
    start("");
    ASSERT_TRUE(settled());
    EXPECT_EQ(ads->mode, AdsManager::AdsMode::TimeBased);
    // `launch` is a local, so the world must let go of it before the test returns.
    world.setService<skyhop::LaunchOptions>(nullptr);
}

TEST_F(AdsFetchTest, AnAnswerArrivingAfterTheSchedulerIsGoneIsDropped) {
    // The answer is malformed on purpose: if anything still read it, a warning would be logged and
    // the last check would fail.
    serve([](const std::string&) { return TestHttpServer::answer(200, "<ads><junk"); });
    start(server->url(PATH));
    world.destroy(&ads->gameObject());
    ads = nullptr;
    frame();
    // Makes sure the request really went out, so that there is an answer to drop.
    ASSERT_TRUE(runUntil([this] { return server->requestsSeen() > 0; }));
    // Long enough for the answer to come back through the queue; it must find nobody to read it.
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(AdsManager::instance, nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0) << log.text();
}

} // namespace
