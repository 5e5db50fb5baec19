/*
 * Serves canned HTTP replies to tests from one background thread. The constructor binds and
 * listens before it starts the thread, so clients can connect as soon as it returns. The thread
 * takes one connection at a time, reads the request head, passes the path to the responder and
 * sends back what it gets. A pipe ends the thread: both places where it waits for input also poll
 * the pipe's read end.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t MAX_REQUEST_BYTES = 16 * 1024;

// Port 0 lets the system pick a free port, and getsockname() then tells which one it was. The
// caller owns the returned socket.
int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

void sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end
        // the test process. send() may take only part of the bytes, hence the loop.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

TestHttpServer::TestHttpServer(Responder respond) : respond_(std::move(respond)) {
    listenFd_ = bindLoopback(port_);
    if (::listen(listenFd_, 16) != 0 || ::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        throw std::runtime_error("listen");
    }
    thread_ = std::thread([this] { run(); });
}

TestHttpServer::~TestHttpServer() {
    // The byte is never read back, so the pipe stays readable and stops the thread wherever it
    // polls next. Sockets are closed only after the join, when the thread no longer uses them.
    char stop = 1;
    if (::write(wakeFds_[1], &stop, 1) != 1) {
        ::shutdown(listenFd_, SHUT_RDWR);
    }
    thread_.join();
    for (int fd : held_) {
        ::close(fd);
    }
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int TestHttpServer::closedPort() {
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}

std::string TestHttpServer::answer(int status, const std::string& body,
                                   const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) +
           " Test\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}

std::string TestHttpServer::answerWithoutLength(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
}

bool TestHttpServer::readRequest(int fd, std::string& path) {
    std::string head;
    char buffer[4096];
    // One recv() may bring only part of the head. Once 16 KiB have come without a blank line,
    // reading stops and the path is taken from what is there.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_REQUEST_BYTES) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) {
            return false;
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // The path lies between the first two spaces and loses its query: "GET /a?b=1 HTTP/1.1" gives
    // "/a".
    std::size_t start = head.find(' ');
    std::size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
    if (end == std::string::npos) {
        return false;
    }
    path = head.substr(start + 1, end - start - 1);
    path = path.substr(0, path.find('?'));
    return true;
}

void TestHttpServer::run() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) || !(fds[0].revents & POLLIN)) {
            return;
        }
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        std::string path;
        if (!readRequest(fd, path)) {
            ::close(fd);
            continue;
        }
        ++requests_;
        std::string reply = respond_(path);
        if (reply.empty()) {
            // Kept open for the destructor to close, so the client sees silence, not an end of
            // stream.
            held_.push_back(fd);
            continue;
        }
        sendAll(fd, reply);
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }
}
