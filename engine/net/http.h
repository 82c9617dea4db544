#pragma once
// HTTP GET on a worker thread (libcurl). The main thread starts a request, then polls it
// each frame: progress and isDone read atomics, and the results (body, status, error) are
// only handed out once the worker has finished with them. No game code ever runs on the
// worker.
//
// Certificates are always checked. Connecting may take 15 seconds; 30 seconds without a
// byte ends the request with an error. Redirects are followed (at most five), each checked
// before it is.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest {
public:
    HttpRequest() = default;
    // Aborts a transfer still running and waits for the worker to stop.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Before Send: the body goes to this file instead of memory. It is written to a
    // temporary file beside it and renamed over it only when the whole body arrived with a
    // status below 400; otherwise the old file stays as it was.
    void SetDownloadFile(std::string path) { downloadFile_ = std::move(path); }
    // Before Send: a larger body is an error (it would not fit in memory or on disk).
    void SetMaxBytes(std::uint64_t maxBytes) { maxBytes_ = maxBytes; }
    // Before Send, with a download file: the body's SHA-256 (64 hex digits), computed as it
    // is written; another body is the error "SHA-256 mismatch" and the file stays as it was.
    void SetExpectedSha256(std::string hex) { expectedSha256_ = std::move(hex); }
    // Before Send: the addresses the request may go to, checked for the first one and for
    // every redirect before it is followed. Without it, a secure request is never redirected
    // to plain HTTP.
    using UrlCheck = bool (*)(std::string_view url);
    void SetUrlCheck(UrlCheck check) { urlCheck_ = check; }

    // Starts the GET; once per request.
    void Send(std::string url);
    // Ends the transfer soon; the request is then done with the error "Request aborted".
    void Abort();

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Network failure, status of 400 or more, a write failure or an abort. False until done.
    bool isError() const { return isDone() && !error_.empty(); }
    const std::string& error() const;        // empty until done, and on success
    long responseCode() const;               // 0 until done, or without a response
    const std::vector<std::uint8_t>& data() const;  // the body once done (not for file downloads)
    std::string text() const;

    std::uint64_t downloadedBytes() const { return received_.load(std::memory_order_relaxed); }
    std::int64_t totalBytes() const { return total_.load(std::memory_order_relaxed); }  // -1: unknown
    // Received part of the body, 0..1 (0 while the size is unknown); 1 once done well.
    float downloadProgress() const;

    const std::string& url() const { return url_; }

private:
    struct Transfer;
    void Run();
    void Finish(std::string error, long responseCode);

    std::string url_;
    std::string downloadFile_;
    std::uint64_t maxBytes_ = std::uint64_t{1} << 30;
    std::string expectedSha256_;
    UrlCheck urlCheck_ = nullptr;
    bool sent_ = false;  // main thread only
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::int64_t> total_{-1};
    // Written by the worker only, read by the main thread only once done_ is set.
    std::string error_;
    long responseCode_ = 0;
    std::vector<std::uint8_t> body_;
};

}  // namespace engine
