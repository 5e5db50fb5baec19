#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A one-thread HTTP/1.1 server on 127.0.0.1 at an ephemeral port, for tests. Each connection
// carries one request; the responder turns its path into the raw bytes sent back, after which
// the connection closes. An empty answer holds the connection open without replying until the
// server stops.
class TestHttpServer {
  public:
    using Responder = std::function<std::string(const std::string& path)>;

    explicit TestHttpServer(Responder respond);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    int requestsSeen() const { return requests_.load(); }

    // A loopback port nothing listens on, so connecting to it is refused.
    static int closedPort();

    static std::string answer(int status, const std::string& body,
                              const std::string& extraHeaders = "");
    // A 200 whose length is only known when the connection closes.
    static std::string answerWithoutLength(const std::string& body);

  private:
    void run();
    // False when the server is stopping or the client went away first.
    bool readRequest(int fd, std::string& path);

    Responder respond_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::vector<int> held_;
    std::thread thread_;
};
