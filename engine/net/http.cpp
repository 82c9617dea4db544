#include "engine/net/http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kStallSeconds = 30;   // this long below one byte per second fails the request
constexpr long kMaxRedirects = 5;

std::once_flag curlStarted;

}  // namespace

// State of one transfer, owned by the worker.
struct HttpRequest::Transfer {
    explicit Transfer(HttpRequest& r) : request(r) {}

    HttpRequest& request;
    std::unique_ptr<Files::AtomicWriter> file;
    std::string writeError;
    bool tooLarge = false;

    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        HttpRequest& r = t.request;
        const size_t n = size * count;
        if (r.abort_.load(std::memory_order_relaxed)) return 0;
        const std::uint64_t next = r.received_.load(std::memory_order_relaxed) + n;
        if (next > r.maxBytes_) {
            t.tooLarge = true;
            return 0;
        }
        if (t.file) {
            if (!t.file->Write(data, n)) {
                t.writeError = t.file->error();
                return 0;
            }
        } else {
            r.body_.insert(r.body_.end(), data, data + n);
        }
        r.received_.store(next, std::memory_order_relaxed);
        return n;
    }

    static int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto& r = static_cast<Transfer*>(user)->request;
        if (total > 0) r.total_.store(total, std::memory_order_relaxed);
        return r.abort_.load(std::memory_order_relaxed) ? 1 : 0;  // non-zero ends the transfer
    }

    // Flushes the temporary file to disk and renames it over the target; on any failure
    // (or an error before) the temporary file is removed and the target stays as it was.
    void CloseFile(std::string& error) {
        if (!file) return;
        if (error.empty() && !file->Commit()) error = file->error();
        file.reset();
    }
};

HttpRequest::~HttpRequest() {
    abort_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

void HttpRequest::Send(std::string url) {
    if (sent_ || isDone()) {
        Log::Error("HttpRequest.Send: this request was already sent or aborted (" + url_ + ")");
        return;
    }
    sent_ = true;
    url_ = std::move(url);
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { Run(); });
}

void HttpRequest::Abort() {
    if (isDone()) return;
    abort_.store(true, std::memory_order_relaxed);
    if (!worker_.joinable()) Finish("Request aborted", 0);  // never sent: nothing to stop
}

void HttpRequest::Finish(std::string error, long responseCode) {
    error_ = std::move(error);
    responseCode_ = responseCode;
    done_.store(true, std::memory_order_release);
}

const std::string& HttpRequest::error() const {
    static const std::string none;
    return isDone() ? error_ : none;
}

long HttpRequest::responseCode() const { return isDone() ? responseCode_ : 0; }

const std::vector<std::uint8_t>& HttpRequest::data() const {
    static const std::vector<std::uint8_t> none;
    return isDone() ? body_ : none;
}

std::string HttpRequest::text() const {
    const auto& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

float HttpRequest::downloadProgress() const {
    if (isDone() && error_.empty()) return 1;
    std::int64_t total = totalBytes();
    if (total <= 0) return 0;
    double part = static_cast<double>(downloadedBytes()) / static_cast<double>(total);
    return static_cast<float>(part > 1 ? 1 : part);
}

void HttpRequest::Run() {
    Transfer t(*this);
    if (!downloadFile_.empty()) {
        t.file = std::make_unique<Files::AtomicWriter>(downloadFile_, "part");
        if (!t.file->ok()) {
            Finish(t.file->error(), 0);
            return;
        }
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::string error = "Cannot start an HTTP transfer";
        t.CloseFile(error);
        Finish(error, 0);
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const bool secure = url_.rfind("https:", 0) == 0;
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request is never redirected to plain HTTP.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tavlin");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    std::string error;
    if (abort_.load(std::memory_order_relaxed))
        error = "Request aborted";
    else if (t.tooLarge)
        error = "Response larger than " + std::to_string(maxBytes_) + " bytes";
    else if (!t.writeError.empty())
        error = t.writeError;
    else if (code != CURLE_OK)
        error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    else if (status >= 400)
        error = "HTTP error " + std::to_string(status);
    t.CloseFile(error);
    Finish(std::move(error), status);
}

}  // namespace engine
