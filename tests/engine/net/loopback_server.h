/*
 * Serves canned HTTP answers to the client tests from threads inside the test process. The
 * constructor binds a port chosen by the system and starts the acceptor thread, which hands each
 * connection to a new thread running Serve. Serve reads one request head, picks the answer by
 * path, sends it and closes the socket. An atomic flag tells the loops to stop, and the destructor
 * joins the acceptor before the connection threads.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the HTTP client's tests. Each connection gets its own
// thread; the paths it knows:
//   /file     200 with kFileBody
//   /slow     200 announcing kSlowSize bytes, sends kSlowSent, then stalls until the client
//             goes away or the server stops
//   /missing  404 with "not here"
//   /broken   200 announcing 1000 bytes, sends 10 and closes the connection
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing_support {

class LoopbackServer {
public:
    // The gap between the two sizes keeps /slow unfinished for as long as a test needs it.
    static constexpr size_t kSlowSize = 1'000'000;
    static constexpr size_t kSlowSent = 1000;

    static std::string FileBody() {
        std::string body;
        // Cycles through a to z, so a lost or misplaced piece usually changes the content as well
        // as the length.
        for (int i = 0; i < 20000; ++i) body += static_cast<char>('a' + i % 26);
        return body;
    }

    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so test runs side by side do not collide.
        addr.sin_port = 0;
        // On failure port_ stays 0 and no thread starts, which is why the destructor asks whether
        // the acceptor is joinable.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        // getsockname has filled in the port actually chosen, in network byte order. It is stored
        // before the acceptor thread starts.
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackServer() {
        stop_ = true;
        // The acceptor goes first: once it has ended, nothing can add to connections_ while the
        // loop below joins them. Serve does not take the mutex, so joining under the lock cannot
        // deadlock.
        if (acceptor_.joinable()) acceptor_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The timeout of 20 ms lets the loop look at stop_ regularly; a bare accept would
            // block until another client came.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }

    static bool SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return, where SIGPIPE would by default end the whole test
            // process.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // The length is passed separately from the body, so that /slow and /broken can announce more
    // than they send.
    static std::string Head(int status, const char* reason, size_t length) {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(length) +
               "\r\nConnection: close\r\n\r\n";
    }

    void Serve(int fd) {
        std::string request;
        char buf[1024];
        // The head may arrive in several pieces; the blank line marks its end.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // The path lies between the first two spaces: in "GET /file HTTP/1.1" it starts at 4 and
        // the next space is at 9. With an empty request find returns npos, npos + 1 wraps to 0,
        // and the empty path gets the 500 answer.
        size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        if (path == "/file") {
            std::string body = FileBody();
            SendAll(fd, Head(200, "OK", body.size()) + body);
        } else if (path == "/slow") {
            SendAll(fd, Head(200, "OK", kSlowSize) + std::string(kSlowSent, 's'));
            // Stall until the client hangs up (its recv returns 0) or the server stops.
            while (!stop_) {
                pollfd p{fd, POLLIN, 0};
                // Bytes from the client are read and dropped; a result of 0 or less ends the
                // stall.
                if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
            }
        } else if (path == "/missing") {
            SendAll(fd, Head(404, "Not Found", 8) + "not here");
        } else if (path.rfind("/redirect?", 0) == 0) {
            // "/redirect?<address>": a redirect there, with a body of its own.
            SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + path.substr(10) +
                            "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved");
        } else if (path == "/broken") {
            SendAll(fd, Head(200, "OK", 1000) + std::string(10, 'b'));
        } else {
            SendAll(fd, Head(500, "Unknown", 0));
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    // Written by the destroying thread and read by the acceptor and connection threads, so it has
    // to be atomic.
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    // Guarded by mutex_. Finished threads stay here until the destructor joins them, because
    // destroying a joinable std::thread terminates the program.
    std::vector<std::thread> connections_;
};

}  // namespace engine::testing_support
